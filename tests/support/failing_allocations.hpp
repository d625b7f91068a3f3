#pragma once

// A test program that links failing_allocations.cpp gets its own global operator new,
// which can be told to refuse every allocation from a given size on, as an allocation
// fails when memory has run out, or just the nth allocation from now. Small allocations (the toolkit's, the test's own)
// go on working, so the failure lands exactly on the big copies of the bytes.

#include <cstddef>

namespace korvex_test {

/// From now on every operator new of at least bytes throws std::bad_alloc.
void failAllocationsFrom(std::size_t bytes);
/// The nth operator new from now on (1: the next one), of any size, throws
/// std::bad_alloc; the others go through. Failing each n in turn reaches every
/// allocation of an operation.
void failAllocationNumber(std::size_t n);
/// Every allocation works again.
void allowAllAllocations();
/// Allocations refused since the program started.
std::size_t refusedAllocations();

} // namespace korvex_test
