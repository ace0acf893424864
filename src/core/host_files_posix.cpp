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
        options_.unnamed_replacements = options.unnamed_replacements && UnnamedFilesUsable();
    }

    int OpenExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        return OpenWithoutWaiting(path, O_RDONLY, file, kind);
    }

    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        ssize_t n;
        do {
            n = ::read(Descriptor(file), buffer, capacity);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            got = 0;
            return errno;
        }
        got = static_cast<std::size_t>(n);
        return 0;
    }

    int Size(FileHandle file, std::uint64_t& bytes) override {
        struct stat facts {};
        bytes = 0;
        if (::fstat(Descriptor(file), &facts) < 0) return errno;
        if (S_ISREG(facts.st_mode) && facts.st_size > 0) {
            bytes = static_cast<std::uint64_t>(facts.st_size);
        }
        return 0;
    }

    int FinalTarget(const std::string& path, std::string& target) override {
        fs::path at(path);
        for (int hops = 0; hops < 40; ++hops) {
            std::error_code error;
            if (!fs::is_symlink(fs::symlink_status(at, error))) {
                target = at.string();
                return 0;
            }
            const fs::path points_to = fs::read_symlink(at, error);
            if (error) return error.value();
            at = points_to.is_absolute() ? points_to : at.parent_path() / points_to;
        }
        return ELOOP;
    }

    int Inspect(const std::string& path, FileKind& kind) override {
        struct stat facts {};
        if (::stat(path.c_str(), &facts) < 0) return errno;
        kind = KindOf(facts.st_mode);
        return 0;
    }

    bool HoldingFolderExists(const std::string& path) override {
        struct stat facts {};
        return ::stat(FolderToOpen(path).c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
    }

    int CheckWritable(const std::string& path) override {
        return ErrorOf(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
    }

    int OpenInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        return OpenWithoutWaiting(path, O_WRONLY, file, kind);
    }

    int CreateReplacement(const std::string& target, bool keep_target_attributes,
                          Replacement& replacement) override {
        replacement = Replacement{};
        SweepLeftoverTemporaries(target);
        if (!keep_target_attributes) return CreateNewFile(target, 0666, options_, replacement);
        return ReplaceExisting(target, nullptr, replacement);
    }

    int Write(FileHandle file, const char* data, std::size_t size) override {
        return WriteAll(Descriptor(file), data, size);
    }

    int Sync(FileHandle file) override { return ErrorOf(::fsync(Descriptor(file))); }

    // POSIX releases the descriptor even when close reports an error, so it is never retried.
    int Close(FileHandle file) override { return ErrorOf(::close(Descriptor(file))); }

    int CommitReplacement(Replacement& replacement, const std::string& target) override {
        return CommitReplacementKind(replacement, target, options_);
    }

    void DiscardReplacement(Replacement& replacement) override {
        DiscardReplacementKind(replacement);
    }

    int Remove(const std::string& path) override {
        const int error = ErrorOf(::unlink(path.c_str()));
        if (error == 0) SyncFolderOf(path);
        return error;
    }

    int OpenLeftoverBackup(const std::string& target, LeftoverBackup& backup) override {
        backup = LeftoverBackup{};
        backup.name = BackupName(target);
        const int error = OpenUnheld(backup.name, false, backup.file);
        if (error == EPERM) return 0;  // a link, a folder, a FIFO or a device: no regular file
        if (error != 0) return error;
        return DescribeBackup(target, backup);
    }

    int RemoveLeftoverBackup(LeftoverBackup& backup) override {
        int error = 0;
        if (NameStillDenotes(backup.name, Descriptor(backup.file))) {
            error = ErrorOf(::unlink(backup.name.c_str()));
            SyncFolderOf(backup.name);
        }
        CloseQuietly(backup.file);
        return error;
    }

    int RestoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        // A rename ignores the target's own write permission, so it is asked for here.
        int error = CheckWritable(target);
        Replacement replacement;
        if (error == 0 || error == ENOENT) error = ReplaceExisting(target, &backup, replacement);
        const bool in_place = std::holds_alternative<InPlaceReplacement>(replacement.kind);
        if (error == 0) {
            // The backup's content, read through the descriptor that holds its lock (in place,
            // the replacement holds that descriptor now).
            const int content =
                in_place ? Descriptor(std::get<InPlaceReplacement>(replacement.kind).backup_file)
                         : Descriptor(backup.file);
            error = CopyKeepingHoles(content, Descriptor(replacement.file), most);
            if (error == 0) error = Sync(replacement.file);
            if (error == 0) {
                error = CommitReplacement(replacement, target);  // removes an adopted backup
            } else {
                DiscardReplacement(replacement);
            }
        }
        if (error == 0 && !in_place) return RemoveLeftoverBackup(backup);
        CloseQuietly(backup.file);
        return error;
    }

