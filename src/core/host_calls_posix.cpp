#include "core/host_calls_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

int errorOf(int result) { return result < 0 ? errno : 0; }

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderToOpen(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    return FileKind::Pipe;
}

int openRetrying(const char* path, int flags, mode_t mode, FileHandle& file) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    file = fd < 0 ? kNoFile : fd;
    return errorOf(fd);
}

int openWithoutWaiting(const std::string& path, int flags, FileHandle& file, FileKind& kind) {
    if (const int error = openRetrying(path.c_str(), flags | O_NONBLOCK, 0, file); error != 0) {
        // open() has no way into a socket (ENXIO): it is no file to read or write, which is
        // refused as access denied, as the channel refuses a FIFO.
        struct stat facts {};
        if (error == ENXIO && ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode)) {
            return EACCES;
        }
        return error;
    }
    struct stat facts {};
    const int fd = descriptor(file);
    const int current = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &facts) < 0 || current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        file = kNoFile;
        return error;
    }
    kind = kindOf(facts.st_mode);
    return 0;
}

bool nameStillDenotes(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int copyContent(int from, int to) {
    std::vector<char> block(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : 0;
        if (const int error = writeAll(to, block.data(), static_cast<std::size_t>(n)); error != 0) {
            return error;
        }
        at += n;
    }
}

namespace {

int writeAllAt(int fd, const char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        data += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return 0;
}

// Where the data after `at` starts and ends before `end`: [start, stop); start == end when only
// a hole is left.
int nextData(int fd, off_t at, off_t end, off_t& start, off_t& stop) {
    start = ::lseek(fd, at, SEEK_DATA);
    if (start < 0 && errno == ENXIO) start = end;  // a hole up to the end of the file
    if (start < 0) {
        if (errno != EINVAL && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
        start = at;  // no holes known here: all of it is data
        stop = end;
        return 0;
    }
    start = std::min(start, end);
    stop = start < end ? ::lseek(fd, start, SEEK_HOLE) : end;
    if (stop < 0) return errno;
    stop = std::min(stop, end);
    return 0;
}

}  // namespace

int copyKeepingHoles(int from, int to, std::uint64_t most) {
    struct stat facts {};
    if (::fstat(from, &facts) < 0) return errno;
    off_t end = static_cast<off_t>(std::min<std::uint64_t>(facts.st_size, most));
    std::vector<char> block(1 << 16);
    for (off_t at = 0; at < end;) {
        off_t start = 0;
        off_t stop = 0;
        if (const int error = nextData(from, at, end, start, stop); error != 0) return error;
        for (at = start; at < stop;) {
            const std::size_t wanted = std::min(block.size(), static_cast<std::size_t>(stop - at));
            const ssize_t n = ::pread(from, block.data(), wanted, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) {  // the file was cut short meanwhile: it ends here
                end = at;
                break;
            }
            if (const int error = writeAllAt(to, block.data(), static_cast<std::size_t>(n), at);
                error != 0) {
                return error;
            }
            at += n;
        }
        at = std::max(at, stop);
    }
    return errorOf(::ftruncate(to, end));
}

void syncFolderOf(const std::string& path) {
    FileHandle dir = kNoFile;
    if (openRetrying(folderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY, 0, dir) != 0) return;
    ::fsync(descriptor(dir));
    ::close(descriptor(dir));
}

int lockAtOnce(int fd) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    return errorOf(result);
}

int lockWithin(int fd, std::chrono::milliseconds wait, const std::function<int()>& busy) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    int error = lockAtOnce(fd);
    if (error != EWOULDBLOCK) return error;
    if (busy) {
        if (const int refused = busy(); refused != 0) return refused;
    }
    // Another save's in-place write takes a few milliseconds, flushes to the disk included; the
    // lock is tried again at a short interval until the wait is over.
    while (error == EWOULDBLOCK && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        error = lockAtOnce(fd);
    }
    return error;
}

int secondDescriptor(int fd, FileHandle& second) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    second = copy < 0 ? kNoFile : copy;
    return errorOf(copy);
}

void closeQuietly(FileHandle& file) {
    if (file != kNoFile) ::close(descriptor(file));
    file = kNoFile;
}
