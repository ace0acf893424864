// Everything the program keeps: the hourly counts, the error report state, the colour slots and
// the text-file channel, plus the window parts the data procedures talk to. The main window
// holds one and sets its parts into it; tests build one around window-free stand-ins. Every data
// procedure is handed this object, so a count can be followed from the grid to the file through
// parameters alone.
#pragma once

#include <cstdint>
#include <string>

#include "core/grid_shape.h"
#include "core/one_based.h"
#include "core/seams.h"
#include "core/text_files.h"

class HostFiles;
class RestoreQuestion;

struct HourEntry {
    std::int32_t People = 0;
    std::int32_t Cars = 0;
};

// The hourly counts table, indexed by hour.
using HourTable = OneBased<HourEntry, kHours>;

// The colour slots: 1 the grid, 2 cars, 3 people; 4 and 5 are only copied along.
inline constexpr int kColourSlots = 5;
using ColourSlots = OneBased<TColor, kColourSlots>;

// Views one field of every hour entry, so that Cars[h] and People[h] read as arrays.
class HourCounts {
public:
    HourCounts(HourTable& table, std::int32_t HourEntry::*field) : table_(table), field_(field) {}
    std::int32_t& operator[](int hour) const { return table_[hour].*field_; }

private:
    HourTable& table_;
    std::int32_t HourEntry::*field_;
};

class TMainState {
public:
    // The text-file channel makes its file calls through `host`: the machine's in the program,
    // a scripted one in tests that inject refusals.
    explicit TMainState(HostFiles& host) : Host(host), DataFile(host) {}
    TMainState(const TMainState&) = delete;
    TMainState& operator=(const TMainState&) = delete;

    // The window parts, set by whoever builds the window before any procedure runs.
    CellGrid* StringGrid1 = nullptr;
    FileNameDialog* OpenDialog1 = nullptr;
    FileNameDialog* SaveDialog1 = nullptr;
    WarningDialog* WarningBox = nullptr;
    // Asked whether a file that a killed save left unfinished gets its backup's content back.
    RestoreQuestion* RestoreBox = nullptr;

    HourTable Table;
    HourCounts Cars{Table, &HourEntry::Cars};
    HourCounts People{Table, &HourEntry::People};

    OneBased<std::string, 99> ErrorMessages;
    std::int32_t ErrorFlags = 0;

    ColourSlots Colours;

    // The full path of the simulation file last loaded or saved, empty before the first; the
    // printed sheet names it.
    std::string SimulationFileName;

    // The host's file calls, which DataFile makes too.
    HostFiles& Host;
    TextFile DataFile;
};
