// Save and Load: the 48-line simulation file, each hour's counts in the series' order of lines
// (Cars[h] then People[h]).
#include "core/simulation_files.h"

#include <stdexcept>
#include <utility>

#include "core/day_series.h"
#include "core/failure_codes.h"
#include "core/grid_shape.h"

namespace {

// Hands a file name to the channel. A name the host cannot use is a file error, reported in the
// warning box rather than as a failure; anything else (running out of memory) is a real failure
// and goes on up.
bool NameDataFile(TextFile& file, const std::string& fileName) {
    try {
        file.SetFileName(fileName);
        return true;
    } catch (const std::invalid_argument&) {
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

// The day's error bits become `bits`, which the result reports.
DayFileResult Reported(DayDocument& day, std::int32_t bits) {
    day.errorFlags = bits;
    return {.errorBits = bits};
}

// The steps Load and Save share before the file is touched: the name handed to the channel,
// then the look for a leftover backup. Nothing when the command may go on to the file.
std::optional<DayFileResult> Prepare(HostFiles& host, TextFile& file, const std::string& fileName,
                                     DayDocument& day, LeftoverLook look) {
    if (!NameDataFile(file, fileName)) return Reported(day, kFileError);
    if (look == LeftoverLook::Answered) return std::nullopt;
    std::optional<LeftoverBackupFound> leftover = FindLeftoverBackup(host, fileName);
    if (!leftover) return std::nullopt;
    return DayFileResult{.leftover = std::move(leftover)};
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

DayFileResult LoadDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look) {
    // Pending error bits block the read, so the user sees that report again first.
    if (day.errorFlags != 0) return {.errorBits = day.errorFlags};
    TextFile file(host);
    if (auto stopped = Prepare(host, file, fileName, day, look)) return std::move(*stopped);
    try {
        ReadSimulationFile(file, day.table);
    } catch (const IoFailure& failure) {
        return {.failure = failure};
    }
    // The counts are the file's now, not the ones a check kept in refused cells.
    day.clearRefused();
    return {.done = true};
}

DayFileResult SaveDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look) {
    if (day.errorFlags != 0) return Reported(day, kDataNotSaved);
    TextFile file(host);
    if (auto stopped = Prepare(host, file, fileName, day, look)) return std::move(*stopped);
    try {
        WriteSimulationFile(file, day.table);
    } catch (const IoFailure& failure) {
        return {.failure = failure};
    }
    return {.done = true};
}