private:
    // The facts of the regular file open as `backup.file`, beside those of `target`.
    static int DescribeBackup(const std::string& target, LeftoverBackup& backup) {
        struct stat own {};
        if (::fstat(Descriptor(backup.file), &own) < 0) {
            const int error = errno;
            CloseQuietly(backup.file);
            return error;
        }
        BackupFacts& facts = backup.facts;
        facts.regular = S_ISREG(own.st_mode);
        facts.size = static_cast<std::uint64_t>(own.st_size);
        facts.mine = own.st_uid == ::geteuid();
        struct stat file {};
        facts.target_exists = ::stat(target.c_str(), &file) == 0;
        if (facts.target_exists) {
            facts.targets_owner = own.st_uid == file.st_uid;
            facts.targets_group_and_bits =
                own.st_gid == file.st_gid && (own.st_mode & 0777) == (file.st_mode & 0777);
        }
        return 0;
    }

    // A replacement for the existing file `target` that carries everything of it, or, where it
    // cannot (a second name, an owner, a group, bits or attributes the new file is refused), the
    // target written in place behind a backup: `adopted` when it is given, a new one otherwise.
    // The new file is made 0600 so that it is never readable by more users than the target is.
    int ReplaceExisting(const std::string& target, LeftoverBackup* adopted,
                        Replacement& replacement) {
        // Opened to read what the target carries, without waiting should it now be a FIFO.
        FileHandle from = kNoFile;
        FileKind kind = FileKind::Regular;
        const int error = OpenWithoutWaiting(target, O_RDONLY | O_NOFOLLOW, from, kind);
        if (error == ENOENT) return ReplaceMissing(target, adopted, replacement);
        if (error == EACCES) return ReplaceUnreadable(target, replacement);
        if (error != 0) return error;
        struct stat facts {};
        int result = ::fstat(Descriptor(from), &facts) < 0 ? errno
                     : !S_ISREG(facts.st_mode)             ? EACCES
                                                           : 0;
        if (result == 0 && facts.st_nlink == 1) {
            result = CreateNewFile(target, 0600, options_, replacement);
            bool all = false;
            if (result == 0) {
                result = CarryOver(Descriptor(from), facts, Descriptor(replacement.file), all);
                if (result != 0 || !all) DiscardReplacement(replacement);
            }
            if (result != 0 || all) {
                ::close(Descriptor(from));
                return result;
            }
        }
        if (result == 0) {
            result = CreateInPlace(target, Descriptor(from), facts, options_, adopted, replacement);
        }
        ::close(Descriptor(from));
        return result;
    }

    // A target taken away since it was looked at is saved as a new file; one restored from its
    // backup takes on the owner, group and bits that the backup kept of it.
    int ReplaceMissing(const std::string& target, LeftoverBackup* adopted,
                       Replacement& replacement) {
        struct stat facts {};
        if (adopted == nullptr || ::fstat(Descriptor(adopted->file), &facts) < 0) {
            return CreateNewFile(target, 0666, options_, replacement);
        }
        int error = CreateNewFile(target, 0600, options_, replacement);
        if (error == 0) error = TakeOnOwnerAndBits(Descriptor(replacement.file), facts);
        if (error != 0) DiscardReplacement(replacement);
        return error;
    }

    // A target that this process may write but not read can be neither backed up nor have its
    // attributes read, so it is replaced with the bits and owner its name tells.
    int ReplaceUnreadable(const std::string& target, Replacement& replacement) {
        int error = CreateNewFile(target, 0600, options_, replacement);
        if (error == 0) error = TakeOnAttributes(target, Descriptor(replacement.file));
        if (error != 0) DiscardReplacement(replacement);
        return error;
    }

    PosixHostOptions options_;
};

}  // namespace

std::unique_ptr<HostFiles> MakePosixHostFiles(const PosixHostOptions& options) {
    return std::make_unique<PosixHostFiles>(options);
}

HostFiles& SystemHostFiles() {
    static PosixHostFiles host(PosixHostOptions{});
    return host;
}

HostFiles& SystemHostFilesWithNamedReplacements() {
    static PosixHostFiles host(PosixHostOptions{.unnamed_replacements = false});
    return host;
}
