#include "core/carried_attributes_posix.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Refusals by which a file system says it keeps no permission bits of its own (the userspace
// FAT driver): like a refused change of owner, they only mean the bits could not be carried.
bool refusedByFileSystem(int error) {
    return error == ENOSYS || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

// The names of the extended attributes of an open file (the POSIX ACL is one of them); none on a
// file system that has no such attributes.
int attributeNames(int fd, std::vector<std::string>& names) {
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

int attributeValue(int fd, const std::string& name, std::string& value) {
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

}  // namespace

bool copyAttributes(int from, int to) {
    std::vector<std::string> names;
    std::vector<std::string> present;
    if (attributeNames(from, names) != 0 || attributeNames(to, present) != 0) return false;
    for (const std::string& name : names) {
        std::string value;
        if (const int error = attributeValue(from, name, value); error != 0) {
            if (error == ENODATA) continue;  // removed since it was listed
            return false;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        std::string held;
        if (attributeValue(to, name, held) != 0 || held != value) return false;
    }
    for (const std::string& name : present) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        if (::fremovexattr(to, name.c_str()) < 0 && errno != ENODATA) return false;
    }
    return true;
}

int takeOnOwnerAndBits(int fd, const struct stat& facts) {
    if (::fchown(fd, facts.st_uid, facts.st_gid) < 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), facts.st_gid) < 0) {
        // The writer's own group stays.
    }
    if (::fchmod(fd, facts.st_mode & 07777) < 0 && !refusedByFileSystem(errno)) return errno;
    return 0;
}

int carryOver(int from, const struct stat& facts, int to, bool& all) {
    all = false;
    if (const int error = takeOnOwnerAndBits(to, facts); error != 0) return error;
    const bool attributes = copyAttributes(from, to);
    struct stat now {};
    if (::fstat(to, &now) < 0) return errno;
    all = attributes && now.st_uid == facts.st_uid && now.st_gid == facts.st_gid &&
          (now.st_mode & 07777) == (facts.st_mode & 07777);
    return 0;
}

int takeOnAttributes(const std::string& target, int fd) {
    struct stat facts {};
    if (::stat(target.c_str(), &facts) < 0) return errno == ENOENT ? 0 : errno;
    return takeOnOwnerAndBits(fd, facts);
}
