#pragma once

// How the process's allocator takes memory from the system.

#include <thread>

// Once, as the program starts: each new heap of a thread starts with room of some mebibytes, and the main heap grows by as much at a
// time. Without it a thread's heap grows a page at a time past its first few, and each growth holds the process's whole memory map,
// so that every other thread's first touch of new memory waits for it: the import's reading threads, one a processor, grew theirs
// some 340 times each on a file of 20,000 vouchers. The room is only mapped; no page of it is taken before it is written.
void SetUpHeaps();

// The pages of the main heap's free room at its top taken from the system on a thread of its own, while the user looks at a window:
// what the main thread then allocates there is written without a first touch that waits for the system. Each page's content stays
// as it is. Joined when it goes.
class HeapRoomAhead {
public:
    HeapRoomAhead();
    ~HeapRoomAhead() = default;
    HeapRoomAhead(const HeapRoomAhead&) = delete;
    HeapRoomAhead& operator=(const HeapRoomAhead&) = delete;

private:
    std::jthread worker;
};
