// The host system's file calls that the text-file channel is built on. Every call returns 0 on
// success or the host's error number (errno numbering, as in <cerrno>) on refusal; none throws.
// The one implementation for this machine lives in host_files_posix.cpp, so that a port touches
// only that file; tests derive from HostFiles to inject refusals.
#pragma once

#include <cstddef>
#include <string>

// An open host file; kNoFile when none.
using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

// What a name denotes, its symbolic links followed.
enum class FileKind { Regular, Folder, Other };

class HostFiles {
public:
    virtual ~HostFiles() = default;

    // Opens an existing file for reading.
    virtual int OpenExisting(const std::string& path, FileHandle& file) = 0;

    // Reads up to `capacity` bytes; `got` is 0 at the end of the file.
    virtual int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) = 0;

    // Follows symbolic links in the last part of `path` (also a link to a missing file) and gives
    // the name of the file that a write must reach. Succeeds for a name that is no link.
    virtual int FinalTarget(const std::string& path, std::string& target) = 0;

    // What `path` denotes; ENOENT when nothing has that name.
    virtual int Inspect(const std::string& path, FileKind& kind) = 0;

    // Whether the folder that would hold `path` exists, so that a name the host cannot find is
    // known as a missing file or as a missing folder on its path.
    virtual bool HoldingFolderExists(const std::string& path) = 0;

    // Whether this process may write the existing file `path`.
    virtual int CheckWritable(const std::string& path) = 0;

    // Creates a fresh, empty, uniquely named file in the folder of `target` and opens it for
    // writing. With `keep_target_attributes` it takes on the permission bits (and, where the host
    // allows, the owner) of the existing file `target`.
    virtual int CreateSibling(const std::string& target, bool keep_target_attributes,
                              std::string& created, FileHandle& file) = 0;

    // Opens an existing file that is not a regular one (a device, a pipe) for writing in place.
    virtual int OpenInPlace(const std::string& path, FileHandle& file) = 0;

    // Writes all `size` bytes.
    virtual int Write(FileHandle file, const char* data, std::size_t size) = 0;

    // Flushes the file's data to the disk.
    virtual int Sync(FileHandle file) = 0;

    // Releases the file; the handle is gone even when the call reports a refusal.
    virtual int Close(FileHandle file) = 0;

    // Puts `from` in the place of `to` in one step, replacing it, and makes the change durable.
    virtual int Replace(const std::string& from, const std::string& to) = 0;

    virtual int Remove(const std::string& path) = 0;
};

// The calls of the machine the program runs on.
HostFiles& SystemHostFiles();
