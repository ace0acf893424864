#include "failing_allocations.h"

#include <cerrno>
#include <cstdint>

// Under AddressSanitizer these functions run before the sanitizer has set itself up (the loader
// allocates first), so they are left uninstrumented, and the blocks that do not fail come from the
// sanitizer's own allocator, whose free() must know every block. Elsewhere they come from the C
// library's.
#if defined(__SANITIZE_ADDRESS__)
#define UNINSTRUMENTED __attribute__((no_sanitize("address", "undefined")))
extern "C" void* __interceptor_malloc(std::size_t size);
extern "C" void* __interceptor_realloc(void* block, std::size_t size);
#define ALLOCATOR_MALLOC __interceptor_malloc
#define ALLOCATOR_REALLOC __interceptor_realloc
#else
#define UNINSTRUMENTED
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
#define ALLOCATOR_MALLOC __libc_malloc
#define ALLOCATOR_REALLOC __libc_realloc
#endif

namespace {

// Read and written with the compiler's atomic built-ins, which need no instrumented call.
std::size_t failingFrom = SIZE_MAX;

UNINSTRUMENTED bool fails(std::size_t size) {
    if (size < __atomic_load_n(&failingFrom, __ATOMIC_RELAXED)) return false;
    errno = ENOMEM;
    return true;
}

}  // namespace

// The program's own malloc and realloc take the place of the C library's (glibc looks them up by
// name), and hand every allocation that is not to fail to the allocator's own.
extern "C" UNINSTRUMENTED void* malloc(std::size_t size) noexcept {
    return fails(size) ? nullptr : ALLOCATOR_MALLOC(size);
}

extern "C" UNINSTRUMENTED void* realloc(void* block, std::size_t size) noexcept {
    return fails(size) ? nullptr : ALLOCATOR_REALLOC(block, size);
}

LargeAllocationsFail::LargeAllocationsFail(std::size_t bytes) {
    __atomic_store_n(&failingFrom, bytes, __ATOMIC_RELAXED);
}

LargeAllocationsFail::~LargeAllocationsFail() {
    __atomic_store_n(&failingFrom, SIZE_MAX, __ATOMIC_RELAXED);
}
