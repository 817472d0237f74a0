#pragma once
// Counts every heap allocation made while armed: every form of operator new (plain, array,
// aligned, nothrow) and the C allocator itself (malloc, calloc, realloc, aligned_alloc,
// posix_memalign, memalign), so a test can show that a frame reaches no heap. The program that
// links AllocationCounter.cpp has these replaced for its whole run; sanitizer builds replace them
// themselves and so do not build such programs.
//
// With MORVANE_ALLOCATION_STACKS=1 in the environment, every counted allocation also writes its
// call stack to the error stream, to find where it came from.
namespace AllocationCounter {

void Start(); // counts from zero
long Stop();  // stops counting; returns the count
long Count(); // the count so far
bool Counting();
// With the stacks on, ends the stacks written since the last mark with this line (a frame's name),
// so they can be told apart; does nothing otherwise.
void Mark(const char* line);

} // namespace AllocationCounter
