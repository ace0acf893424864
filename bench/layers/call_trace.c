/* Records every call of an instrumented function (built with -finstrument-functions) as the
   function and its call site, both as offsets into the executable, in the file TRACE_FILE. A call
   site outside the executable (in a Qt library, from the event loop) is recorded as 0. Loaded
   with LD_PRELOAD by run.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define NOT_TRACED __attribute__((no_instrument_function))

static FILE* out;
static uintptr_t executable;

static NOT_TRACED uintptr_t ImageOf(void* address) {
    Dl_info info;
    return dladdr(address, &info) ? (uintptr_t)info.dli_fbase : 0;
}

static NOT_TRACED void Record(uintptr_t kind, void* function, void* site) {
    if (!out) {
        const char* path = getenv("TRACE_FILE");
        out = fopen(path ? path : "calls.bin", "wb");
        if (!out) abort();
        executable = ImageOf(function);
    }
    const uintptr_t record[3] = {kind, (uintptr_t)function - executable,
                                 ImageOf(site) == executable ? (uintptr_t)site - executable : 0};
    fwrite(record, sizeof record, 1, out);
}

NOT_TRACED void __cyg_profile_func_enter(void* function, void* site) { Record(1, function, site); }
NOT_TRACED void __cyg_profile_func_exit(void* function, void* site) { Record(2, function, site); }
