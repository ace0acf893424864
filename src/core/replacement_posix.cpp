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

int Reached(const PosixHostOptions& options, SaveStep step) {
    return options.watch == nullptr ? 0 : options.watch->Reached(step);
}

// Opens a file with no name in the folder of `target` (Linux's O_TMPFILE): if the process dies
// before the commit, the file system drops it by itself. EOPNOTSUPP, EISDIR or EINVAL say that
// this file system or kernel has no such files.
int CreateUnnamed(const std::string& target, int flags, mode_t mode, FileHandle& file) {
#ifdef O_TMPFILE
    return OpenRetrying(FolderToOpen(target).c_str(), O_TMPFILE | flags, mode, file);
#else
    (void)target;
    (void)flags;
    (void)mode;
    file = kNoFile;
    return EOPNOTSUPP;
#endif
}

bool UnnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new locked file beside `target`, open for `flags`: unnamed (`name` stays empty) where the
// options and the file system allow, a temporary otherwise.
int CreateLockedFile(const std::string& target, int flags, mode_t mode,
                     const PosixHostOptions& options, std::string& name, FileHandle& file,
                     FileHandle& lock) {
    name.clear();
    int error =
        options.unnamed_replacements ? CreateUnnamed(target, flags, mode, file) : EOPNOTSUPP;
    if (UnnamedUnsupported(error)) return CreateTemporary(target, flags, mode, name, file, lock);
    if (error == 0) error = SecondDescriptor(Descriptor(file), lock);
    if (error == 0) error = LockAtOnce(Descriptor(lock));  // no other process can reach it yet
    if (error != 0) {
        CloseQuietly(lock);
        CloseQuietly(file);
    }
    return error;
}

// ---- The backup of a target written in place ---------------------------------------------------

// Gives the whole and flushed backup, open as `file` and unnamed or named `temporary`, its name
// beside the target in one step, so that a partial backup never carries that name.
int NameBackup(const std::string& target, int file, std::string temporary,
               const std::string& backup) {
    if (temporary.empty()) {
        const std::string handle_path = "/proc/self/fd/" + std::to_string(file);
        const int error = ErrorOf(
            ::linkat(AT_FDCWD, handle_path.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW));
        if (error != EEXIST) return error;
        // A leftover backup has the name: the new one takes its place through a temporary name.
        if (const int named = NameUnnamedFile(target, file, temporary); named != 0) return named;
    }
    const int error = ErrorOf(::rename(temporary.c_str(), backup.c_str()));
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Copies the target's whole content, open as `from` and described by `facts`, to a new file
// with the target's owner where this process may give it, its group and its permission bits;
// flushes it, and only then names it as the target's backup. The backup stays open and locked.
int MakeBackup(const std::string& target, int from, const struct stat& facts,
               const PosixHostOptions& options, InPlaceReplacement& kind) {
    std::string temporary;
    FileHandle file = kNoFile;
    FileHandle lock = kNoFile;
    int error = CreateLockedFile(target, O_RDWR, 0600, options, temporary, file, lock);
    if (error != 0) return error;
    error = CopyContent(from, Descriptor(file));
    if (error == 0) error = TakeOnOwnerAndBits(Descriptor(file), facts);
    if (error == 0) error = ErrorOf(::fsync(Descriptor(file)));
    if (error == 0) error = Reached(options, SaveStep::BackupWritten);
    const std::string backup = BackupName(target);
    if (error == 0)
        error = NameBackup(target, Descriptor(file), temporary, backup);
    else if (!temporary.empty())
        ::unlink(temporary.c_str());
    CloseQuietly(file);  // `lock` holds the same open file, for reading it back and its lock
    if (error != 0) {
        CloseQuietly(lock);
        return error;
    }
    SyncFolderOf(target);
    kind.backup = backup;
    kind.backup_file = lock;
    return Reached(options, SaveStep::BackupNamed);
}

// Removes the backup, held open as `kind.backup_file`, if its name still denotes it.
void RemoveBackup(InPlaceReplacement& kind) {
    if (NameStillDenotes(kind.backup, Descriptor(kind.backup_file))) {
        ::unlink(kind.backup.c_str());
        SyncFolderOf(kind.backup);
    }
}

// Puts the backup's content back into the target written in place. The backup goes only once
// the old content is on the disk again; otherwise it stays, as the one copy of it.
void RestoreFromBackup(int target_file, InPlaceReplacement& kind) {
    int error = ErrorOf(::ftruncate(target_file, 0));
    if (error == 0) error = ErrorOf(static_cast<int>(::lseek(target_file, 0, SEEK_SET)));
    if (error == 0) error = CopyContent(Descriptor(kind.backup_file), target_file);
    if (error == 0) error = ErrorOf(::fsync(target_file));
    if (error == 0) RemoveBackup(kind);
}

// ---- Commit and discard, one of each per kind
// ----------------------------------------------------

int Commit(std::monostate&, FileHandle&, const std::string&, const PosixHostOptions&) {
    return EBADF;
}

// Named beside the target only now, then renamed into its place; the lock, held by a second
// descriptor, keeps a sweep away from that name until the rename.
int Commit(UnnamedReplacement& kind, FileHandle& file, const std::string& target,
           const PosixHostOptions&) {
    std::string name;
    int error = NameUnnamedFile(target, Descriptor(file), name);
    const int closed = ErrorOf(::close(Descriptor(file)));
    file = kNoFile;
    if (error == 0) error = closed;
    if (error == 0) error = ErrorOf(::rename(name.c_str(), target.c_str()));
    if (error != 0) {
        if (!name.empty()) ::unlink(name.c_str());
        return error;
    }
    SyncFolderOf(target);
    CloseQuietly(kind.lock);
    return 0;
}

int Commit(NamedReplacement& kind, FileHandle& file, const std::string& target,
           const PosixHostOptions&) {
    int error = ErrorOf(::close(Descriptor(file)));
    file = kNoFile;
    if (error == 0) error = ErrorOf(::rename(kind.name.c_str(), target.c_str()));
    if (error != 0) return error;
    kind.name.clear();
    SyncFolderOf(target);
    CloseQuietly(kind.lock);
    return 0;
}

// The new content goes to the disk; only then does the backup go.
int Commit(InPlaceReplacement& kind, FileHandle& file, const std::string&,
           const PosixHostOptions& options) {
    int error = ErrorOf(::fsync(Descriptor(file)));
    if (error == 0) error = Reached(options, SaveStep::TargetWritten);
    if (error != 0) return error;
    RemoveBackup(kind);
    CloseQuietly(kind.backup_file);
    // The new content is on the disk: a refusal to close changes nothing of it.
    CloseQuietly(file);
    return 0;
}

void Discard(std::monostate&, FileHandle&) {}

void Discard(UnnamedReplacement& kind, FileHandle&) { CloseQuietly(kind.lock); }

void Discard(NamedReplacement& kind, FileHandle&) {
    if (!kind.name.empty() && kind.lock != kNoFile &&
        NameStillDenotes(kind.name, Descriptor(kind.lock))) {
        ::unlink(kind.name.c_str());
    }
    CloseQuietly(kind.lock);
}

void Discard(InPlaceReplacement& kind, FileHandle& file) {
    if (file != kNoFile && kind.backup_file != kNoFile) RestoreFromBackup(Descriptor(file), kind);
    CloseQuietly(kind.backup_file);
}

}  // namespace

