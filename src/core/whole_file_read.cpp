#include "core/whole_file_read.h"

#include <algorithm>
#include <cerrno>

#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"

namespace {

constexpr std::size_t kBlockSize = 16384;

// Reads blocks until the end of the file or one byte past `limit`; the host's error number of
// a refused read, 0 when all went through.
int readUpTo(HostFiles& host, FileHandle file, std::size_t limit, std::string& content) {
    char block[kBlockSize];
    while (content.size() <= limit) {
        const std::size_t wanted = std::min(kBlockSize, limit + 1 - content.size());
        std::size_t got = 0;
        if (const int error = host.read(file, block, wanted, got); error != 0) return error;
        if (got == 0) return 0;
        content.append(block, got);
    }
    return 0;
}

}  // namespace

WholeFileRead readWholeFile(HostFiles& host, const std::string& path, std::size_t limit) {
    WholeFileRead read;
    if (path.empty() || path.find('\0') != std::string::npos) {
        read.code = kInvalidFilename;
        return read;
    }
    FileHandle file = kNoFile;
    FileKind kind = FileKind::Regular;
    if (const int error = host.openExisting(path, file, kind); error != 0) {
        const bool inFolder = error != ENOENT || host.holdingFolderExists(path);
        read.code =
            codeForHostError(error, inFolder ? HostStep::OpenExistingInFolder : HostStep::Other);
        return read;
    }
    // Only a regular file has an end: a device such as /dev/zero or a FIFO may send for ever.
    const int error = kind == FileKind::Regular ? readUpTo(host, file, limit, read.content) : 0;
    host.close(file);
    if (kind != FileKind::Regular) {
        read.code = kAccessDenied;
    } else if (error != 0) {
        read.code = codeForHostError(error, HostStep::Other);
    }
    if (read.code != 0) {
        read.content.clear();
    } else if (read.content.size() > limit) {
        read.content.resize(limit);
        read.longer = true;
    }
    return read;
}
