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

int ErrorOf(int result) { return result < 0 ? errno : 0; }

int OpenRetrying(const char* path, int flags, mode_t mode, FileHandle& file) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    file = fd < 0 ? kNoFile : fd;
    return ErrorOf(fd);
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

class PosixHostFiles final : public HostFiles {
public:
    int OpenExisting(const std::string& path, FileHandle& file) override {
        return OpenRetrying(path.c_str(), O_RDONLY, 0, file);
    }

    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        ssize_t n;
        do {
            n = ::read(file, buffer, capacity);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            got = 0;
            return errno;
        }
        got = static_cast<std::size_t>(n);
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
        kind = S_ISREG(facts.st_mode)   ? FileKind::Regular
               : S_ISDIR(facts.st_mode) ? FileKind::Folder
                                        : FileKind::Other;
        return 0;
    }

    bool HoldingFolderExists(const std::string& path) override {
        const std::string folder = FolderOf(path);
        struct stat facts {};
        return ::stat(folder.empty() ? "." : folder.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
    }

    int CheckWritable(const std::string& path) override {
        return ErrorOf(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
    }

    int CreateSibling(const std::string& target, bool keep_target_attributes, std::string& created,
                      FileHandle& file) override {
        int error = EEXIST;
        for (unsigned attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
            created = SiblingName(target, attempt);
            error = OpenRetrying(created.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666, file);
        }
        if (error != 0 || !keep_target_attributes) return error;
        error = TakeOnAttributes(target, file);
        if (error != 0) {
            ::close(file);
            ::unlink(created.c_str());
            file = kNoFile;
        }
        return error;
    }

    int OpenInPlace(const std::string& path, FileHandle& file) override {
        return OpenRetrying(path.c_str(), O_WRONLY, 0, file);
    }

    int Write(FileHandle file, const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(file, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return 0;
    }

    int Sync(FileHandle file) override { return ErrorOf(::fsync(file)); }

    // POSIX releases the descriptor even when close reports an error, so it is never retried.
    int Close(FileHandle file) override { return ErrorOf(::close(file)); }

    int Replace(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) < 0) return errno;
        SyncFolderOf(to);
        return 0;
    }

    int Remove(const std::string& path) override { return ErrorOf(::unlink(path.c_str())); }

private:
    // Makes the new name durable. The file already stands in its place, so a refusal here is
    // not reported as a failed write.
    static void SyncFolderOf(const std::string& path) {
        const std::string folder = FolderOf(path);
        FileHandle dir = kNoFile;
        if (OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY, 0, dir) !=
            0)
            return;
        ::fsync(dir);
        ::close(dir);
    }
};

}  // namespace

HostFiles& SystemHostFiles() {
    static PosixHostFiles host;
    return host;
}
