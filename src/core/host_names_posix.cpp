#include "core/host_names_posix.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/host_calls_posix.h"

namespace {

constexpr std::size_t kLongestName = NAME_MAX;

// A stable 64-bit digest (FNV-1a) that stands for the cut end of a name too long to keep whole.
std::uint64_t Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// `before` + the target's name + `after` beside the target. Where that is longer than a name
// may be, the target's name is cut and a digest of the whole of it stands for the rest, so that
// every long name still has one name of its own.
std::string HiddenSibling(const std::string& target, std::string_view before,
                          std::string_view after) {
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    std::string hidden = std::string(before) + name + std::string(after);
    if (hidden.size() > kLongestName) {
        char digest[18];
        std::snprintf(digest, sizeof digest, "~%016llx",
                      static_cast<unsigned long long>(Digest(name)));
        const std::size_t keep = kLongestName - before.size() - after.size() - (sizeof digest - 1);
        hidden = std::string(before) + name.substr(0, keep) + digest + std::string(after);
    }
    return FolderOf(target) + hidden;
}

// Removes the file `path` once it is open and locked as `fd`, if the name still denotes it.
void RemoveHeld(const std::string& path, int fd) {
    if (NameStillDenotes(path, fd)) ::unlink(path.c_str());
}

}  // namespace

std::string TemporaryName(const std::string& target, int slot) {
    return HiddenSibling(target, ".traffic-" + std::to_string(slot) + "-", ".tmp");
}

std::string BackupName(const std::string& target) {
    return HiddenSibling(target, ".", ".traffic-backup");
}

int OpenUnheld(const std::string& path, bool mine_only, FileHandle& file) {
    file = kNoFile;
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) < 0) return errno;
    if (!S_ISREG(facts.st_mode) || (mine_only && facts.st_uid != ::geteuid())) return EPERM;
    // Read and write: a network file system grants an exclusive lock only to a file open for
    // writing. A file this user may only read is still looked at.
    int error = OpenRetrying(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK, 0, file);
    if (error == EACCES) {
        error = OpenRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0, file);
    }
    if (error != 0) return error == ELOOP ? EPERM : error;
    struct stat opened {};
    if (::fstat(Descriptor(file), &opened) < 0 || opened.st_dev != facts.st_dev ||
        opened.st_ino != facts.st_ino || !S_ISREG(opened.st_mode)) {
        CloseQuietly(file);
        return EPERM;
    }
    error = LockAtOnce(Descriptor(file));
    // The name may have gone to another file between the look and the lock.
    if (error == 0 && !NameStillDenotes(path, Descriptor(file))) error = EWOULDBLOCK;
    if (error != 0) CloseQuietly(file);
    return error;
}

void SweepLeftoverTemporaries(const std::string& target) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string name = TemporaryName(target, slot);
        FileHandle file = kNoFile;
        if (OpenUnheld(name, true, file) != 0) continue;
        RemoveHeld(name, Descriptor(file));
        CloseQuietly(file);
    }
}

int CreateTemporary(const std::string& target, int flags, mode_t mode, std::string& name,
                    FileHandle& file, FileHandle& lock) {
    int error = EEXIST;
    for (int slot = 0; slot < kSlots && error == EEXIST; ++slot) {
        name = TemporaryName(target, slot);
        error = OpenRetrying(name.c_str(), flags | O_CREAT | O_EXCL, mode, file);
        if (error != 0) continue;
        // A sweep may take a new file's lock before its save does, and then removes it: the
        // name is kept only when this save holds the lock and the name still denotes its file.
        error = SecondDescriptor(Descriptor(file), lock);
        if (error != 0) {
            ::unlink(name.c_str());
        } else if (LockAtOnce(Descriptor(lock)) != 0 || !NameStillDenotes(name, Descriptor(lock))) {
            error = EEXIST;  // the sweep that holds it removes it
        }
        if (error != 0) {
            CloseQuietly(lock);
            CloseQuietly(file);
        }
    }
    if (error != 0) name.clear();
    return error;
}

int NameUnnamedFile(const std::string& target, int file, std::string& name) {
    const std::string handle_path = "/proc/self/fd/" + std::to_string(file);
    int error = EEXIST;
    for (int slot = 0; slot < kSlots && error == EEXIST; ++slot) {
        name = TemporaryName(target, slot);
        error = ErrorOf(
            ::linkat(AT_FDCWD, handle_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW));
    }
    if (error != 0) name.clear();
    return error;
}
