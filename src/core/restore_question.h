// What the data procedures ask and tell about a file that a killed save left unfinished: whether
// it gets back its content from the backup beside it, or that what lies there under the backup's
// name is no backup of it. The main window answers with boxes and runs the restore beside its
// event loop; tests use stand-ins.
#pragma once

#include <functional>
#include <string>

// Why a file under the backup's name is not the backup that a save of the file made: a save
// makes a regular file of the file's size (a simulation file is a few hundred bytes), owned by
// the user who saved or the file's owner, with the file's group and permission bits.
enum class NotItsBackup {
    NoRegularFile,     // a link, a folder, a FIFO or a device
    TooLarge,          // larger than the most that is ever read of a file
    OtherOwner,        // owned by someone who is neither this user nor the file's owner
    OtherGroupOrBits,  // not the file's group or permission bits
};

class RestoreQuestion {
public:
    virtual ~RestoreQuestion() = default;
    // `file` is not a whole simulation file, and `backup` beside it holds what it was before a
    // save into it was interrupted: true when the user wants that content back.
    virtual bool AskRestore(const std::string& file, const std::string& backup) = 0;
    // `file` is not a whole simulation file, and `backup` beside it is not its backup (`why`):
    // it is left as it is.
    virtual void TellNotItsBackup(const std::string& file, const std::string& backup,
                                  NotItsBackup why) = 0;
    // Runs the restore the user asked for and returns what it returns; a window runs it so that
    // it goes on painting meanwhile (a restore copies up to 64 MiB and flushes it to the disk).
    virtual int RunRestore(const std::function<int()>& restore) { return restore(); }
};
