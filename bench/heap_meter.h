// The bench's count of heap bytes in use (every operator new and delete of the process goes through
// it) and their peak since the last reset.
#pragma once
#include <cstddef>

namespace bench {

size_t HeapInUse();
size_t HeapPeak();
void ResetHeapPeak(); // the peak becomes what is in use now

} // namespace bench
