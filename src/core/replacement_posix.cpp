#include "core/replacement_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <type_traits>

#include "core/carried_attributes_posix.h"
#include "core/host_calls_posix.h"
#include "core/host_names_posix.h"

namespace {

int reached(const PosixHostOptions& options, SaveStep step) {
    return options.watch == nullptr ? 0 : options.watch->reached(step);
}

// Opens a file with no name in the folder of `target` (Linux's O_TMPFILE): if the process dies
// before the commit, the file system drops it by itself. EOPNOTSUPP, EISDIR or EINVAL say that
// this file system or kernel has no such files.
int createUnnamed(const std::string& target, int flags, mode_t mode, FileHandle& file) {
#ifdef O_TMPFILE
    return openRetrying(folderToOpen(target).c_str(), O_TMPFILE | flags, mode, file);
#else
    (void)target;
    (void)flags;
    (void)mode;
    file = kNoFile;
    return EOPNOTSUPP;
#endif
}

bool unnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new locked file beside `target`, open for `flags`: unnamed (`name` stays empty) where the
// options and the file system allow, a temporary otherwise.
int createLockedFile(const std::string& target, int flags, mode_t mode,
                     const PosixHostOptions& options, std::string& name, FileHandle& file,
                     FileHandle& lock) {
    name.clear();
    int error = options.unnamedReplacements ? createUnnamed(target, flags, mode, file) : EOPNOTSUPP;
    if (unnamedUnsupported(error)) return createTemporary(target, flags, mode, name, file, lock);
    if (error == 0) error = secondDescriptor(descriptor(file), lock);
    if (error == 0) error = lockAtOnce(descriptor(lock));  // no other process can reach it yet
    if (error != 0) {
        closeQuietly(lock);
        closeQuietly(file);
    }
    return error;
}

// ---- The backup of a target written in place ---------------------------------------------------

// Gives the whole and flushed backup, open as `file` and unnamed or named `temporary`, its name
// beside the target in one step, so that a partial backup never carries that name.
int nameBackup(const std::string& target, int file, std::string temporary,
               const std::string& backup) {
    if (temporary.empty()) {
        const std::string handlePath = "/proc/self/fd/" + std::to_string(file);
        const int error = errorOf(
            ::linkat(AT_FDCWD, handlePath.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW));
        if (error != EEXIST) return error;
        // A leftover backup has the name: the new one takes its place through a temporary name.
        if (const int named = nameUnnamedFile(target, file, temporary); named != 0) return named;
    }
    const int error = errorOf(::rename(temporary.c_str(), backup.c_str()));
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Copies the target's whole content, open as `from` and described by `facts`, to a new file
// with the target's owner where this process may give it, its group and its permission bits;
// flushes it, and only then names it as the target's backup. The backup stays open and locked.
int makeBackup(const std::string& target, int from, const struct stat& facts,
               const PosixHostOptions& options, InPlaceReplacement& kind) {
    std::string temporary;
    FileHandle file = kNoFile;
    FileHandle lock = kNoFile;
    int error = createLockedFile(target, O_RDWR, 0600, options, temporary, file, lock);
    if (error != 0) return error;
    error = copyContent(from, descriptor(file));
    if (error == 0) error = takeOnOwnerAndBits(descriptor(file), facts);
    if (error == 0) error = errorOf(::fsync(descriptor(file)));
    if (error == 0) error = reached(options, SaveStep::BackupWritten);
    const std::string backup = backupName(target);
    if (error == 0)
        error = nameBackup(target, descriptor(file), temporary, backup);
    else if (!temporary.empty())
        ::unlink(temporary.c_str());
    closeQuietly(file);  // `lock` holds the same open file, for reading it back and its lock
    if (error != 0) {
        closeQuietly(lock);
        return error;
    }
    syncFolderOf(target);
    kind.backup = backup;
    kind.backupFile = lock;
    return reached(options, SaveStep::BackupNamed);
}

// Removes the backup, held open as `kind.backupFile`, if its name still denotes it.
void removeBackup(InPlaceReplacement& kind) {
    if (nameStillDenotes(kind.backup, descriptor(kind.backupFile))) {
        ::unlink(kind.backup.c_str());
        syncFolderOf(kind.backup);
    }
}

// Puts the backup's content back into the target written in place. The backup goes only once
// the old content is on the disk again; otherwise it stays, as the one copy of it.
void restoreFromBackup(int targetFile, InPlaceReplacement& kind) {
    int error = errorOf(::ftruncate(targetFile, 0));
    if (error == 0) error = errorOf(static_cast<int>(::lseek(targetFile, 0, SEEK_SET)));
    if (error == 0) error = copyContent(descriptor(kind.backupFile), targetFile);
    if (error == 0) error = errorOf(::fsync(targetFile));
    if (error == 0) removeBackup(kind);
}

// ---- Commit and discard, one of each per kind
// ----------------------------------------------------

int commit(std::monostate&, FileHandle&, const std::string&, const PosixHostOptions&) {
    return EBADF;
}

// Named beside the target only now, then renamed into its place; the lock, held by a second
// descriptor, keeps a sweep away from that name until the rename.
int commit(UnnamedReplacement& kind, FileHandle& file, const std::string& target,
           const PosixHostOptions&) {
    std::string name;
    int error = nameUnnamedFile(target, descriptor(file), name);
    const int closed = errorOf(::close(descriptor(file)));
    file = kNoFile;
    if (error == 0) error = closed;
    if (error == 0) error = errorOf(::rename(name.c_str(), target.c_str()));
    if (error != 0) {
        if (!name.empty()) ::unlink(name.c_str());
        return error;
    }
    syncFolderOf(target);
    closeQuietly(kind.lock);
    return 0;
}

int commit(NamedReplacement& kind, FileHandle& file, const std::string& target,
           const PosixHostOptions&) {
    int error = errorOf(::close(descriptor(file)));
    file = kNoFile;
    if (error == 0) error = errorOf(::rename(kind.name.c_str(), target.c_str()));
    if (error != 0) return error;
    kind.name.clear();
    syncFolderOf(target);
    closeQuietly(kind.lock);
    return 0;
}

// The new content goes to the disk; only then does the backup go.
int commit(InPlaceReplacement& kind, FileHandle& file, const std::string&,
           const PosixHostOptions& options) {
    int error = errorOf(::fsync(descriptor(file)));
    if (error == 0) error = reached(options, SaveStep::TargetWritten);
    if (error != 0) return error;
    removeBackup(kind);
    closeQuietly(kind.backupFile);
    // The new content is on the disk: a refusal to close changes nothing of it.
    closeQuietly(file);
    return 0;
}

void discard(std::monostate&, FileHandle&) {}

void discard(UnnamedReplacement& kind, FileHandle&) { closeQuietly(kind.lock); }

void discard(NamedReplacement& kind, FileHandle&) {
    if (!kind.name.empty() && kind.lock != kNoFile &&
        nameStillDenotes(kind.name, descriptor(kind.lock))) {
        ::unlink(kind.name.c_str());
    }
    closeQuietly(kind.lock);
}

void discard(InPlaceReplacement& kind, FileHandle& file) {
    if (file != kNoFile && kind.backupFile != kNoFile) restoreFromBackup(descriptor(file), kind);
    closeQuietly(kind.backupFile);
}

}  // namespace

bool unnamedFilesUsable() {
#ifdef O_TMPFILE
    return ::access("/proc/self/fd", X_OK) == 0;
#else
    return false;
#endif
}

int createNewFile(const std::string& target, mode_t mode, const PosixHostOptions& options,
                  Replacement& replacement) {
    replacement = Replacement{};
    std::string name;
    FileHandle lock = kNoFile;
    const int error =
        createLockedFile(target, O_WRONLY, mode, options, name, replacement.file, lock);
    if (error != 0) return error;
    if (name.empty()) {
        replacement.kind = UnnamedReplacement{lock};
    } else {
        replacement.kind = NamedReplacement{name, lock};
    }
    return 0;
}

int createInPlace(const std::string& target, int from, const struct stat& facts,
                  const PosixHostOptions& options, LeftoverBackup* adopted,
                  Replacement& replacement) {
    replacement = Replacement{};
    if (const int error = reached(options, SaveStep::OpenInPlace); error != 0) return error;
    FileHandle file = kNoFile;
    FileKind opened = FileKind::Regular;
    int error = openWithoutWaiting(target, O_WRONLY | O_NOFOLLOW, file, opened);
    if (error != 0) return error;
    const int fd = descriptor(file);
    struct stat now {};
    if (::fstat(fd, &now) < 0 || now.st_dev != facts.st_dev || now.st_ino != facts.st_ino) {
        error = EACCES;  // the name was given to another file since it was looked at
    }
    // The lock keeps other writers of this program out for the whole write, whichever of the
    // file's names they save to; one not granted in time changes nothing.
    if (error == 0) {
        error =
            lockWithin(fd, options.lockWait, [&] { return reached(options, SaveStep::LockBusy); });
        if (error == EWOULDBLOCK) error = EACCES;
    }
    // Whoever held the lock may have given the name to another file meanwhile.
    if (error == 0 && !nameStillDenotes(target, fd)) error = EACCES;
    InPlaceReplacement kind;
    if (error == 0 && adopted != nullptr) {
        kind.backup = adopted->name;
        kind.backupFile = adopted->file;
        adopted->file = kNoFile;
    } else if (error == 0) {
        error = makeBackup(target, from, facts, options, kind);
    }
    if (error == 0) error = errorOf(::ftruncate(fd, 0));
    if (error != 0) {
        if (adopted != nullptr && kind.backupFile != kNoFile) {
            adopted->file = kind.backupFile;
        } else if (kind.backupFile != kNoFile) {
            removeBackup(kind);
            closeQuietly(kind.backupFile);
        }
        closeQuietly(file);
        return error;
    }
    replacement.file = file;
    replacement.kind = kind;
    return 0;
}

int commitReplacementKind(Replacement& replacement, const std::string& target,
                          const PosixHostOptions& options) {
    const int error =
        std::visit([&](auto& kind) { return commit(kind, replacement.file, target, options); },
                   replacement.kind);
    if (error != 0) {
        discardReplacementKind(replacement);
        return error;
    }
    replacement = Replacement{};
    return 0;
}

void discardReplacementKind(Replacement& replacement) {
    std::visit([&](auto& kind) { discard(kind, replacement.file); }, replacement.kind);
    closeQuietly(replacement.file);
    replacement = Replacement{};
}
