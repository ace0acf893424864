// The host system's file calls that the text-file channel is built on. Every call returns 0 on
// success or the host's error number on refusal (errno numbering, as in <cerrno>, on POSIX;
// GetLastError numbering on Windows); none throws. Each host has one implementation
// (host_files_posix.cpp with its parts, host_files_win32.cpp), so that a port touches only those
// files; tests derive from HostFiles to inject refusals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

// An open host file (a descriptor, or a handle's value on hosts with handles); kNoFile when none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// What a name or an open file denotes, symbolic links followed. A Device is a character or block
// device; a Pipe is a FIFO or a socket, whose other end may never come.
enum class FileKind { Regular, Folder, Device, Pipe };

// The file that a save writes its new content into before the target holds it, in one of three
// kinds, each committed and discarded in its own way:
// - unnamed: a file in the target's folder that gets a name only at the commit (Linux's
//   O_TMPFILE), so that nothing of it outlives a killed process;
// - named: a hidden file beside the target from the start, where the file system has no
//   unnamed files (and always on Windows);
// - in place: the target itself, where a new file could not carry what the target has (a second
//   name, an owner, an ACL or other attributes); its old content is first copied to a backup
//   beside it, which stays until the new content is on the disk.
// `lock` and `backupFile` hold a lock on the file while the save lives (POSIX), by which other
// processes, wherever they run, know that the file is in use.
struct UnnamedReplacement {
    FileHandle lock = kNoFile;
};
struct NamedReplacement {
    std::string name;  // its name beside the target
    FileHandle lock = kNoFile;
};
struct InPlaceReplacement {
    std::string backup;  // the old content's name beside the target
    FileHandle backupFile = kNoFile;
};

struct Replacement {
    FileHandle file = kNoFile;  // where the new content is written
    std::variant<std::monostate, UnnamedReplacement, NamedReplacement, InPlaceReplacement> kind;

    // Made, and neither committed nor discarded yet.
    bool pending() const { return !std::holds_alternative<std::monostate>(kind); }
};

// What a file under the name of a target's backup is, beside the target: the facts by which it
// is told apart from the backup that a save of the target makes (leftover_backups.cpp).
struct BackupFacts {
    bool regular = false;  // a regular file, not a link, folder, FIFO or device
    std::uint64_t size = 0;
    bool mine = false;                    // owned by the user this program runs as
    bool targetExists = false;            // the target is there to compare it with
    bool targetsOwner = false;            // owned by the target's owner
    bool targetsGroupAndBits = false;     // the target's group and permission bits
};

// A backup of a target's old content that an in-place save left beside it when it was stopped
// before it could remove it; open and locked while it is handled (unless it is no regular file).
struct LeftoverBackup {
    std::string name;
    FileHandle file = kNoFile;
    BackupFacts facts;
};

class HostFiles {
public:
    virtual ~HostFiles() = default;

    // Opens an existing name for reading without waiting for a writer to appear (a FIFO), and
    // tells what was opened. The caller decides what it is willing to read.
    virtual int openExisting(const std::string& path, FileHandle& file, FileKind& kind) = 0;

    // Reads up to `capacity` bytes; `got` is 0 at the end of the file.
    virtual int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) = 0;

    // The size the host reports for an open file; 0 when it reports none, as for many files of
    // /proc whose content is made as it is read.
    virtual int size(FileHandle file, std::uint64_t& bytes) = 0;

    // Follows symbolic links in the last part of `path` (also a link to a missing file) and gives
    // the name of the file that a write must reach. Succeeds for a name that is no link.
    virtual int finalTarget(const std::string& path, std::string& target) = 0;

    // What `path` denotes; ENOENT when nothing has that name.
    virtual int inspect(const std::string& path, FileKind& kind) = 0;

    // Whether the folder that would hold `path` exists, so that a name the host cannot find is
    // known as a missing file or as a missing folder on its path.
    virtual bool holdingFolderExists(const std::string& path) = 0;

    // Whether this process may write the existing file `path`.
    virtual int checkWritable(const std::string& path) = 0;

    // Opens an existing file that is not a regular one (a device) for writing in place, without
    // waiting for the other end, and tells what was opened.
    virtual int openInPlace(const std::string& path, FileHandle& file, FileKind& kind) = 0;

    // Creates the new content's file in the folder of `target` and opens it for writing. With
    // `keepTargetAttributes` it takes on what the existing file `target` carries (permission
    // bits, and where the host allows owner, group and other attributes), or the target is
    // opened to be written in place: locked against other writers (a lock another process holds
    // for longer than a short wait is EACCES), its old content copied to a named backup beside
    // it, and then emptied. On a refusal nothing is changed and nothing is left behind.
    virtual int createReplacement(const std::string& target, bool keepTargetAttributes,
                                  Replacement& replacement) = 0;

    // Writes all `size` bytes.
    virtual int write(FileHandle file, const char* data, std::size_t size) = 0;

    // Flushes the file's data to the disk.
    virtual int sync(FileHandle file) = 0;

    // Releases the file; the handle is gone even when the call reports a refusal.
    virtual int close(FileHandle file) = 0;

    // Closes the replacement and puts it in the place of `target` in one step, durably (or, for a
    // target written in place, flushes it and only then removes the backup). On a refusal the
    // target is as it was and nothing of the replacement is left.
    virtual int commitReplacement(Replacement& replacement, const std::string& target) = 0;

    // Closes the replacement and removes whatever name it has. It cannot fail in a way that
    // matters: the target was never touched, or, written in place, gets its old content back
    // from the backup (which stays where that fails).
    virtual void discardReplacement(Replacement& replacement) = 0;

    // Removes the name `path` from its folder (a symbolic link itself, not the file it names),
    // and makes the removal durable where the host can. ENOENT when nothing has that name.
    virtual int remove(const std::string& path) = 0;

    // Finds what has the name of the backup that an in-place save of `target` (a name as
    // finalTarget gives it) leaves beside it, and tells its facts: ENOENT when nothing has it,
    // EWOULDBLOCK while the save that made it may still run (on this machine or another that
    // shares the folder). A regular file is opened and locked, so that no save can be writing it
    // while it is handled; anything else is not opened at all.
    virtual int openLeftoverBackup(const std::string& target, LeftoverBackup& backup) = 0;

    // Removes the backup and releases it.
    virtual int removeLeftoverBackup(LeftoverBackup& backup) = 0;

    // Saves the first `most` bytes of the backup's content as `target`, as a save of it would,
    // its holes left holes where the file system keeps them, then removes the backup; a save
    // interrupted meanwhile leaves the backup as it was. Releases the backup either way.
    virtual int restoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                                      std::uint64_t most) = 0;
};

// The calls of the machine the program runs on.
HostFiles& systemHostFiles();

// The same calls, except that a replacement always has a name from the start, as on a file
// system without unnamed files; tests use it to check that way of saving too.
HostFiles& systemHostFilesWithNamedReplacements();
