// The host file calls on a POSIX system. Every other file of the core reaches files only through
// HostFiles; the calls here are built from the host's parts: the shared calls
// (host_calls_posix), the hidden names and the sweep (host_names_posix), what a new file carries
// over (carried_attributes_posix) and the kinds of replacement (replacement_posix).
#include "core/host_files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/carried_attributes_posix.h"
#include "core/host_calls_posix.h"
#include "core/host_names_posix.h"
#include "core/replacement_posix.h"

namespace {

namespace fs = std::filesystem;

class PosixHostFiles final : public HostFiles {
public:
    explicit PosixHostFiles(const PosixHostOptions& options) : options_(options) {
        options_.unnamedReplacements = options.unnamedReplacements && unnamedFilesUsable();
    }

    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        return openWithoutWaiting(path, O_RDONLY, file, kind);
    }

    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        ssize_t n;
        do {
            n = ::read(descriptor(file), buffer, capacity);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            got = 0;
            return errno;
        }
        got = static_cast<std::size_t>(n);
        return 0;
    }

    int size(FileHandle file, std::uint64_t& bytes) override {
        struct stat facts {};
        bytes = 0;
        if (::fstat(descriptor(file), &facts) < 0) return errno;
        if (S_ISREG(facts.st_mode) && facts.st_size > 0) {
            bytes = static_cast<std::uint64_t>(facts.st_size);
        }
        return 0;
    }

    int finalTarget(const std::string& path, std::string& target) override {
        fs::path at(path);
        for (int hops = 0; hops < 40; ++hops) {
            std::error_code error;
            if (!fs::is_symlink(fs::symlink_status(at, error))) {
                target = at.string();
                return 0;
            }
            const fs::path pointsTo = fs::read_symlink(at, error);
            if (error) return error.value();
            at = pointsTo.is_absolute() ? pointsTo : at.parent_path() / pointsTo;
        }
        return ELOOP;
    }

    int inspect(const std::string& path, FileKind& kind) override {
        struct stat facts {};
        if (::stat(path.c_str(), &facts) < 0) return errno;
        kind = kindOf(facts.st_mode);
        return 0;
    }

    bool holdingFolderExists(const std::string& path) override {
        struct stat facts {};
        return ::stat(folderToOpen(path).c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
    }

    int checkWritable(const std::string& path) override {
        return errorOf(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
    }

    int openInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        return openWithoutWaiting(path, O_WRONLY, file, kind);
    }

    int createReplacement(const std::string& target, bool keepTargetAttributes,
                          Replacement& replacement) override {
        replacement = Replacement{};
        sweepLeftoverTemporaries(target);
        if (!keepTargetAttributes) return createNewFile(target, 0666, options_, replacement);
        return replaceExisting(target, nullptr, replacement);
    }

    int write(FileHandle file, const char* data, std::size_t size) override {
        return writeAll(descriptor(file), data, size);
    }

    int sync(FileHandle file) override { return errorOf(::fsync(descriptor(file))); }

    // POSIX releases the descriptor even when close reports an error, so it is never retried.
    int close(FileHandle file) override { return errorOf(::close(descriptor(file))); }

    int commitReplacement(Replacement& replacement, const std::string& target) override {
        return commitReplacementKind(replacement, target, options_);
    }

    void discardReplacement(Replacement& replacement) override {
        discardReplacementKind(replacement);
    }

    int remove(const std::string& path) override {
        const int error = errorOf(::unlink(path.c_str()));
        if (error == 0) syncFolderOf(path);
        return error;
    }

    int openLeftoverBackup(const std::string& target, LeftoverBackup& backup) override {
        backup = LeftoverBackup{};
        backup.name = backupName(target);
        const int error = openUnheld(backup.name, false, backup.file);
        if (error == EPERM) return 0;  // a link, a folder, a FIFO or a device: no regular file
        if (error != 0) return error;
        return describeBackup(target, backup);
    }

    int removeLeftoverBackup(LeftoverBackup& backup) override {
        int error = 0;
        if (nameStillDenotes(backup.name, descriptor(backup.file))) {
            error = errorOf(::unlink(backup.name.c_str()));
            syncFolderOf(backup.name);
        }
        closeQuietly(backup.file);
        return error;
    }

    int restoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        // A rename ignores the target's own write permission, so it is asked for here.
        int error = checkWritable(target);
        Replacement replacement;
        if (error == 0 || error == ENOENT) error = replaceExisting(target, &backup, replacement);
        const bool inPlace = std::holds_alternative<InPlaceReplacement>(replacement.kind);
        if (error == 0) {
            // The backup's content, read through the descriptor that holds its lock (in place,
            // the replacement holds that descriptor now).
            const int content =
                inPlace ? descriptor(std::get<InPlaceReplacement>(replacement.kind).backupFile)
                        : descriptor(backup.file);
            error = copyKeepingHoles(content, descriptor(replacement.file), most);
            if (error == 0) error = sync(replacement.file);
            if (error == 0) {
                error = commitReplacement(replacement, target);  // removes an adopted backup
            } else {
                discardReplacement(replacement);
            }
        }
        if (error == 0 && !inPlace) return removeLeftoverBackup(backup);
        closeQuietly(backup.file);
        return error;
    }

