#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/forwarding_files.h"
#include "cli/import_targets.h"
#include "cli/messages.h"
#include "cli/target_folder.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/text_files.h"

namespace {

std::string wordsOf(int error) {
    return failureBoxText(IoFailure::messageFor(codeForHostError(error, HostStep::Other)));
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int openFolderBelow(int folder, const std::string& part) {
    int fd;
    do {
        fd = ::openat(folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writable(int folder) { return ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0; }

// A save's calls with a link at the target refused: the machine's own follow it, as Save in
// the window writes through a link to the file it names.
class LinkRefusingFiles final : public ForwardingFiles {
public:
    LinkRefusingFiles() : ForwardingFiles(systemHostFiles()) {}

    int finalTarget(const std::string& path, std::string& target) override {
        struct stat facts {};
        if (::lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode)) return ELOOP;
        target = path;
        return 0;
    }
};

}  // namespace

struct TargetFolder::State {
    std::string dir;
    int dirFd = -1;        // DIR, once it exists
    bool missing = false;  // DIR is to be made
    long nameMax = NAME_MAX;
    long pathMax = PATH_MAX;
    // Writes go through the open folder where /proc shows open files.
    bool throughOpenFolder = ::access("/proc/self/fd", X_OK) == 0;
    LinkRefusingFiles host;

    // The folder of the last target looked at or prepared: most days of a CSV share theirs.
    std::string lastFolder;
    bool haveLast = false;
    int lastFd = -1;        // open when the folder exists (or was made)
    std::string lastFault;  // the way's fault, when it has one
    bool lastNew = false;   // part of the way is still to be made

    ~State() {
        if (lastFd != dirFd) closeQuietly(lastFd);
        closeQuietly(dirFd);
    }

    void forgetLast() {
        if (lastFd != dirFd) closeQuietly(lastFd);
        lastFd = -1;
        haveLast = false;
    }

    void takeLimits(int folder) {
        errno = 0;
        if (const long name = ::fpathconf(folder, _PC_NAME_MAX); name > 0) nameMax = name;
        if (const long path = ::fpathconf(folder, _PC_PATH_MAX); path > 0) pathMax = path;
    }

    std::string shownFolder(const std::vector<std::string_view>& parts, std::size_t count) const {
        return shown(
            std::vector<std::string_view>(parts.begin(), parts.begin() + static_cast<long>(count)));
    }

    std::string shown(const std::vector<std::string_view>& parts) const {
        std::string shown = dir;
        if (!parts.empty() && !shown.empty() && shown.back() != '/') shown += '/';
        return shown + joinedParts(parts);
    }

    // Walks the folders of `parts` (all but the last) from DIR without following links, and
    // leaves what it found in the last-folder fields: the deepest existing folder must be
    // writable, since it gets the new folders or the target.
    void lookAtWay(const std::vector<std::string_view>& parts) {
        const std::size_t folders = parts.size() - 1;
        const std::string key = folderKey(parts);
        if (haveLast && key == lastFolder) return;
        forgetLast();
        haveLast = true;
        lastFolder = key;
        lastFault.clear();
        lastNew = missing;
        if (missing) return;  // DIR's deepest existing folder was looked at by Open
        int fd = dirFd;
        std::size_t opened = 0;
        for (; opened < folders && lastFault.empty() && !lastNew; ++opened) {
            const std::string part(parts[opened]);
            const std::string shown = inQuotes(shownFolder(parts, opened + 1));
            struct stat facts {};
            if (::fstatat(fd, part.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) {
                    lastNew = true;
                } else {
                    lastFault = shown + ": " + wordsOf(errno);
                }
                break;
            }
            if (S_ISLNK(facts.st_mode)) {
                lastFault = shown + " is a link; no file is written through a link";
            } else if (!S_ISDIR(facts.st_mode)) {
                lastFault = shown + " is not a folder";
            } else if (const int below = openFolderBelow(fd, part); below < 0) {
                lastFault = shown + ": " + wordsOf(errno);
            } else {
                if (fd != dirFd) ::close(fd);
                fd = below;
                continue;
            }
            break;
        }
        if (lastFault.empty() && !writable(fd)) {
            lastFault = "the folder " + inQuotes(shownFolder(parts, opened)) + " is not writable";
        }
        if (lastNew || !lastFault.empty()) {
            if (fd != dirFd) ::close(fd);
            fd = -1;
        }
        lastFd = fd;
    }

    static std::string folderKey(const std::vector<std::string_view>& parts) {
        return joinedParts({parts.begin(), parts.end() - 1});
    }
};

TargetFolder::TargetFolder(std::string dir) : state_(std::make_unique<State>()) {
    state_->dir = std::move(dir);
}

TargetFolder::~TargetFolder() = default;

HostFiles& TargetFolder::host() { return state_->host; }

std::string TargetFolder::shown(const std::vector<std::string_view>& parts) const {
    return state_->shown(parts);
}

std::string TargetFolder::open() {
    State& s = *state_;
    int fd;
    do {
        fd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        s.dirFd = fd;
        s.takeLimits(fd);
        return {};
    }
    if (errno != ENOENT) {
        struct stat facts {};
        if (::stat(s.dir.c_str(), &facts) == 0 && !S_ISDIR(facts.st_mode)) {
            return inQuotes(s.dir) + " is not a folder";
        }
        if (errno != ENOENT && errno != ENOTDIR) return inQuotes(s.dir) + ": " + wordsOf(errno);
    }
    // Missing: made, with its missing folders, below the deepest folder that exists.
    s.missing = true;
    std::filesystem::path existing = std::filesystem::path(s.dir).parent_path();
    for (std::error_code error; !existing.empty();) {
        const auto status = std::filesystem::status(existing, error);
        if (std::filesystem::exists(status)) break;
        existing = existing.parent_path();
    }
    const std::string above = existing.empty() ? "." : existing.string();
    struct stat facts {};
    if (::stat(above.c_str(), &facts) != 0) return inQuotes(above) + ": " + wordsOf(errno);
    if (!S_ISDIR(facts.st_mode)) return inQuotes(above) + " is not a folder";
    if (::access(above.c_str(), W_OK | X_OK) != 0) {
        return "the folder " + inQuotes(above) + " is not writable";
    }
    const int limits = ::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (limits >= 0) {
        s.takeLimits(limits);
        ::close(limits);
    }
    return {};
}

TargetFault TargetFolder::check(const std::vector<std::string_view>& parts, bool force) {
    State& s = *state_;
    const std::string shown = s.shown(parts);
    for (const std::string_view part : parts) {
        if (static_cast<long>(part.size()) > s.nameMax) {
            return {inQuotes(shown) + " has a name of " + std::to_string(part.size()) +
                    " bytes; the folder takes names of at most " + std::to_string(s.nameMax)};
        }
    }
    if (static_cast<long>(shown.size()) >= s.pathMax) {
        return {inQuotes(shown) + " is " + std::to_string(shown.size()) +
                " bytes long; a path may have at most " + std::to_string(s.pathMax - 1)};
    }
    const bool known = s.haveLast && s.lastFolder == State::folderKey(parts);
    s.lookAtWay(parts);
    if (!s.lastFault.empty()) return {s.lastFault, known};
    if (s.lastNew) return {};
    const std::string name(parts.back());
    struct stat facts {};
    if (::fstatat(s.lastFd, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return {};
        return {inQuotes(shown) + ": " + wordsOf(errno)};
    }
    if (S_ISLNK(facts.st_mode))
        return {inQuotes(shown) + " is a link; no file is written through a link"};
    if (S_ISDIR(facts.st_mode)) return {inQuotes(shown) + " is a folder"};
    if (!S_ISREG(facts.st_mode)) return {inQuotes(shown) + " is not a regular file"};
    if (!force) return {inQuotes(shown) + " exists; --force replaces it"};
    if (::faccessat(s.lastFd, name.c_str(), W_OK, AT_EACCESS) != 0) {
        return {inQuotes(shown) + " is not writable"};
    }
    return {};
}

int TargetFolder::prepare(const std::vector<std::string_view>& parts, std::string& path) {
    State& s = *state_;
    if (s.missing) {
        std::error_code error;
        std::filesystem::create_directories(s.dir, error);
        if (error) return error.value();
        s.dirFd = ::open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (s.dirFd < 0) return errno;
        s.missing = false;
        s.forgetLast();
    }
    const std::size_t folders = parts.size() - 1;
    const std::string key = State::folderKey(parts);
    if (!s.haveLast || s.lastFolder != key || s.lastFd < 0) {
        s.forgetLast();
        int fd = s.dirFd;
        for (std::size_t i = 0; i < folders; ++i) {
            const std::string part(parts[i]);
            int below = openFolderBelow(fd, part);
            if (below < 0 && errno == ENOENT &&
                (::mkdirat(fd, part.c_str(), 0777) == 0 || errno == EEXIST)) {
                below = openFolderBelow(fd, part);
            }
            const int error = errno;
            if (fd != s.dirFd) ::close(fd);
            if (below < 0) return error;
            fd = below;
        }
        s.haveLast = true;
        s.lastFolder = key;
        s.lastFd = fd;
        s.lastFault.clear();
        s.lastNew = false;
    }
    path = s.throughOpenFolder
               ? "/proc/self/fd/" + std::to_string(s.lastFd) + "/" + std::string(parts.back())
               : s.shown(parts);
    return 0;
}
