// The host file calls on a POSIX system. Every other file of the core reaches files only through
// HostFiles, so this is the one file a port replaces.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_files.h"

namespace {

// The folder part of a path, with its trailing "/"; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder part of a path as a name that open() takes.
std::string FolderToOpen(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? "." : folder;
}

int ErrorOf(int result) { return result < 0 ? errno : 0; }

int Descriptor(FileHandle file) { return static_cast<int>(file); }

int OpenRetrying(const char* path, int flags, mode_t mode, FileHandle& file) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    file = fd < 0 ? kNoFile : fd;
    return ErrorOf(fd);
}

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    return FileKind::Pipe;
}

// Opens without waiting for the other end of a FIFO or a device, then switches back to
// ordinary blocking reads and writes, and tells what was opened.
int OpenWithoutWaiting(const std::string& path, int flags, FileHandle& file, FileKind& kind) {
    if (const int error = OpenRetrying(path.c_str(), flags | O_NONBLOCK, 0, file); error != 0) {
        // open() has no way into a socket (ENXIO): it is no file to read or write, which is
        // refused as access denied, as the channel refuses a FIFO.
        struct stat facts {};
        if (error == ENXIO && ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode)) {
            return EACCES;
        }
        return error;
    }
    struct stat facts {};
    const int fd = Descriptor(file);
    const int current = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &facts) < 0 || current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        file = kNoFile;
        return error;
    }
    kind = KindOf(facts.st_mode);
    return 0;
}

// The hidden names this program gives files beside a target: ".traffic-<pid>-<n>-<hex>" and a
// suffix, ".tmp" for a replacement and ".bak" for the backup of a target written in place.
constexpr std::string_view kNamePrefix = ".traffic-";
constexpr std::string_view kReplacementSuffix = ".tmp";
constexpr std::string_view kBackupSuffix = ".bak";

// A name that no other writer picks: process id, a counter and the clock.
std::string SiblingName(const std::string& target, unsigned attempt, std::string_view suffix) {
    static unsigned counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[64];
    std::snprintf(name, sizeof name, "%s%ld-%u-%llx%s", kNamePrefix.data(),
                  static_cast<long>(::getpid()), ++counter + attempt,
                  static_cast<unsigned long long>(ticks) & 0xffffffULL, suffix.data());
    return FolderOf(target) + name;
}

// Takes the leading run of characters that `accepts` from `text`; false when there is none.
template <typename Accepts>
bool TakeRun(std::string_view& text, Accepts accepts, std::size_t longest = 20) {
    std::size_t n = 0;
    while (n < text.size() && n < longest && accepts(text[n])) ++n;
    if (n == 0 || (n < text.size() && accepts(text[n]))) return false;
    text.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// The process id in a replacement's name as SiblingName makes it, or 0 for any other name.
pid_t ProcessOfReplacementName(std::string_view name) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
    if (!name.starts_with(kNamePrefix) || !name.ends_with(kReplacementSuffix)) return 0;
    name.remove_prefix(kNamePrefix.size());
    name.remove_suffix(kReplacementSuffix.size());
    const std::string_view pid_text = name;
    if (!TakeRun(name, digit, 9) || !TakeChar(name, '-') || !TakeRun(name, digit) ||
        !TakeChar(name, '-') || !TakeRun(name, hex) || !name.empty()) {
        return 0;
    }
    return static_cast<pid_t>(std::strtol(std::string(pid_text).c_str(), nullptr, 10));
}

