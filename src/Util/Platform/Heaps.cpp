#include "Util/Platform/Heaps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>

namespace {

// A reading thread of a large file fills a few mebibytes between two of the reader's hand-overs, and a small file's thread less.
constexpr int heapRoom = 16 << 20;

#if defined(__linux__)
// Faults the pages in as a write would, without writing; from Linux 5.14 on, and refused before.
constexpr int populateWrite = 23;
#endif

} // namespace

void SetUpHeaps()
{
#if defined(__GLIBC__)
    // The setting also holds glibc's threshold for blocks mapped on their own at its first 128 KiB, where it would rise with the
    // blocks freed: a large block is then always mapped afresh and handed back when freed.
    mallopt(M_TOP_PAD, heapRoom);
#endif
}

#if defined(__GLIBC__) && defined(__linux__)
namespace {

// In steps, lowest first, where the allocator takes the room next; it ends at a step that is refused, as by a kernel before 5.14 or
// where the heap has meanwhile given the memory back.
void Populate(char* begin, char* end)
{
    constexpr size_t step = 256 << 10;
    for (char* at = begin; at < end; at += std::min(step, size_t(end - at)))
        if (madvise(at, std::min(step, size_t(end - at)), populateWrite) != 0)
            return;
}

} // namespace
#endif

HeapRoomAhead::HeapRoomAhead()
{
#if defined(__GLIBC__) && defined(__linux__)
    // Read here, on the thread that owns the main heap: the room is the releasable top of it, below the break.
    const struct mallinfo2 info = mallinfo2();
    char* const end = static_cast<char*>(sbrk(0));
    const long page = sysconf(_SC_PAGESIZE);
    const auto at = reinterpret_cast<uintptr_t>(end);
    if (at == uintptr_t(-1) || page <= 0 || info.keepcost >= at)
        return;
    // The first whole page of the room.
    const uintptr_t begin = (at - info.keepcost + uintptr_t(page) - 1) & ~(uintptr_t(page) - 1);
    if (begin < at)
        worker = std::jthread([from = end - (at - begin), end] { Populate(from, end); });
#endif
}
