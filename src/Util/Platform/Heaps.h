#pragma once

// How the process's allocator takes memory from the system.

// Once, as the program starts: each new heap of a thread starts with room of some mebibytes, and the main heap grows by as much at a
// time. Without it a thread's heap grows a page at a time past its first few, and each growth holds the process's whole memory map,
// so that every other thread's first touch of new memory waits for it: the import's reading threads, one a processor, grew theirs
// some 340 times each on a file of 20,000 vouchers. The room is only mapped; no page of it is taken before it is written.
void SetUpHeaps();