// Whether a process of this id runs (one of another user answers EPERM).
bool ProcessRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// Removes from the folder of `target` the replacements that saves of this user left when they
// were killed between naming the new file and putting it in place: regular files of exactly
// that name pattern whose process no longer runs. Links, folders, other users' files and every
// other name stay; a refusal on the way only leaves a file where it is.
void SweepLeftoverReplacements(const std::string& target) {
    const int folder = ::open(FolderToOpen(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t pid = ProcessOfReplacementName(entry->d_name);
        struct stat facts {};
        if (pid <= 0 || ::fstatat(folder, entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) < 0) continue;
        if (!S_ISREG(facts.st_mode) || facts.st_uid != me || ProcessRuns(pid)) continue;
        ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Copies what remains to be read of `from` to `to`.
int CopyContent(int from, int to) {
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t n = ::read(from, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : 0;
        if (const int error = WriteAll(to, block.data(), static_cast<std::size_t>(n)); error != 0) {
            return error;
        }
    }
}

// ---- What a replacement carries over from the file it replaces ------------------------------

// Refusals by which a file system says it keeps no permission bits of its own (the userspace
// FAT driver): like a refused change of owner, they only mean the bits could not be carried.
bool RefusedByFileSystem(int error) {
    return error == ENOSYS || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

// The names of the extended attributes of an open file (the POSIX ACL is one of them); none on a
// file system that has no such attributes.
int AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? 0 : errno;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return errno;  // the list grew in the meantime: asked again
    }
    for (std::size_t at = 0; at < list.size();) {
        names.emplace_back(list.data() + at);
        at += names.back().size() + 1;
    }
    return 0;
}

int AttributeValue(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return errno;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got =
            size == 0 ? 0 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

// Gives the open file `to` exactly the extended attributes of `from`: each of them, and none that
// `from` lacks (such as an ACL inherited from the folder). A value the host refuses to set counts
// as carried over when `to` already holds it (a SELinux label of the same folder); false when
// any attribute could not be carried over or removed.
bool CopyAttributes(int from, int to) {
    std::vector<std::string> names;
    std::vector<std::string> present;
    if (AttributeNames(from, names) != 0 || AttributeNames(to, present) != 0) return false;
    for (const std::string& name : names) {
        std::string value;
        if (const int error = AttributeValue(from, name, value); error != 0) {
            if (error == ENODATA) continue;  // removed since it was listed
            return false;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        std::string held;
        if (AttributeValue(to, name, held) != 0 || held != value) return false;
    }
    for (const std::string& name : present) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        if (::fremovexattr(to, name.c_str()) < 0 && errno != ENODATA) return false;
    }
    return true;
}

// Gives the new file `fd` the owner, group and permission bits of the target described by
// `facts`, as far as the host allows: only a privileged process may give a file away, but a
// member of the target's group may still give it that group. What could not be given shows when
// the result is compared; only a refusal that is no file system's way of keeping no bits of its
// own is returned as an error.
int TakeOnOwnerAndBits(int fd, const struct stat& facts) {
    if (::fchown(fd, facts.st_uid, facts.st_gid) < 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), facts.st_gid) < 0) {
        // The writer's own group stays.
    }
    if (::fchmod(fd, facts.st_mode & 07777) < 0 && !RefusedByFileSystem(errno)) return errno;
    return 0;
}

// Gives the new file `to` the owner, group, permission bits and extended attributes of the
// target, open as `from` and described by `facts`; `all` tells whether it now carries
// everything the target did.
int CarryOver(int from, const struct stat& facts, int to, bool& all) {
    all = false;
    if (const int error = TakeOnOwnerAndBits(to, facts); error != 0) return error;
    const bool attributes = CopyAttributes(from, to);
    struct stat now {};
    if (::fstat(to, &now) < 0) return errno;
    all = attributes && now.st_uid == facts.st_uid && now.st_gid == facts.st_gid &&
          (now.st_mode & 07777) == (facts.st_mode & 07777);
    return 0;
}

// For a target this process may write but not read, which can be neither backed up nor have its
// attributes read: the new file takes on what the target's name tells.
int TakeOnAttributes(const std::string& target, int fd) {
    struct stat facts {};
    if (::stat(target.c_str(), &facts) < 0) return errno == ENOENT ? 0 : errno;
    return TakeOnOwnerAndBits(fd, facts);
}

// Opens a file with no name in the folder of `target` (Linux's O_TMPFILE): if the process dies
// before the commit, the file system drops it by itself. EOPNOTSUPP, EISDIR or EINVAL say that
// this file system or kernel has no such files.
int CreateUnnamed(const std::string& target, mode_t mode, FileHandle& file) {
#ifdef O_TMPFILE
    return OpenRetrying(FolderToOpen(target).c_str(), O_TMPFILE | O_WRONLY, mode, file);
#else
    (void)target;
    (void)mode;
    file = kNoFile;
    return EOPNOTSUPP;
#endif
}

// An unnamed file gets its name through its entry in /proc; without /proc mounted it would be
// written and then could not be put in place, so named replacements are used from the start.
bool UnnamedFilesUsable() {
#ifdef O_TMPFILE
    return ::access("/proc/self/fd", X_OK) == 0;
#else
    return false;
#endif
}

bool UnnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Creates a new hidden file beside `target`, named with `suffix`, open for `flags`.
int CreateSibling(const std::string& target, std::string_view suffix, int flags, mode_t mode,
                  std::string& name, FileHandle& file) {
    int error = EEXIST;
    for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        name = SiblingName(target, attempt, suffix);
        error = OpenRetrying(name.c_str(), flags | O_CREAT | O_EXCL, mode, file);
    }
    if (error != 0) name.clear();
    return error;
}