private:
    // The facts of the regular file open as `backup.file`, beside those of `target`.
    static int describeBackup(const std::string& target, LeftoverBackup& backup) {
        struct stat own {};
        if (::fstat(descriptor(backup.file), &own) < 0) {
            const int error = errno;
            closeQuietly(backup.file);
            return error;
        }
        BackupFacts& facts = backup.facts;
        facts.regular = S_ISREG(own.st_mode);
        facts.size = static_cast<std::uint64_t>(own.st_size);
        facts.mine = own.st_uid == ::geteuid();
        struct stat file {};
        facts.targetExists = ::stat(target.c_str(), &file) == 0;
        if (facts.targetExists) {
            facts.targetsOwner = own.st_uid == file.st_uid;
            facts.targetsGroupAndBits =
                own.st_gid == file.st_gid && (own.st_mode & 0777) == (file.st_mode & 0777);
        }
        return 0;
    }

    // A replacement for the existing file `target` that carries everything of it, or, where it
    // cannot (a second name, an owner, a group, bits or attributes the new file is refused), the
    // target written in place behind a backup: `adopted` when it is given, a new one otherwise.
    // The new file is made 0600 so that it is never readable by more users than the target is.
    int replaceExisting(const std::string& target, LeftoverBackup* adopted,
                        Replacement& replacement) {
        // Opened to read what the target carries, without waiting should it now be a FIFO.
        FileHandle from = kNoFile;
        FileKind kind = FileKind::Regular;
        const int error = openWithoutWaiting(target, O_RDONLY | O_NOFOLLOW, from, kind);
        if (error == ENOENT) return replaceMissing(target, adopted, replacement);
        if (error == EACCES) return replaceUnreadable(target, replacement);
        if (error != 0) return error;
        struct stat facts {};
        int result = ::fstat(descriptor(from), &facts) < 0 ? errno
                     : !S_ISREG(facts.st_mode)             ? EACCES
                                                           : 0;
        if (result == 0 && facts.st_nlink == 1) {
            result = createNewFile(target, 0600, options_, replacement);
            bool all = false;
            if (result == 0) {
                result = carryOver(descriptor(from), facts, descriptor(replacement.file), all);
                if (result != 0 || !all) discardReplacement(replacement);
            }
            if (result != 0 || all) {
                ::close(descriptor(from));
                return result;
            }
        }
        if (result == 0) {
            result = createInPlace(target, descriptor(from), facts, options_, adopted, replacement);
        }
        ::close(descriptor(from));
        return result;
    }

    // A target taken away since it was looked at is saved as a new file; one restored from its
    // backup takes on the owner, group and bits that the backup kept of it.
    int replaceMissing(const std::string& target, LeftoverBackup* adopted,
                       Replacement& replacement) {
        struct stat facts {};
        if (adopted == nullptr || ::fstat(descriptor(adopted->file), &facts) < 0) {
            return createNewFile(target, 0666, options_, replacement);
        }
        int error = createNewFile(target, 0600, options_, replacement);
        if (error == 0) error = takeOnOwnerAndBits(descriptor(replacement.file), facts);
        if (error != 0) discardReplacement(replacement);
        return error;
    }

    // A target that this process may write but not read can be neither backed up nor have its
    // attributes read, so it is replaced with the bits and owner its name tells.
    int replaceUnreadable(const std::string& target, Replacement& replacement) {
        int error = createNewFile(target, 0600, options_, replacement);
        if (error == 0) error = takeOnAttributes(target, descriptor(replacement.file));
        if (error != 0) discardReplacement(replacement);
        return error;
    }

    PosixHostOptions options_;
};

}  // namespace

std::unique_ptr<HostFiles> makePosixHostFiles(const PosixHostOptions& options) {
    return std::make_unique<PosixHostFiles>(options);
}

HostFiles& systemHostFiles() {
    static PosixHostFiles host(PosixHostOptions{});
    return host;
}

HostFiles& systemHostFilesWithNamedReplacements() {
    static PosixHostFiles host(PosixHostOptions{.unnamedReplacements = false});
    return host;
}
