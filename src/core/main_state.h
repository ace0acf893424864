// Everything the program keeps: the day document (texts, counts, error bits), the colour slots
// and the text-file channel, plus the window parts the data procedures talk to. The main window
// holds one and sets its parts into it; tests build one around window-free stand-ins. Every data
// procedure is handed this object, so a count can be followed from the grid to the file through
// parameters alone.
#pragma once

#include <cstdint>
#include <string>

#include "core/day_details.h"
#include "core/day_document.h"
#include "core/day_series.h"
#include "core/grid_shape.h"
#include "core/hour_table.h"
#include "core/one_based.h"
#include "core/seams.h"
#include "core/text_files.h"

class HostFiles;
class RestoreQuestion;

// The colour slots: 1 the grid, 2 cars, 3 people (ColourSlot names them); 4 and 5 are only
// copied along.
inline constexpr int kColourSlots = 5;

class ColourSlots : public OneBased<ColourCode, kColourSlots> {
public:
    using OneBased::operator[];
    ColourCode& operator[](ColourSlot slot) { return (*this)[static_cast<int>(slot)]; }
    const ColourCode& operator[](ColourSlot slot) const { return (*this)[static_cast<int>(slot)]; }
};

class MainState {
public:
    // The text-file channel makes its file calls through `host`: the machine's in the program,
    // a scripted one in tests that inject refusals.
    explicit MainState(HostFiles& host) : Host(host), DataFile(host) {}
    MainState(const MainState&) = delete;
    MainState& operator=(const MainState&) = delete;

    // The window parts, set by whoever builds the window before any procedure runs.
    GridColour* StringGrid1 = nullptr;
    FileNameDialog* OpenDialog1 = nullptr;
    FileNameDialog* SaveDialog1 = nullptr;
    WarningDialog* WarningBox = nullptr;
    // Asked whether a file that a killed save left unfinished gets its backup's content back.
    RestoreQuestion* RestoreBox = nullptr;

    // The day. The names below are the data procedures' for its parts.
    DayDocument Day;
    HourTable& Table = Day.table;
    HourCounts Cars{Day.table, &HourEntry::Cars};
    HourCounts People{Day.table, &HourEntry::People};
    std::int32_t& ErrorFlags = Day.errorFlags;

    ColourSlots Colours;

    // The full path of the simulation file last loaded or saved, empty before the first; the
    // printed sheet names it.
    std::string SimulationFileName;
    // The day's site, count date, direction and notes, which its details file beside it keeps
    // (day_details.h).
    DayDetails Details;

    // The host's file calls, which DataFile makes too.
    HostFiles& Host;
    TextFile DataFile;
};
