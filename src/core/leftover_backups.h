// What Load and Save do with a backup that a killed in-place save left beside their file (see
// host_files.h): a file that is whole again goes without its backup; one that is not is offered
// its old content back. A backup whose save may still run is never touched. The core finds the
// backup and restores it; the window asks the user in between.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/host_files.h"

// Why a file under the backup's name is not the backup that a save of the file made: a save
// makes a regular file of the file's size (a simulation file is a few hundred bytes), owned by
// the user who saved or the file's owner, with the file's group and permission bits.
enum class NotItsBackup {
    NoRegularFile,     // a link, a folder, a FIFO or a device
    TooLarge,          // larger than the most that is ever read of a file
    OtherOwner,        // owned by someone who is neither this user nor the file's owner
    OtherGroupOrBits,  // not the file's group or permission bits
};

// A file that is not a whole simulation file, with something under its backup's name beside it:
// the file's own backup, which the user may have restored, or something else, which the user is
// told of and which is left as it is. The file's own backup is held open (with its lock) while
// this lives, so that no save takes it meanwhile; it is let go untouched unless restored.
class LeftoverBackupFound {
public:
    LeftoverBackupFound(HostFiles& host, std::string file, LeftoverBackup backup,
                        std::optional<NotItsBackup> notItsBackup);
    LeftoverBackupFound(LeftoverBackupFound&& other) noexcept;
    LeftoverBackupFound& operator=(LeftoverBackupFound&& other) noexcept;
    ~LeftoverBackupFound();

    // The file, as a save writes it (links followed), and the full name of the backup beside it.
    const std::string& file() const { return file_; }
    const std::string& backup() const { return backup_.name; }
    // Why what lies under the backup's name is not the file's backup; nothing when it is.
    const std::optional<NotItsBackup>& notItsBackup() const { return notItsBackup_; }

    // Saves the backup's content as the file (at most the most that is read of a file), then
    // removes the backup: 0, or the failure code (IoFailure::code) of the host's refusal. Only for
    // the file's own backup, and once. It may run on a thread of its own: it uses nothing but the
    // host's calls and this object.
    std::int32_t restore();

private:
    HostFiles* host_;
    std::string file_;
    LeftoverBackup backup_;
    std::optional<NotItsBackup> notItsBackup_;
};

// Before `name` is read or written: removes its leftover backup when the file is a whole
// simulation file, and gives what lies under the backup's name beside a file that is not whole.
// Nothing when there is nothing to ask or tell: no backup, a save that may still run, a whole file
// (beside which something that is not its backup is left alone without a word), or a name the
// host cannot follow (the channel reports the name itself).
std::optional<LeftoverBackupFound> findLeftoverBackup(HostFiles& host, const std::string& name);

// Why a file under the backup's name is not the backup that a save of its file made, or nothing
// when it is: a save makes the backup a regular file, a whole copy of the file (a simulation file
// is never more than the most that is read of a file), owned by the user who saved or, where that
// user may give it, by the file's owner, with the file's group and permission bits.
std::optional<NotItsBackup> whyNotItsBackup(const BackupFacts& facts);

// Whether `bytes` read as a whole simulation file: 48 numbers by the reading rules, each line
// with its line end, and nothing after the 48th line.
bool isWholeSimulationFile(const std::string& bytes);