bool UnnamedFilesUsable() {
#ifdef O_TMPFILE
    return ::access("/proc/self/fd", X_OK) == 0;
#else
    return false;
#endif
}

int CreateNewFile(const std::string& target, mode_t mode, const PosixHostOptions& options,
                  Replacement& replacement) {
    replacement = Replacement{};
    std::string name;
    FileHandle lock = kNoFile;
    const int error =
        CreateLockedFile(target, O_WRONLY, mode, options, name, replacement.file, lock);
    if (error != 0) return error;
    if (name.empty()) {
        replacement.kind = UnnamedReplacement{lock};
    } else {
        replacement.kind = NamedReplacement{name, lock};
    }
    return 0;
}

int CreateInPlace(const std::string& target, int from, const struct stat& facts,
                  const PosixHostOptions& options, LeftoverBackup* adopted,
                  Replacement& replacement) {
    replacement = Replacement{};
    if (const int error = Reached(options, SaveStep::OpenInPlace); error != 0) return error;
    FileHandle file = kNoFile;
    FileKind opened = FileKind::Regular;
    int error = OpenWithoutWaiting(target, O_WRONLY | O_NOFOLLOW, file, opened);
    if (error != 0) return error;
    const int fd = Descriptor(file);
    struct stat now {};
    if (::fstat(fd, &now) < 0 || now.st_dev != facts.st_dev || now.st_ino != facts.st_ino) {
        error = EACCES;  // the name was given to another file since it was looked at
    }
    // The lock keeps other writers of this program out for the whole write, whichever of the
    // file's names they save to; one not granted in time changes nothing.
    if (error == 0) {
        error =
            LockWithin(fd, options.lock_wait, [&] { return Reached(options, SaveStep::LockBusy); });
        if (error == EWOULDBLOCK) error = EACCES;
    }
    // Whoever held the lock may have given the name to another file meanwhile.
    if (error == 0 && !NameStillDenotes(target, fd)) error = EACCES;
    InPlaceReplacement kind;
    if (error == 0 && adopted != nullptr) {
        kind.backup = adopted->name;
        kind.backup_file = adopted->file;
        adopted->file = kNoFile;
    } else if (error == 0) {
        error = MakeBackup(target, from, facts, options, kind);
    }
    if (error == 0) error = ErrorOf(::ftruncate(fd, 0));
    if (error != 0) {
        if (adopted != nullptr && kind.backup_file != kNoFile) {
            adopted->file = kind.backup_file;
        } else if (kind.backup_file != kNoFile) {
            RemoveBackup(kind);
            CloseQuietly(kind.backup_file);
        }
        CloseQuietly(file);
        return error;
    }
    replacement.file = file;
    replacement.kind = kind;
    return 0;
}

int CommitReplacementKind(Replacement& replacement, const std::string& target,
                          const PosixHostOptions& options) {
    const int error =
        std::visit([&](auto& kind) { return Commit(kind, replacement.file, target, options); },
                   replacement.kind);
    if (error != 0) {
        DiscardReplacementKind(replacement);
        return error;
    }
    replacement = Replacement{};
    return 0;
}

void DiscardReplacementKind(Replacement& replacement) {
    std::visit([&](auto& kind) { Discard(kind, replacement.file); }, replacement.kind);
    CloseQuietly(replacement.file);
    replacement = Replacement{};
}
