// Everything the program keeps of the day and its run: the day document (texts, counts, error
// bits), the colour slots, the file last loaded or saved with the day's details, and the host's
// file calls. The main window holds one; the window's own parts (the grid, the dialogs, the boxes)
// are not in it: the window asks the user, then hands the core what it needs of this.
#pragma once

#include <string>

#include "core/colour_slots.h"
#include "core/day_details.h"
#include "core/day_document.h"

class HostFiles;

class MainState {
public:
    // The file calls go through `host`: the machine's in the program, a scripted one in tests
    // that inject refusals.
    explicit MainState(HostFiles& host) : host(host) {}
    MainState(const MainState&) = delete;
    MainState& operator=(const MainState&) = delete;

    DayDocument day;

    ColourSlots colours;

    // The full path of the simulation file last loaded or saved, empty before the first; the
    // printed sheet names it.
    std::string simulationFileName;
    // The day's site, count date, direction and notes, which its details file beside it keeps
    // (day_details.h).
    DayDetails details;

    HostFiles& host;
};
