#pragma once

// A test program that links failing_allocations.cpp gets its own global operator new,
// which can be told to refuse every allocation from a given size on, as an allocation
// fails when memory has run out, or just the nth allocation from now. Small allocations (the toolkit's, the test's own)
// go on working, so the failure lands exactly on the big copies of the bytes.

#include <cstddef>

namespace korvex_test {

/// From now on every operator new of at least bytes throws std::bad_alloc.
void failAllocationsFrom(std::size_t bytes);
/// From now on the first `allowed` operator new calls of at least `bytes` (0: of any
/// size) work and the one after them throws std::bad_alloc; every allocation works
/// again after it. Failing each allocation of an operation in turn shows what a
/// shortage at each of them leaves.
void failAllocationAfter(std::size_t allowed, std::size_t bytes = 0);
/// Every allocation works again.
void allowAllAllocations();
/// Allocations refused since the program started.
std::size_t refusedAllocations();

} // namespace korvex_test
