#include "core/host_errors.h"

#include <cerrno>

#include "core/failure_codes.h"

#ifdef _WIN32
// Windows' own error numbers (2, 3, 4, 5, 32, 112, ...) are the codes the messages were written
// for. A missing name (2, the same number as ENOENT) depends on the step as it does elsewhere;
// the few other numbers that mean a bad name, a read-only medium or a full disk join the codes
// their POSIX counterparts get.
std::int32_t codeForHostError(int error, HostStep step) {
    switch (error) {
        case ENOENT:
            return step == HostStep::OpenExistingInFolder ? kFileNotFound : kInvalidFilename;
        case 123:  // ERROR_INVALID_NAME
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            return kInvalidFilename;
        case 19:  // ERROR_WRITE_PROTECT
            return kAccessDenied;
        case 39:  // ERROR_HANDLE_DISK_FULL
            return kDiskFull;
        default:
            return error;
    }
}
#else
std::int32_t codeForHostError(int error, HostStep step) {
    switch (error) {
        case ENOENT:
            return step == HostStep::OpenExistingInFolder ? kFileNotFound : kInvalidFilename;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kInvalidFilename;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kAccessDenied;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return kDiskFull;
        default:
            return error;
    }
}
#endif
