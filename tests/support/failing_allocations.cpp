#include "failing_allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

/// 0: nothing is refused.
std::atomic<std::size_t> refuseFrom{0};
std::atomic<std::size_t> refused{0};
/// Counted allocations still allowed before the one refused; -1: none is counted.
std::atomic<long long> allowedBeforeFailure{-1};
/// The smallest allocation counted.
std::atomic<std::size_t> countedFrom{0};

/// True for the counted allocation the countdown ends at, once.
bool countedOut(std::size_t bytes)
{
    if (bytes < countedFrom.load(std::memory_order_relaxed))
        return false;
    long long left = allowedBeforeFailure.load(std::memory_order_relaxed);
    while (left >= 0 &&
           !allowedBeforeFailure.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left == 0;
}

void* allocate(std::size_t bytes)
{
    const std::size_t limit = refuseFrom.load(std::memory_order_relaxed);
    if ((limit != 0 && bytes >= limit) || countedOut(bytes)) {
        refused.fetch_add(1, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(bytes ? bytes : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace korvex_test {

void failAllocationsFrom(std::size_t bytes) { refuseFrom.store(bytes, std::memory_order_relaxed); }

void failAllocationAfter(std::size_t allowed, std::size_t bytes)
{
    allowedBeforeFailure.store(-1, std::memory_order_relaxed);
    countedFrom.store(bytes, std::memory_order_relaxed);
    allowedBeforeFailure.store(static_cast<long long>(allowed), std::memory_order_relaxed);
}

void allowAllAllocations()
{
    refuseFrom.store(0, std::memory_order_relaxed);
    allowedBeforeFailure.store(-1, std::memory_order_relaxed);
}

std::size_t refusedAllocations() { return refused.load(std::memory_order_relaxed); }

} // namespace korvex_test

// Every replaceable form that shares the plain delete, so whatever allocated a block
// (a sanitizer's runtime brings forms of its own), the matching free releases it. The
// aligned forms are left alone: they have deletes of their own.
void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& nothrow) noexcept
{
    return operator new(bytes, nothrow);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
