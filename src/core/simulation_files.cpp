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
bool nameDataFile(TextFile& file, const std::string& fileName) {
    try {
        file.setFileName(fileName);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::int32_t readLine(TextFile& file) {
    const std::int32_t value = file.readNumber();
    file.skipRestOfLine();
    file.checkFailure();
    return value;
}

void writeLine(TextFile& file, std::int32_t value) {
    file.writeNumber(value);
    file.writeLineEnd();
    file.checkFailure();
}

// The day's error bits become `bits`, which the result reports.
DayFileResult reported(DayDocument& day, std::int32_t bits) {
    day.errorFlags = bits;
    return {.errorBits = bits};
}

// The steps Load and Save share before the file is touched: the name handed to the channel,
// then the look for a leftover backup. Nothing when the command may go on to the file.
std::optional<DayFileResult> prepare(HostFiles& host, TextFile& file, const std::string& fileName,
                                     DayDocument& day, LeftoverLook look) {
    if (!nameDataFile(file, fileName)) return reported(day, kFileError);
    if (look == LeftoverLook::Answered) return std::nullopt;
    std::optional<LeftoverBackupFound> leftover = findLeftoverBackup(host, fileName);
    if (!leftover) return std::nullopt;
    return DayFileResult{.leftover = std::move(leftover)};
}

}  // namespace

// Reads into a scratch table first: a Load that fails part-way leaves the counts untouched.
void readSimulationFile(TextFile& file, HourTable& table) {
    file.openForReading();
    file.checkFailure();
    HourTable loaded;
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) loaded[h].*series.count = readLine(file);
    }
    file.closeFile();
    file.checkFailure();
    table = loaded;
}

void writeSimulationFile(TextFile& file, const HourTable& table) {
    file.createForWriting();
    file.checkFailure();
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) writeLine(file, table[h].*series.count);
    }
    file.closeFile();
    file.checkFailure();
}

DayFileResult loadDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look) {
    // Pending error bits block the read, so the user sees that report again first.
    if (day.errorFlags != 0) return {.errorBits = day.errorFlags};
    TextFile file(host);
    if (auto stopped = prepare(host, file, fileName, day, look)) return std::move(*stopped);
    try {
        readSimulationFile(file, day.table);
    } catch (const IoFailure& failure) {
        return {.failure = failure};
    }
    // The counts are the file's now, not the ones a check kept in refused cells.
    day.clearRefused();
    return {.done = true};
}

DayFileResult saveDay(HostFiles& host, const std::string& fileName, DayDocument& day,
                      LeftoverLook look) {
    if (day.errorFlags != 0) return reported(day, kDataNotSaved);
    TextFile file(host);
    if (auto stopped = prepare(host, file, fileName, day, look)) return std::move(*stopped);
    try {
        writeSimulationFile(file, day.table);
    } catch (const IoFailure& failure) {
        return {.failure = failure};
    }
    return {.done = true};
}