// Gives the unnamed file a unique name beside the target, so that rename can put it in place.
int NameUnnamed(const std::string& target, Replacement& replacement) {
    const std::string handle_path = "/proc/self/fd/" + std::to_string(replacement.file);
    int error = EEXIST;
    for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        replacement.temporary = SiblingName(target, attempt, kReplacementSuffix);
        error = ErrorOf(::linkat(AT_FDCWD, handle_path.c_str(), AT_FDCWD,
                                 replacement.temporary.c_str(), AT_SYMLINK_FOLLOW));
    }
    if (error != 0) replacement.temporary.clear();
    return error;
}

// Makes the new name durable. The file already stands in its place, so a refusal here is
// not reported as a failed write.
void SyncFolderOf(const std::string& path) {
    FileHandle dir = kNoFile;
    if (OpenRetrying(FolderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY, 0, dir) != 0) return;
    ::fsync(Descriptor(dir));
    ::close(Descriptor(dir));
}

// ---- Writing a target in place behind a backup copy -----------------------------------------

// Copies the target's whole content, open as `from`, into a hidden ".bak" file beside it and
// makes the copy and its name durable, so that the old content outlives whatever happens to the
// target while it is written in place.
int MakeBackup(const std::string& target, int from, std::string& backup) {
    FileHandle copy = kNoFile;
    if (const int error = CreateSibling(target, kBackupSuffix, O_WRONLY, 0600, backup, copy);
        error != 0) {
        return error;
    }
    int error = CopyContent(from, Descriptor(copy));
    if (error == 0) error = ErrorOf(::fsync(Descriptor(copy)));
    const int closed = ErrorOf(::close(Descriptor(copy)));
    if (error == 0) error = closed;
    if (error != 0) {
        ::unlink(backup.c_str());
        backup.clear();
        return error;
    }
    SyncFolderOf(target);
    return 0;
}

// Opens the target, described by `facts`, to be written in place once its content is backed up.
// The name must still denote the file that was backed up.
int OpenTargetInPlace(const std::string& target, int from, const struct stat& facts,
                      Replacement& replacement) {
    if (const int error = MakeBackup(target, from, replacement.backup); error != 0) return error;
    FileKind kind = FileKind::Regular;
    int error = OpenWithoutWaiting(target, O_WRONLY | O_NOFOLLOW, replacement.file, kind);
    struct stat now {};
    if (error == 0 && (::fstat(Descriptor(replacement.file), &now) < 0 ||
                       now.st_dev != facts.st_dev || now.st_ino != facts.st_ino)) {
        ::close(Descriptor(replacement.file));
        error = EACCES;
    }
    if (error != 0) {
        ::unlink(replacement.backup.c_str());
        replacement = Replacement{};
    }
    return error;
}

// Puts the backup's content back into the target that was being written in place. The backup
// goes only once the old content is on the disk again; otherwise it stays as the one copy.
void RestoreFromBackup(const Replacement& replacement) {
    const int to = Descriptor(replacement.file);
    FileHandle copy = kNoFile;
    int error = OpenRetrying(replacement.backup.c_str(), O_RDONLY, 0, copy);
    if (error != 0) return;
    if (::lseek(to, 0, SEEK_SET) < 0) error = errno;
    if (error == 0) error = CopyContent(Descriptor(copy), to);
    const off_t end = ::lseek(to, 0, SEEK_CUR);
    if (error == 0) error = end < 0 ? errno : ErrorOf(::ftruncate(to, end));
    if (error == 0) error = ErrorOf(::fsync(to));
    ::close(Descriptor(copy));
    if (error == 0) ::unlink(replacement.backup.c_str());
}

class PosixHostFiles final : public HostFiles {
public:
    explicit PosixHostFiles(bool unnamed_replacements) : unnamed_(unnamed_replacements) {}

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
        target = path;
        for (int hops = 0; hops < 40; ++hops) {
            struct stat facts {};
            if (::lstat(target.c_str(), &facts) < 0 || !S_ISLNK(facts.st_mode)) return 0;
            std::vector<char> link(PATH_MAX + 1);
            const ssize_t n = ::readlink(target.c_str(), link.data(), link.size() - 1);
            if (n <= 0) return n < 0 ? errno : ENOENT;
            const std::string points_to(link.data(), static_cast<std::size_t>(n));
            target = points_to.front() == '/' ? points_to : FolderOf(target) + points_to;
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
        SweepLeftoverReplacements(target);
        if (!keep_target_attributes) return CreateNew(target, 0666, replacement);
        // Opened to read what the target carries, without waiting should it now be a FIFO.
        FileHandle from = kNoFile;
        FileKind kind = FileKind::Regular;
        const int error = OpenWithoutWaiting(target, O_RDONLY | O_NOFOLLOW, from, kind);
        if (error == ENOENT) return CreateNew(target, 0666, replacement);  // taken away meanwhile
        if (error == EACCES) return ReplaceUnreadable(target, replacement);
        if (error != 0) return error;
        struct stat facts {};
        const int result = ::fstat(Descriptor(from), &facts) < 0 ? errno
                           : !S_ISREG(facts.st_mode)
                               ? EACCES
                               : ReplaceKeeping(target, Descriptor(from), facts, replacement);
        ::close(Descriptor(from));
        return result;
    }

