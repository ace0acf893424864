// Save and Load: the 48-line simulation file, Cars[h] then People[h] for every hour. The core
// reads and writes; the window asks the user first (the file dialogs) and shows what happened
// after (the warning box, the failure box, the question about a leftover backup).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/day_document.h"
#include "core/leftover_backups.h"
#include "core/text_files.h"

class HostFiles;

// Whether a Load or Save looks for the backup a killed save left beside its file: the first time
// it runs; not when it runs again once the user has answered about the one it found.
enum class LeftoverLook { Look, Answered };

// What a Load or Save of the day did.
struct DayFileResult {
    // The file was read into the day's counts, or the day's counts were written into it.
    bool done = false;
    // The report to show (errorReportText), 0 for none: error bits still pending, which block a
    // Load; kFileError for a name the host cannot use; kDataNotSaved for a Save the check refused.
    // They are the day's error bits too.
    std::int32_t errorBits = 0;
    // The file failure that ended the command, which the failure box shows. The day's counts are
    // as they were.
    std::optional<IoFailure> failure{};
    // Found beside the file before it was touched, which is not whole: nothing was read or
    // written. The command runs again with LeftoverLook::Answered once the user has answered.
    std::optional<LeftoverBackupFound> leftover{};
};

// Load of the file `fileName` into the day's counts, unless error bits are pending (the user sees
// that report again first). The counts are the file's, and no cell is marked refused any more;
// the texts are the caller's to rewrite (showTable) once any report is shown. A Load that fails
// part-way leaves the counts as they were.
DayFileResult loadDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look = LeftoverLook::Look);
// Save of the day's counts into the file `fileName`, once the grid check has run (readGrid): when
// it left error bits, nothing is written and the bits become kDataNotSaved.
DayFileResult saveDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look = LeftoverLook::Look);

// The 48 counts of the file the channel was last named for (setFileName), by the reading rules:
// each line's first number, the rest of the line discarded. Throws IoFailure for a file that
// cannot be read; `table` is then as it was.
void readSimulationFile(TextFile& file, HourTable& table);
// Writes the 48 counts into the file the channel was last named for, exactly as Save does,
// replacing it only once every line is written. Throws IoFailure when it cannot.
void writeSimulationFile(TextFile& file, const HourTable& table);
