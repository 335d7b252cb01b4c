#include "TavraKit/AllocationCount.hpp"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

}

std::size_t tavras::counting::allocationsOnThisThread()
{
    return allocations;
}

// Counts every plain allocation of the test program; the array and nothrow
// forms come through this one.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// A sanitizer supplies its own nothrow form, whose memory the plain delete
// above would free as if malloc had made it; this one keeps them paired.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p, std::nothrow_t const&) noexcept
{
    std::free(p);
}
