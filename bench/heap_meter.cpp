// Replaces the global operator new and delete: each block carries its size in front of it.
#include "heap_meter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts the bytes asked of operator new by storing each size in a header before the block, so
// that Release can subtract exactly what Allocate added; the header and malloc's own overhead are
// not counted.
std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};
// At least the alignment of max_align_t, so that the pointer after the header stays aligned for
// ordinary types.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t) : sizeof(size_t);

void* Allocate(size_t size)
{
    void* p = std::malloc(size + kHeader);
    if (p == nullptr) throw std::bad_alloc();
    *static_cast<size_t*>(p) = size;
    const size_t now = g_inUse += size;
    size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(p) + kHeader;
}

void Release(void* q) noexcept
{
    if (q == nullptr) return;
    void* p = static_cast<char*>(q) - kHeader;
    g_inUse -= *static_cast<size_t*>(p);
    std::free(p);
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace bench {

size_t HeapInUse() { return g_inUse.load(); }
size_t HeapPeak() { return g_peak.load(); }
void ResetHeapPeak() { g_peak = g_inUse.load(); }

} // namespace bench
