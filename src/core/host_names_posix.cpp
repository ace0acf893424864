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
std::uint64_t digestOf(std::string_view text) {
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
std::string hiddenSibling(const std::string& target, std::string_view before,
                          std::string_view after) {
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    std::string hidden = std::string(before) + name + std::string(after);
    if (hidden.size() > kLongestName) {
        char digest[18];
        std::snprintf(digest, sizeof digest, "~%016llx",
                      static_cast<unsigned long long>(digestOf(name)));
        const std::size_t keep = kLongestName - before.size() - after.size() - (sizeof digest - 1);
        hidden = std::string(before) + name.substr(0, keep) + digest + std::string(after);
    }
    return folderOf(target) + hidden;
}

// Removes the file `path` once it is open and locked as `fd`, if the name still denotes it.
void removeHeld(const std::string& path, int fd) {
    if (nameStillDenotes(path, fd)) ::unlink(path.c_str());
}

}  // namespace

std::string temporaryName(const std::string& target, int slot) {
    return hiddenSibling(target, ".traffic-" + std::to_string(slot) + "-", ".tmp");
}

std::string backupName(const std::string& target) {
    return hiddenSibling(target, ".", ".traffic-backup");
}

int openUnheld(const std::string& path, bool mineOnly, FileHandle& file) {
    file = kNoFile;
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) < 0) return errno;
    if (!S_ISREG(facts.st_mode) || (mineOnly && facts.st_uid != ::geteuid())) return EPERM;
    // Read and write: a network file system grants an exclusive lock only to a file open for
    // writing. A file this user may only read is still looked at.
    int error = openRetrying(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK, 0, file);
    if (error == EACCES) {
        error = openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0, file);
    }
    if (error != 0) return error == ELOOP ? EPERM : error;
    struct stat opened {};
    if (::fstat(descriptor(file), &opened) < 0 || opened.st_dev != facts.st_dev ||
        opened.st_ino != facts.st_ino || !S_ISREG(opened.st_mode)) {
        closeQuietly(file);
        return EPERM;
    }
    error = lockAtOnce(descriptor(file));
    // The name may have gone to another file between the look and the lock.
    if (error == 0 && !nameStillDenotes(path, descriptor(file))) error = EWOULDBLOCK;
    if (error != 0) closeQuietly(file);
    return error;
}

void sweepLeftoverTemporaries(const std::string& target) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string name = temporaryName(target, slot);
        FileHandle file = kNoFile;
        if (openUnheld(name, true, file) != 0) continue;
        removeHeld(name, descriptor(file));
        closeQuietly(file);
    }
}

int createTemporary(const std::string& target, int flags, mode_t mode, std::string& name,
                    FileHandle& file, FileHandle& lock) {
    int error = EEXIST;
    for (int slot = 0; slot < kSlots && error == EEXIST; ++slot) {
        name = temporaryName(target, slot);
        error = openRetrying(name.c_str(), flags | O_CREAT | O_EXCL, mode, file);
        if (error != 0) continue;
        // A sweep may take a new file's lock before its save does, and then removes it: the
        // name is kept only when this save holds the lock and the name still denotes its file.
        error = secondDescriptor(descriptor(file), lock);
        if (error != 0) {
            ::unlink(name.c_str());
        } else if (lockAtOnce(descriptor(lock)) != 0 || !nameStillDenotes(name, descriptor(lock))) {
            error = EEXIST;  // the sweep that holds it removes it
        }
        if (error != 0) {
            closeQuietly(lock);
            closeQuietly(file);
        }
    }
    if (error != 0) name.clear();
    return error;
}

int nameUnnamedFile(const std::string& target, int file, std::string& name) {
    const std::string handlePath = "/proc/self/fd/" + std::to_string(file);
    int error = EEXIST;
    for (int slot = 0; slot < kSlots && error == EEXIST; ++slot) {
        name = temporaryName(target, slot);
        error = errorOf(
            ::linkat(AT_FDCWD, handlePath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW));
    }
    if (error != 0) name.clear();
    return error;
}
