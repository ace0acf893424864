#include "core/safe_save.h"

#include <cerrno>

#include "core/failure_codes.h"
#include "core/host_errors.h"

namespace {

// In every step of a save a missing name is a missing folder on the path.
std::int32_t codeForSaveError(int error) {
    return error == 0 ? 0 : codeForHostError(error, HostStep::Other);
}

}  // namespace

SafeSave::SafeSave(HostFiles& host) : host_(host) {}

SafeSave::~SafeSave() { abandon(); }

std::int32_t SafeSave::open(const std::string& path, DeviceRule devices) {
    abandon();
    if (path.empty() || path.find('\0') != std::string::npos) return kInvalidFilename;
    if (const int error = host_.finalTarget(path, target_); error != 0) {
        return codeForSaveError(error);
    }
    FileKind kind = FileKind::Regular;
    const int missing = host_.inspect(target_, kind);
    if (missing != 0 && missing != ENOENT) return codeForSaveError(missing);
    const bool exists = missing == 0;
    if (!exists || kind == FileKind::Regular) return openReplacement(exists);
    if (kind == FileKind::Device && devices == DeviceRule::WriteInPlace) return openDevice();
    return kAccessDenied;
}

// The name may have been swapped for a FIFO since it was inspected; what was opened counts.
std::int32_t SafeSave::openDevice() {
    FileHandle file = kNoFile;
    FileKind opened = FileKind::Device;
    if (const int error = host_.openInPlace(target_, file, opened); error != 0) {
        return codeForSaveError(error);
    }
    if (opened != FileKind::Device) {
        host_.close(file);
        return kAccessDenied;
    }
    device_ = file;
    return 0;
}

std::int32_t SafeSave::openReplacement(bool exists) {
    // A rename ignores the target's own write permission, so it is asked for here. A target
    // that another program took away since it was inspected is saved as a new file.
    if (exists) {
        const int error = host_.checkWritable(target_);
        if (error == ENOENT) {
            exists = false;
        } else if (error != 0) {
            return codeForSaveError(error);
        }
    }
    return codeForSaveError(host_.createReplacement(target_, exists, replacement_));
}

std::int32_t SafeSave::write(std::string_view bytes) {
    const FileHandle to = inPlace() ? device_ : replacement_.file;
    if (to == kNoFile) return kNotOpen;
    const int error = host_.write(to, bytes.data(), bytes.size());
    if (error != 0) abandon();
    return codeForSaveError(error);
}

std::int32_t SafeSave::finish() {
    if (inPlace()) {
        const int error = host_.close(device_);
        device_ = kNoFile;
        return codeForSaveError(error);
    }
    if (!replacement_.pending()) return kNotOpen;
    int error = host_.sync(replacement_.file);
    if (error == 0) error = host_.commitReplacement(replacement_, target_);
    // A commit refused before the host could clear the replacement away leaves it pending.
    abandon();
    return codeForSaveError(error);
}

void SafeSave::abandon() {
    if (device_ != kNoFile) host_.close(device_);
    device_ = kNoFile;
    if (replacement_.pending()) host_.discardReplacement(replacement_);
    replacement_ = Replacement{};
}
