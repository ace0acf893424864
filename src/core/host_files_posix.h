// The POSIX host as tests build it: with named replacements only, a lock wait of their choosing,
// and a watch on the steps of an in-place save, at which a test may stop the process or refuse
// the step.
#pragma once

#include <chrono>
#include <memory>

#include "core/host_files.h"

// The inner steps of a save that writes its target in place, in their order.
enum class SaveStep {
    OpenInPlace,    // the target is about to be opened for writing in place
    LockBusy,       // another process holds the target's lock: this save waits for it
    BackupWritten,  // the backup is whole and on the disk, but not named yet
    BackupNamed,    // the backup has its name beside the target, which is still untouched
    TargetWritten,  // the new content is on the disk; the backup is about to be removed
};

class SaveStepWatch {
public:
    virtual ~SaveStepWatch() = default;
    // Called as a save reaches `step`: 0 lets it go on, a host error number refuses the step,
    // and the save fails with it as a refusal of the host's would.
    virtual int reached(SaveStep step) = 0;
};

struct PosixHostOptions {
    // Unnamed replacements where the file system has them; named ones otherwise.
    bool unnamedReplacements = true;
    // How long an in-place save waits for another process to let the target's lock go: another
    // save's in-place write takes milliseconds, so this is a generous bound for it, and short
    // enough to tell the user soon that some other program keeps the file.
    std::chrono::milliseconds lockWait{2000};
    SaveStepWatch* watch = nullptr;
};

std::unique_ptr<HostFiles> makePosixHostFiles(const PosixHostOptions& options);
