// Makes large allocations fail, as they do when the memory runs out: while a LargeAllocationsFail
// lives, every malloc or realloc of at least the given size returns nothing, so that Qt and the
// standard library report std::bad_alloc. Every other allocation goes on as usual. Linked into
// one test program only (failing_allocations.cpp), where it replaces the C library's functions.
#pragma once

#include <cstddef>

class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(std::size_t bytes);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};
