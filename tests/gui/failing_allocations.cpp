#include "failing_allocations.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<std::size_t> failing_from{SIZE_MAX};

bool Fails(std::size_t size) {
    if (size < failing_from.load(std::memory_order_relaxed)) return false;
    errno = ENOMEM;
    return true;
}

}  // namespace

// The program's own malloc and realloc take the place of the C library's (glibc looks them up by
// name), and hand every allocation that is not to fail to the library's own.
extern "C" void* malloc(std::size_t size) noexcept {
    return Fails(size) ? nullptr : __libc_malloc(size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept {
    return Fails(size) ? nullptr : __libc_realloc(block, size);
}

LargeAllocationsFail::LargeAllocationsFail(std::size_t bytes) { failing_from = bytes; }

LargeAllocationsFail::~LargeAllocationsFail() { failing_from = SIZE_MAX; }
