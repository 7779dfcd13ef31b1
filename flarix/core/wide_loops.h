// Loops built for AVX2 next to their plain forms, picked at run time by what the processor has.
// FLARIX_WIDE_LOOPS is defined where the compiler can build them (GCC or Clang for x86);
// FLARIX_WIDE marks such a function.
#pragma once

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define FLARIX_WIDE_LOOPS 1
#define FLARIX_WIDE __attribute__((target("avx2")))
#include <immintrin.h>

namespace flarix {
inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
} // namespace flarix
#endif
