// The boxes about a file left unfinished by an interrupted save: the one that offers it its
// content back from the backup beside it, and the one that says that what lies there under the
// backup's name is not its backup. A restore runs beside the event loop, so that the windows go
// on painting while it copies and flushes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/leftover_backups.h"

class QWidget;

class RestoreBox {
public:
    explicit RestoreBox(QWidget* owner) : owner_(owner) {}
    // Names the file and its backup; "Restore" (Enter) answers true, "Keep as it is" (Escape)
    // false.
    bool askRestore(const std::string& file, const std::string& backup);
    // Names the file and the other file, says why that is not its backup and that it is left as
    // it is; OK closes it.
    void tellNotItsBackup(const std::string& file, const std::string& backup, NotItsBackup why);
    // Runs `restore` on a thread of its own while the event loop goes on (painting and timers;
    // the user's input waits until it is done, under a busy cursor).
    std::int32_t runRestore(const std::function<std::int32_t()>& restore);

private:
    QWidget* owner_;
};
