// What a new file carries over from the file it replaces: owner, group, permission bits and every
// extended attribute (the POSIX ACL, user.*, a SELinux label), as far as the host lets this
// process give them. Each call works on open descriptors, so it can be tried on any pair of
// files.
#pragma once

#include <sys/stat.h>

#include <string>

// Gives the open file `fd` the owner, group and permission bits of the file described by
// `facts`, as far as the host allows: only a privileged process may give a file away, but a
// member of the target's group may still give it that group. What could not be given shows when
// the result is compared; only a refusal that is no file system's way of keeping no bits of its
// own is returned as an error.
int takeOnOwnerAndBits(int fd, const struct stat& facts);

// Gives the open file `to` exactly the extended attributes of `from`: each of them, and none that
// `from` lacks (such as an ACL inherited from the folder). A value the host refuses to set counts
// as carried over when `to` already holds it (a SELinux label of the same folder); false when
// any attribute could not be carried over or removed.
bool copyAttributes(int from, int to);

// Gives the new file `to` the owner, group, permission bits and extended attributes of the
// file open as `from` and described by `facts`; `all` tells whether it now carries everything
// that file does.
int carryOver(int from, const struct stat& facts, int to, bool& all);

// For a target this process may write but not read, whose attributes cannot be read: the new
// file `fd` takes on the owner, group and bits that the target's name tells.
int takeOnAttributes(const std::string& target, int fd);
