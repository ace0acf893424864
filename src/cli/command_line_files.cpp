#include "cli/command_line_files.h"

#ifdef _WIN32
#include "core/windows_api.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifdef _WIN32
int lastError() {
    const DWORD error = ::GetLastError();
    return error == 0 ? ERROR_GEN_FAILURE : static_cast<int>(error);
}

FileKind kindOfHandle(HANDLE handle) {
    switch (::GetFileType(handle)) {
        case FILE_TYPE_DISK:
            return FileKind::Regular;
        case FILE_TYPE_PIPE:
            return FileKind::Pipe;
        default:
            return FileKind::Device;  // a console, or what Windows cannot name
    }
}

int openStandardInput(FileHandle& file, FileKind& kind) {
    HANDLE copy = nullptr;
    const HANDLE process = ::GetCurrentProcess();
    if (!::DuplicateHandle(process, ::GetStdHandle(STD_INPUT_HANDLE), process, &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        return lastError();
    }
    file = reinterpret_cast<FileHandle>(copy);
    kind = kindOfHandle(copy);
    return 0;
}

int inspectStandardInput(FileKind& kind) {
    kind = kindOfHandle(::GetStdHandle(STD_INPUT_HANDLE));
    return 0;
}

// Windows names its pipes \\.\pipe\..., which the machine's calls refuse by their name.
int waitForWriter(const std::string&, FileHandle&) { return 0; }

int openNamed(HostFiles& system, const std::string& path, FileHandle& file, FileKind& kind,
              std::uint64_t& size) {
    size = 0;
    const int error = system.openExisting(path, file, kind);
    if (error == 0 && kind == FileKind::Regular) system.size(file, size);
    return error;
}
#else
FileKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    return FileKind::Pipe;
}

int openStandardInput(FileHandle& file, FileKind& kind) {
    struct stat facts {};
    const int copy = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    if (::fstat(copy, &facts) < 0) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    file = copy;
    kind = kindOfMode(facts.st_mode);
    return 0;
}

int inspectStandardInput(FileKind& kind) {
    struct stat facts {};
    if (::fstat(STDIN_FILENO, &facts) < 0) return errno;
    kind = kindOfMode(facts.st_mode);
    return 0;
}

// Opens without waiting for a FIFO's writer or a device, as the machine's calls do, and tells
// what was opened and, for a regular file, its size, which the reader asks for next. A regular
// file's reads never wait, so it keeps O_NONBLOCK, and the three calls that would take it off
// again are saved: reading a thousand days costs as many calls as a plain loop's.
int openNamed(HostFiles&, const std::string& path, FileHandle& file, FileKind& kind,
              std::uint64_t& size) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    struct stat facts {};
    if (fd < 0) {
        const int error = errno;
        // open() has no way into a socket: it is refused as access denied, as Load refuses it.
        if (error == ENXIO && ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode)) {
            return EACCES;
        }
        return error;
    }
    bool fine = ::fstat(fd, &facts) == 0;
    kind = kindOfMode(facts.st_mode);
    if (fine && kind != FileKind::Regular) {
        const int flags = ::fcntl(fd, F_GETFL);
        fine = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (!fine) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    file = fd;
    size = kind == FileKind::Regular && facts.st_size > 0
               ? static_cast<std::uint64_t>(facts.st_size)
               : 0;
    return 0;
}

// A FIFO opened without waiting reads as ended while no writer has come yet; a reader of it
// waits for its writer, as `cat` does: Linux tells a FIFO's hang-up only once a writer has come
// and gone. A pipe of the shell's has its writer already, and the wait ends at once.
int waitForWriter(const std::string&, FileHandle& file) {
    pollfd ready{static_cast<int>(file), POLLIN, 0};
    while (::poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}
#endif

}  // namespace

CommandLineFiles::CommandLineFiles()
    : ForwardingFiles(systemHostFiles()), system_(systemHostFiles()) {}

int CommandLineFiles::openExisting(const std::string& path, FileHandle& file, FileKind& kind) {
    int error = 0;
    if (path == kStandardStream) {
        error = openStandardInput(file, kind);
    } else {
        std::uint64_t size = 0;
        error = openNamed(system_, path, file, kind, size);
        if (error == 0 && kind == FileKind::Regular) {
            opened_ = file;
            openedSize_ = size;
        }
        if (error == 0 && kind == FileKind::Pipe) {
            if ((error = waitForWriter(path, file)) != 0) close(file);
        }
    }
    if (error != 0) {
        file = kNoFile;
        return error;
    }
    if (kind == FileKind::Pipe) kind = FileKind::Regular;
    return 0;
}

int CommandLineFiles::size(FileHandle file, std::uint64_t& bytes) {
    if (file != opened_) return ForwardingFiles::size(file, bytes);
    bytes = openedSize_;
    return 0;
}

int CommandLineFiles::close(FileHandle file) {
    if (file == opened_) opened_ = kNoFile;
    return ForwardingFiles::close(file);
}

int CommandLineFiles::inspect(const std::string& path, FileKind& kind) {
    if (path == kStandardStream) return inspectStandardInput(kind);
    return ForwardingFiles::inspect(path, kind);
}

bool CommandLineFiles::holdingFolderExists(const std::string& path) {
    return path == kStandardStream || ForwardingFiles::holdingFolderExists(path);
}
