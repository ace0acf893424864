#include "core/safe_save.h"

#include <cerrno>

#include "core/failure_codes.h"
#include "core/host_errors.h"

namespace {

// In every step of a save a missing name is a missing folder on the path.
std::int32_t CodeForSaveError(int error) {
    return error == 0 ? 0 : CodeForHostError(error, HostStep::Other);
}

}  // namespace

SafeSave::SafeSave(HostFiles& host) : host_(host) {}

SafeSave::~SafeSave() { Abandon(); }

std::int32_t SafeSave::Open(const std::string& path, DeviceRule devices) {
    Abandon();
    if (path.empty() || path.find('\0') != std::string::npos) return kInvalidFilename;
    if (const int error = host_.FinalTarget(path, target_); error != 0) {
        return CodeForSaveError(error);
    }
    FileKind kind = FileKind::Regular;
    const int missing = host_.Inspect(target_, kind);
    if (missing != 0 && missing != ENOENT) return CodeForSaveError(missing);
    const bool exists = missing == 0;
    if (!exists || kind == FileKind::Regular) return OpenReplacement(exists);
    if (kind == FileKind::Device && devices == DeviceRule::WriteInPlace) return OpenDevice();
    return kAccessDenied;
}

// The name may have been swapped for a FIFO since it was inspected; what was opened counts.
std::int32_t SafeSave::OpenDevice() {
    FileHandle file = kNoFile;
    FileKind opened = FileKind::Device;
    if (const int error = host_.OpenInPlace(target_, file, opened); error != 0) {
        return CodeForSaveError(error);
    }
    if (opened != FileKind::Device) {
        host_.Close(file);
        return kAccessDenied;
    }
    device_ = file;
    return 0;
}

std::int32_t SafeSave::OpenReplacement(bool exists) {
    // A rename ignores the target's own write permission, so it is asked for here. A target
    // that another program took away since it was inspected is saved as a new file.
    if (exists) {
        const int error = host_.CheckWritable(target_);
        if (error == ENOENT) {
            exists = false;
        } else if (error != 0) {
            return CodeForSaveError(error);
        }
    }
    return CodeForSaveError(host_.CreateReplacement(target_, exists, replacement_));
}

std::int32_t SafeSave::Write(std::string_view bytes) {
    const FileHandle to = InPlace() ? device_ : replacement_.file;
    if (to == kNoFile) return kNotOpen;
    const int error = host_.Write(to, bytes.data(), bytes.size());
    if (error != 0) Abandon();
    return CodeForSaveError(error);
}

std::int32_t SafeSave::Finish() {
    if (InPlace()) {
        const int error = host_.Close(device_);
        device_ = kNoFile;
        return CodeForSaveError(error);
    }
    if (!replacement_.Pending()) return kNotOpen;
    int error = host_.Sync(replacement_.file);
    if (error == 0) error = host_.CommitReplacement(replacement_, target_);
    // A commit refused before the host could clear the replacement away leaves it pending.
    Abandon();
    return CodeForSaveError(error);
}

void SafeSave::Abandon() {
    if (device_ != kNoFile) host_.Close(device_);
    device_ = kNoFile;
    if (replacement_.Pending()) host_.DiscardReplacement(replacement_);
    replacement_ = Replacement{};
}
