// Reading the days a command line names, by the rules Load reads them with, and the reasons a
// name could not be read, in words that fit it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "cli/command_line_files.h"
#include "core/day_details.h"
#include "core/hour_table.h"
#include "core/text_files.h"

// Why `name` could not be opened or read, given the failure code the channel reported: "is a
// folder", "is a device", `the folder "out" does not exist`, or Load's own text ("File not
// found.", "Invalid numeric input.").
std::string reasonOfFailure(HostFiles& host, const std::string& name, std::int32_t code);

// Opens `name` through `host` (the command line's files) to read it to its end, as a list or a
// CSV is read: a file, a pipe or the standard input. The reason in words when it cannot be (a
// folder, a device, a missing file), with `file` kNoFile; empty when it is open.
std::string openToRead(HostFiles& host, const std::string& name, FileHandle& file);

class DayReader {
public:
    DayReader() = default;
    DayReader(const DayReader&) = delete;
    DayReader& operator=(const DayReader&) = delete;

    // Reads the day `name` into `table`; false, with one line on `errors` naming the day and the
    // reason, when it cannot be read.
    bool read(const std::string& name, HourTable& table, std::ostream& errors);

    // The details file beside the day `name`, read as the window reads it: a regular file only,
    // for no one names it on the command line (a FIFO of that name waits for no writer here).
    // None for the standard input. A faulty file is reported on `errors` ("day.Sim.json: the
    // day's details are not used: it is not JSON ..."), its details are left empty, and the
    // result is false.
    bool readDetails(const std::string& name, DetailsReading& reading, std::ostream& errors);

    HostFiles& host() { return host_; }

private:
    CommandLineFiles host_;
    TextFile file_{host_};
};
