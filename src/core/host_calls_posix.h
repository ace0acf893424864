// The POSIX calls that every part of the POSIX host shares: opening without waiting for a FIFO's
// other end, whole writes and copies, flushing a folder, and the locks by which a save tells
// other processes that a file is in use.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/host_files.h"

int errorOf(int result);
inline int descriptor(FileHandle file) { return static_cast<int>(file); }

// The folder part of a path, with its trailing "/"; empty for a bare name.
std::string folderOf(const std::string& path);
// The folder part of a path as a name that open() takes.
std::string folderToOpen(const std::string& path);

FileKind kindOf(mode_t mode);

// open() with close-on-exec and no controlling terminal, retried when a signal interrupts it.
int openRetrying(const char* path, int flags, mode_t mode, FileHandle& file);

// Opens without waiting for the other end of a FIFO or a device, then switches back to ordinary
// blocking reads and writes, and tells what was opened.
int openWithoutWaiting(const std::string& path, int flags, FileHandle& file, FileKind& kind);

// Whether the open file `fd` is the one that `path` (not followed if it is a link) names now.
bool nameStillDenotes(const std::string& path, int fd);

int writeAll(int fd, const char* data, std::size_t size);

// Copies the whole content of `from`, from its start, to `to` at its current offset.
int copyContent(int from, int to);

// Copies the first `most` bytes of `from` into the empty file `to`, writing only what `from`
// holds as data (SEEK_DATA and SEEK_HOLE find it), so that its holes stay holes in `to`, which
// ends at the same length. A file system that cannot tell its holes gives all of it as data.
int copyKeepingHoles(int from, int to, std::uint64_t most);

// Makes the names in the folder of `path` durable. A refusal is not reported: the file it is
// asked for already stands under its name.
void syncFolderOf(const std::string& path);

// Takes the exclusive lock on the open file `fd` if no other open file holds it; EWOULDBLOCK when
// one does. The lock is the file's, not a process id's, so it holds across PID namespaces and,
// on network file systems, across machines; it goes with the last descriptor of the open file.
int lockAtOnce(int fd);

// Takes the lock, waiting up to `wait` for another holder to let it go; `busy` is called once
// when the first try finds it held and may end the wait with an error of its own. EWOULDBLOCK
// when the lock was not granted in time.
int lockWithin(int fd, std::chrono::milliseconds wait, const std::function<int()>& busy);

// A second descriptor of the open file `fd`, to hold its lock while `fd` itself is closed.
int secondDescriptor(int fd, FileHandle& second);

// Closes a descriptor that may be kNoFile, and makes it kNoFile.
void closeQuietly(FileHandle& file);
