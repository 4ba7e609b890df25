#include "Util/Platform/Heaps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A reading thread of a large file fills a few mebibytes between two of the reader's hand-overs, and a small file's thread less.
constexpr int heapRoom = 16 << 20;

} // namespace

void SetUpHeaps()
{
#if defined(__GLIBC__)
    // The setting also holds glibc's threshold for blocks mapped on their own at its first 128 KiB, where it would rise with the
    // blocks freed: a large block is then always mapped afresh and handed back when freed.
    mallopt(M_TOP_PAD, heapRoom);
#endif
}
