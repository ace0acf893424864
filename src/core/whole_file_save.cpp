#include "core/whole_file_save.h"

#include <cerrno>

#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"

namespace {

// In every step of a save a missing name is a missing folder on the path.
std::int32_t CodeForSaveError(int error) { return CodeForHostError(error, HostStep::Other); }

// A replacement that a refused commit could not clear away goes now.
void DropLeftovers(HostFiles& host, Replacement& replacement) {
    if (replacement.Pending()) host.DiscardReplacement(replacement);
}

// Writes, flushes and commits the replacement; the host's error number of the step that
// refused, 0 when all went through.
int WriteAndCommit(HostFiles& host, Replacement& replacement, const std::string& target,
                   std::string_view content) {
    int error = host.Write(replacement.file, content.data(), content.size());
    if (error == 0) error = host.Sync(replacement.file);
    if (error != 0) {
        host.DiscardReplacement(replacement);
        return error;
    }
    error = host.CommitReplacement(replacement, target);
    if (error != 0) DropLeftovers(host, replacement);
    return error;
}

}  // namespace

std::int32_t SaveWholeFile(HostFiles& host, const std::string& path, std::string_view content) {
    if (path.empty() || path.find('\0') != std::string::npos) return kInvalidFilename;
    std::string target;
    if (const int error = host.FinalTarget(path, target); error != 0) {
        return CodeForSaveError(error);
    }
    FileKind kind = FileKind::Regular;
    const int missing = host.Inspect(target, kind);
    if (missing != 0 && missing != ENOENT) return CodeForSaveError(missing);
    bool exists = missing == 0;
    if (exists && kind != FileKind::Regular) return kAccessDenied;
    // A rename ignores the target's own write permission, so it is asked for here. A target
    // that another program took away since it was inspected is saved as a new file.
    if (exists) {
        const int error = host.CheckWritable(target);
        if (error == ENOENT) {
            exists = false;
        } else if (error != 0) {
            return CodeForSaveError(error);
        }
    }
    Replacement replacement;
    if (const int error = host.CreateReplacement(target, exists, replacement); error != 0) {
        return CodeForSaveError(error);
    }
    const int error = WriteAndCommit(host, replacement, target, content);
    return error == 0 ? 0 : CodeForSaveError(error);
}
