#include "cli/sqlite_export.h"

#include <memory>
#include <ostream>

#include "cli/command_line_files.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/written_names.h"
#include "core/day_database.h"
#include "core/day_details.h"
#include "core/failure_codes.h"

namespace {

constexpr const char* kNothingWritten = "; nothing of this run was written";

// Why the database cannot be opened, in the words the other commands use for a name where they
// can: "is a folder", `the folder "out" does not exist`; else SQLite's own.
std::string OpeningFault(HostFiles& host, const std::string& path, const std::string& fault) {
    FileKind kind = FileKind::Regular;
    if (host.Inspect(path, kind) == 0 && kind != FileKind::Regular) {
        return ReasonOfFailure(host, path, kAccessDenied);
    }
    if (!host.HoldingFolderExists(path)) return ReasonOfFailure(host, path, kInvalidFilename);
    return fault;
}

}  // namespace

int ExportIntoDatabase(const DayNames& names, const std::string& path, Streams streams) {
    if (const std::string fault = WrittenNameFault(path); !fault.empty()) {
        ReportAbout(streams.Err, path, fault);
        return kSomethingFailed;
    }
    CommandLineFiles host;
    std::string fault;
    const std::unique_ptr<DayDatabase> database = DayDatabase::Open(host, path, fault);
    if (!database) {
        ReportAbout(streams.Err, path, OpeningFault(host, path, fault));
        return kSomethingFailed;
    }
    DayReader reader;
    HourTable table;
    DetailsReading details;
    int result = kAllDone;
    bool written = true;
    const bool listed = ForEachDay(names, reader.Host(), streams.Err, [&](const std::string& name) {
        if (!written) return;
        if (!reader.Read(name, table, streams.Err)) {
            result = kSomethingFailed;
            return;
        }
        if (!reader.ReadDetails(name, details, streams.Err)) result = kSomethingFailed;
        written = database->Put(name, DetailsAsLoaded(details, name), table, fault);
    });
    if (!written || !database->Commit(fault)) {
        ReportAbout(streams.Err, path, fault + kNothingWritten);
        return kSomethingFailed;
    }
    return listed ? result : kSomethingFailed;
}
