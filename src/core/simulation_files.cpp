// Save and Load: the 48-line simulation file, each hour's counts in the series' order of lines
// (Cars[h] then People[h]).
#include "core/simulation_files.h"

#include <stdexcept>

#include "core/counts_table.h"
#include "core/day_series.h"
#include "core/error_report.h"
#include "core/grid_check.h"
#include "core/grid_shape.h"
#include "core/leftover_backups.h"
#include "core/main_state.h"

namespace {

// Hands a file name to the channel. A name the host cannot use is a file error,
// reported in the warning box rather than as a failure; anything else (running out of memory)
// is a real failure and goes on up.
bool NameDataFile(MainState& state, const std::string& fileName) {
    try {
        state.DataFile.SetFileName(fileName);
        return true;
    } catch (const std::invalid_argument&) {
        state.ErrorFlags = kFileError;
        return false;
    }
}

std::int32_t ReadLine(TextFile& file) {
    const std::int32_t value = file.ReadNumber();
    file.SkipRestOfLine();
    file.CheckFailure();
    return value;
}

void WriteLine(TextFile& file, std::int32_t value) {
    file.WriteNumber(value);
    file.WriteLineEnd();
    file.CheckFailure();
}

}  // namespace

// Reads into a scratch table first: a Load that fails part-way leaves the counts untouched.
void ReadSimulationFile(TextFile& file, HourTable& table) {
    file.OpenForReading();
    file.CheckFailure();
    HourTable loaded;
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) loaded[h].*series.count = ReadLine(file);
    }
    file.CloseFile();
    file.CheckFailure();
    table = loaded;
}

void WriteSimulationFile(TextFile& file, const HourTable& table) {
    file.CreateForWriting();
    file.CheckFailure();
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) WriteLine(file, table[h].*series.count);
    }
    file.CloseFile();
    file.CheckFailure();
}

bool LoadData(MainState& state) {
    if (state.OpenDialog1->Execute()) return LoadDataFrom(state, state.OpenDialog1->FileName());
    if (state.ErrorFlags != 0) ShowErrors(state, state.ErrorFlags);
    return false;
}

bool LoadDataFrom(MainState& state, const std::string& fileName) {
    bool read = false;
    // Pending error bits block the read, so the user sees that report again first.
    if (state.ErrorFlags == 0 && NameDataFile(state, fileName)) {
        MeetLeftoverBackup(state.Host, fileName, state.RestoreBox);
        ReadSimulationFile(state.DataFile, state.Table);
        // The counts are the file's now, not the ones a check kept in refused cells.
        state.Day.clearRefused();
        state.SimulationFileName = fileName;
        read = true;
    }
    if (state.ErrorFlags != 0) ShowErrors(state, state.ErrorFlags);
    return read;
}

bool SaveData(MainState& state) {
    bool written = false;
    FillBlankCells(state);
    if (state.SaveDialog1->Execute()) {
        ReadGrid(state);
        if (state.ErrorFlags != 0) {
            state.ErrorFlags = kDataNotSaved;
        } else if (NameDataFile(state, state.SaveDialog1->FileName())) {
            MeetLeftoverBackup(state.Host, state.SaveDialog1->FileName(), state.RestoreBox);
            WriteSimulationFile(state.DataFile, state.Table);
            state.SimulationFileName = state.SaveDialog1->FileName();
            written = true;
        }
    }
    if (state.ErrorFlags != 0) ShowErrors(state, state.ErrorFlags);
    return written;
}
