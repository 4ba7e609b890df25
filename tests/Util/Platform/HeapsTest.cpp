#include "Util/Platform/Heaps.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Whether the kernel faults pages in without a write (Linux 5.14 on).
bool KernelPopulates()
{
    const long page = sysconf(_SC_PAGESIZE);
    void* probe = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    constexpr int populateWrite = 23;
    const bool populates = madvise(probe, size_t(page), populateWrite) == 0;
    munmap(probe, size_t(page));
    return populates;
}

// Given back to the heap at the test's end, also when it is skipped.
struct Blocks {
    std::vector<void*> all;
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks()
    {
        for (void* block : all)
            std::free(block);
    }
    void* Take(size_t size) { return all.emplace_back(std::malloc(size)); }
};

} // namespace

// What the main thread wrote while the heap's room was being taken ahead stays as written; and where the kernel can fault pages in
// ahead and the allocator keeps room at its top (not under the address sanitizer's), what it allocates there after is written without
// first touches.
TEST(Heaps, RoomTakenAheadIsWrittenWithoutFirstTouches)
{
    SetUpHeaps();
    // Blocks under the size that is mapped apart come from the heap's top; a growth of the heap gives it its whole room.
    constexpr size_t block = 64 << 10, written = 4 << 20;
    Blocks blocks, during;
    for (int grown = 0; grown < 1024 && mallinfo2().keepcost < 2 * written; ++grown)
        blocks.Take(block);
    const bool takenAhead = KernelPopulates() && mallinfo2().keepcost >= 2 * written;
    constexpr int writtenMeanwhile = 16;
    {
        const HeapRoomAhead room;
        for (int index = 0; index < writtenMeanwhile; ++index)
            std::memset(during.Take(block), index + 1, block);
    }
    for (int index = 0; index < writtenMeanwhile; ++index) {
        const auto* made = static_cast<const unsigned char*>(during.all[size_t(index)]);
        EXPECT_EQ(made[0], index + 1);
        EXPECT_EQ(made[block - 1], index + 1);
    }
    const long before = ThreadPageFaults();
    for (size_t taken = 0; taken < written; taken += block)
        std::memset(blocks.Take(block), 1, block);
    if (takenAhead) {
        EXPECT_LT(ThreadPageFaults() - before, 16);
    }
}