    int Write(FileHandle file, const char* data, std::size_t size) override {
        return WriteAll(Descriptor(file), data, size);
    }

    int Sync(FileHandle file) override { return ErrorOf(::fsync(Descriptor(file))); }

    // POSIX releases the descriptor even when close reports an error, so it is never retried.
    int Close(FileHandle file) override { return ErrorOf(::close(Descriptor(file))); }

    int CommitReplacement(Replacement& replacement, const std::string& target) override {
        if (!replacement.backup.empty()) return CommitInPlace(replacement, target);
        int error = replacement.temporary.empty() ? NameUnnamed(target, replacement) : 0;
        const int closed = Close(replacement.file);
        replacement.file = kNoFile;
        if (error == 0) error = closed;
        if (error == 0) error = ErrorOf(::rename(replacement.temporary.c_str(), target.c_str()));
        if (error != 0) {
            DiscardReplacement(replacement);
            return error;
        }
        replacement.temporary.clear();
        SyncFolderOf(target);
        return 0;
    }

    void DiscardReplacement(Replacement& replacement) override {
        if (!replacement.backup.empty()) RestoreFromBackup(replacement);
        if (replacement.file != kNoFile) Close(replacement.file);
        if (!replacement.temporary.empty()) ::unlink(replacement.temporary.c_str());
        replacement = Replacement{};
    }

private:
    // The new content's file beside `target`: unnamed where the file system allows.
    int CreateNew(const std::string& target, mode_t mode, Replacement& replacement) {
        int error = unnamed_ ? CreateUnnamed(target, mode, replacement.file) : EOPNOTSUPP;
        if (UnnamedUnsupported(error)) {
            error = CreateSibling(target, kReplacementSuffix, O_WRONLY, mode, replacement.temporary,
                                  replacement.file);
        }
        return error;
    }

    // A replacement that carries everything of the target, open as `from`; where it cannot (a
    // second name, an owner, a group, bits or attributes the new file is refused), the target is
    // written in place behind a backup. The new file is made 0600 so that it is never readable
    // by more users than the target is.
    int ReplaceKeeping(const std::string& target, int from, const struct stat& facts,
                       Replacement& replacement) {
        if (facts.st_nlink == 1) {
            int error = CreateNew(target, 0600, replacement);
            if (error != 0) return error;
            bool all = false;
            error = CarryOver(from, facts, Descriptor(replacement.file), all);
            if (error != 0 || !all) DiscardReplacement(replacement);
            if (error != 0 || all) return error;
        }
        return OpenTargetInPlace(target, from, facts, replacement);
    }

    // A target that this process may write but not read can be neither backed up nor have its
    // attributes read, so it is replaced with the bits and owner its name tells.
    int ReplaceUnreadable(const std::string& target, Replacement& replacement) {
        int error = CreateNew(target, 0600, replacement);
        if (error == 0) error = TakeOnAttributes(target, Descriptor(replacement.file));
        if (error != 0) DiscardReplacement(replacement);
        return error;
    }

    // Cuts the target written in place to the new content and makes that durable; only then
    // does the backup go. A refusal on the way puts the old content back.
    int CommitInPlace(Replacement& replacement, const std::string& target) {
        const int fd = Descriptor(replacement.file);
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        int error = end < 0 ? errno : ErrorOf(::ftruncate(fd, end));
        if (error == 0) error = ErrorOf(::fsync(fd));
        if (error != 0) {
            DiscardReplacement(replacement);
            return error;
        }
        // The new content is on the disk: a refusal to close changes nothing of it.
        ::close(fd);
        ::unlink(replacement.backup.c_str());
        SyncFolderOf(target);
        replacement = Replacement{};
        return 0;
    }

    const bool unnamed_;
};

}  // namespace

HostFiles& SystemHostFiles() {
    static PosixHostFiles host(UnnamedFilesUsable());
    return host;
}

HostFiles& SystemHostFilesWithNamedReplacements() {
    static PosixHostFiles host(false);
    return host;
}
