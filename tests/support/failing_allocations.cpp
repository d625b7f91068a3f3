#include "failing_allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

/// 0: nothing is refused.
std::atomic<std::size_t> refuseFrom{0};
std::atomic<std::size_t> refused{0};

void* allocate(std::size_t bytes)
{
    const std::size_t limit = refuseFrom.load(std::memory_order_relaxed);
    if (limit != 0 && bytes >= limit) {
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

void allowAllAllocations() { refuseFrom.store(0, std::memory_order_relaxed); }

std::size_t refusedAllocations() { return refused.load(std::memory_order_relaxed); }

} // namespace korvex_test

// The replaceable forms that plain new and delete expressions use; the library's
// nothrow and aligned forms keep working on top of them or on their own.
void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
