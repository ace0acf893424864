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
std::string openingFault(HostFiles& host, const std::string& path, const std::string& fault) {
    FileKind kind = FileKind::Regular;
    if (host.inspect(path, kind) == 0 && kind != FileKind::Regular) {
        return reasonOfFailure(host, path, kAccessDenied);
    }
    if (!host.holdingFolderExists(path)) return reasonOfFailure(host, path, kInvalidFilename);
    return fault;
}

}  // namespace

int exportIntoDatabase(const DayNames& names, const std::string& path, Streams streams) {
    if (const std::string fault = writtenNameFault(path); !fault.empty()) {
        reportAbout(streams.err, path, fault);
        return kSomethingFailed;
    }
    CommandLineFiles host;
    std::string fault;
    const std::unique_ptr<DayDatabase> database = DayDatabase::open(host, path, fault);
    if (!database) {
        reportAbout(streams.err, path, openingFault(host, path, fault));
        return kSomethingFailed;
    }
    DayReader reader;
    HourTable table;
    DetailsReading details;
    int result = kAllDone;
    bool written = true;
    const bool listed = forEachDay(names, reader.host(), streams.err, [&](const std::string& name) {
        if (!written) return;
        if (!reader.read(name, table, streams.err)) {
            result = kSomethingFailed;
            return;
        }
        if (!reader.readDetails(name, details, streams.err)) result = kSomethingFailed;
        written = database->put(name, detailsAsLoaded(details, name), table, fault);
    });
    if (!written || !database->commit(fault)) {
        reportAbout(streams.err, path, fault + kNothingWritten);
        return kSomethingFailed;
    }
    return listed ? result : kSomethingFailed;
}
