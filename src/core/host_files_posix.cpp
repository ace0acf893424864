// The host file calls on a POSIX system. Every other file of the core reaches files only through
// HostFiles, so this is the one file a port replaces.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "host_files.h"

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

// A name that no other writer picks: process id, a counter and the clock.
std::string SiblingName(const std::string& target, unsigned attempt) {
    static unsigned counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[64];
    std::snprintf(name, sizeof name, ".traffic-%ld-%u-%llx.tmp", static_cast<long>(::getpid()),
                  ++counter + attempt, static_cast<unsigned long long>(ticks) & 0xffffffULL);
    return FolderOf(target) + name;
}

int TakeOnAttributes(const std::string& target, int fd) {
    struct stat facts {};
    if (::stat(target.c_str(), &facts) < 0) return errno;
    // Only a privileged process may give a file away; for others the owner stays the writer.
    if (::fchown(fd, facts.st_uid, facts.st_gid) < 0) {
        // Not fatal: the bits below still match the file being replaced.
    }
    return ErrorOf(::fchmod(fd, facts.st_mode & 07777));
}

// Opens a file with no name in the folder of `target` (Linux's O_TMPFILE): if the process dies
// before the commit, the file system drops it by itself. EOPNOTSUPP, EISDIR or EINVAL say that
// this file system or kernel has no such files.
int CreateUnnamed(const std::string& target, FileHandle& file) {
#ifdef O_TMPFILE
    return OpenRetrying(FolderToOpen(target).c_str(), O_TMPFILE | O_WRONLY, 0666, file);
#else
    (void)target;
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

int CreateNamed(const std::string& target, Replacement& replacement) {
    int error = EEXIST;
    for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        replacement.temporary = SiblingName(target, attempt);
        error = OpenRetrying(replacement.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666,
                             replacement.file);
    }
    if (error != 0) replacement.temporary.clear();
    return error;
}

// Gives the unnamed file a unique name beside the target, so that rename can put it in place.
int NameUnnamed(const std::string& target, Replacement& replacement) {
    const std::string handle_path = "/proc/self/fd/" + std::to_string(replacement.file);
    int error = EEXIST;
    for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
        replacement.temporary = SiblingName(target, attempt);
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
        int error = unnamed_ ? CreateUnnamed(target, replacement.file) : EOPNOTSUPP;
        if (UnnamedUnsupported(error)) error = CreateNamed(target, replacement);
        if (error != 0 || !keep_target_attributes) return error;
        error = TakeOnAttributes(target, Descriptor(replacement.file));
        if (error != 0) DiscardReplacement(replacement);
        return error;
    }

    int Write(FileHandle file, const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(Descriptor(file), data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return 0;
    }

    int Sync(FileHandle file) override { return ErrorOf(::fsync(Descriptor(file))); }

    // POSIX releases the descriptor even when close reports an error, so it is never retried.
    int Close(FileHandle file) override { return ErrorOf(::close(Descriptor(file))); }

    int CommitReplacement(Replacement& replacement, const std::string& target) override {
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
        if (replacement.file != kNoFile) Close(replacement.file);
        if (!replacement.temporary.empty()) ::unlink(replacement.temporary.c_str());
        replacement = Replacement{};
    }

private:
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
