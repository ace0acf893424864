// import [OPTION]... CSV DIR: the reverse of export. Every row is checked before anything is
// written: each day's 24 hours, once each, with whole 32-bit counts; every target's name, which
// must stay below DIR and fit its file system; and every target's place, where no link, no
// folder and no existing file without --force may stand. Only then are the files written, each
// through the channel Save writes with, so each holds exactly the bytes Save would write.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/command_line_files.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_reading.h"
#include "cli/import_targets.h"
#include "cli/imported_days.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/stop_signals.h"
#include "cli/target_folder.h"
#include "cli/usage.h"
#include "cli/written_names.h"
#include "core/day_details.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/leftover_backups.h"
#include "core/simulation_files.h"
#include "core/text_files.h"

namespace {

// No line of an exported CSV is near this long; a longer one is some other file.
constexpr std::size_t kLongestLine = 64 * 1024;

constexpr char kSeparators[] = {',', ';', '\t'};

struct ImportRequest {
    std::string csv;
    std::string folder;
    bool force = false;
    char separator = 0;  // 0: taken from the header
};

class Import {
public:
    Import(ImportRequest request, Streams streams)
        : request_(std::move(request)), streams_(streams), folder_(request_.folder) {}

    int run() {
        if (!readRows()) return refused();
        checkEveryHour();
        if (!failed_) planTargets();
        if (!failed_) checkTargets();
        if (failed_) return refused();
        return writeAll();
    }

private:
    int refused() {
        if (repeatedFaults_ > 0) {
            reportAbout(streams_.err, request_.csv,
                        std::to_string(repeatedFaults_) +
                            (repeatedFaults_ == 1 ? " more line has" : " more lines have") +
                            " a fault said above");
        }
        reportLine(streams_.err, "import: nothing was written");
        return kSomethingFailed;
    }

    // A fault of the CSV's line `line`, said as a sentence. A fault in the words of one said
    // before (the same wrong date on every row of a day, or every row of a name that holds an
    // unquoted separator) is counted rather than said again, so that one bad name or value is
    // one line; Refused says how many there were.
    void fail(std::size_t line, const std::string& why) {
        failed_ = true;
        if (!saidFaults_.insert(std::hash<std::string>()(why)).second) {
            ++repeatedFaults_;
            return;
        }
        const bool ended = !why.empty() && why.back() == '.';
        reportAbout(streams_.err, request_.csv + ":" + std::to_string(line),
                    ended ? why : why + ".");
    }

    // The CSV opened by the command line's rules ("-" is the standard input, a pipe is read as
    // a file, a device refused at once), then read one record at a time.
    bool readRows() {
        if (const std::string reason = openToRead(host_, request_.csv, csv_); !reason.empty()) {
            reportAbout(streams_.err, request_.csv, reason);
            return false;
        }
        CsvReader reader(
            [this](char* buffer, std::size_t capacity, std::size_t& got) {
                return host_.read(csv_, buffer, capacity, got);
            },
            kLongestLine);
        const bool read = readRecords(reader);
        host_.close(csv_);
        csv_ = kNoFile;
        if (reader.sourceError() != 0) {
            reportAbout(streams_.err, request_.csv,
                        reasonOfFailure(host_, request_.csv,
                                        codeForHostError(reader.sourceError(), HostStep::Other)));
            return false;
        }
        if (!reader.fault().empty()) fail(reader.faultLine(), reader.fault());
        days_.seal();
        return read && !failed_;
    }

    bool readRecords(CsvReader& reader) {
        std::string header;
        std::size_t headerLine = 1;
        if (!reader.firstLine(header, headerLine)) {
            if (reader.fault().empty() && reader.sourceError() == 0) fail(1, "no header row");
            return false;
        }
        CsvColumns columns;
        if (!findHeaderColumns(header, headerLine, reader, columns)) return false;
        hasDetails_ = columns.hasDetails();
        CsvRecord row;
        while (reader.next(row)) {
            if (std::string fault = days_.take(row, columns); !fault.empty()) fail(row.line, fault);
        }
        return true;
    }

    // The separator is the one given, or the one that splits the header into the columns
    // import needs (a spreadsheet that writes decimal commas separates by semicolons); without
    // either, the columns that the comma's split lacks are named.
    bool findHeaderColumns(const std::string& header, std::size_t line, CsvReader& reader,
                           CsvColumns& columns) {
        std::vector<std::string_view> missing;
        for (const char separator : kSeparators) {
            if (request_.separator != 0 && separator != request_.separator) continue;
            const std::vector<std::string_view> lacks =
                findColumns(splitCsvLine(header, separator), columns);
            if (lacks.empty()) {
                reader.setSeparator(separator);
                return true;
            }
            if (missing.empty()) missing = lacks;
        }
        for (const std::string_view name : missing) {
            fail(line, "the header has no column " + std::string(name));
        }
        return false;
    }

    // Only when every row was right: a wrong row's hour would be reported once more.
    void checkEveryHour() {
        for (const ImportedDay& day : days_.days()) {
            const std::string missing = ImportedDays::missingHours(day);
            if (!missing.empty()) fail(day.firstLine, inQuotes(day.name) + " lacks " + missing);
        }
    }

    // Each day's place below DIR, from its name and the folder that all names share.
    std::vector<std::string_view> targetParts(const ImportedDay& day) const {
        std::vector<std::string_view> parts;
        splitName(day.name, parts);
        return partsBelow(parts, depth_);
    }

    void planTargets() {
        CommonFolder common;
        std::vector<std::string_view> parts;
        for (const ImportedDay& day : days_.days()) {
            if (std::string fault = splitName(day.name, parts); !fault.empty()) {
                fail(day.firstLine, fault);
            } else {
                common.add(parts);
            }
        }
        if (failed_) return;
        depth_ = common.depth();
        const auto& days = days_.days();
        TargetNames targets([&](std::size_t d) { return joinedParts(targetParts(days[d])); });
        std::unordered_set<std::string> folders;
        for (std::size_t d = 0; d < days.size(); ++d) {
            const std::vector<std::string_view> below = targetParts(days[d]);
            if (below.front() == "/") {
                fail(days[d].firstLine,
                     inQuotes(days[d].name) + " begins at the root, others do not");
                continue;
            }
            const std::string target = joinedParts(below);
            if (const long long other = targets.add(target, d); other >= 0) {
                const ImportedDay& first = days[static_cast<std::size_t>(other)];
                fail(days[d].firstLine, inQuotes(days[d].name) + " and " + inQuotes(first.name) +
                                            " (line " + std::to_string(first.firstLine) +
                                            ") are both written to " + inQuotes(target));
            }
            for (std::size_t p = 1; p < below.size(); ++p) {
                folders.insert(
                    targetKey(joinedParts({below.begin(), below.begin() + static_cast<long>(p)})));
            }
        }
        if (failed_ || folders.empty()) return;
        for (const ImportedDay& day : days) {
            const std::string target = joinedParts(targetParts(day));
            if (folders.contains(targetKey(target))) {
                fail(day.firstLine,
                     inQuotes(day.name) + " is written where other days need a folder");
            }
        }
    }

    void checkTargets() {
        if (const std::string fault = writtenNameFault(request_.folder); !fault.empty()) {
            reportLine(streams_.err,
                       "import: " + inQuotes(shownName(request_.folder)) + " " + fault);
            failed_ = true;
            return;
        }
        if (const std::string fault = folder_.open(); !fault.empty()) {
            reportLine(streams_.err, "import: " + fault);
            failed_ = true;
            return;
        }
        for (const ImportedDay& day : days_.days()) {
            std::vector<std::string_view> parts = targetParts(day);
            // The details file beside the day is written, or an older one removed, as well.
            if (!checkTarget(day, parts) || !hasDetails_) continue;
            const std::string details = detailsFileName(std::string(parts.back()));
            parts.back() = details;
            checkTarget(day, parts);
        }
    }

    // Whether the target of these parts can be written; its fault is said otherwise.
    bool checkTarget(const ImportedDay& day, const std::vector<std::string_view>& parts) {
        const TargetFault found = folder_.check(parts, request_.force);
        if (found.fault.empty()) return true;
        if (!found.repeated) fail(day.firstLine, found.fault);
        failed_ = true;
        return false;
    }

    int writeAll() {
        stop_.writingBegins();
        TextFile file(folder_.host());
        const std::size_t total = days_.days().size();
        std::size_t written = 0;
        for (const ImportedDay& day : days_.days()) {
            if (stop_.receivedSignal() != 0) break;
            const std::vector<std::string_view> parts = targetParts(day);
            const std::string failure = writeDay(file, parts, day);
            if (!failure.empty()) {
                reportAbout(streams_.err, folder_.shown(parts), failure);
                stopped(written, total);
                return kSomethingFailed;
            }
            ++written;
        }
        if (stop_.receivedSignal() == 0) return kAllDone;
        stopped(written, total);
        return 128 + stop_.receivedSignal();
    }

    void stopped(std::size_t written, std::size_t total) {
        reportLine(streams_.err, "import: stopped: " + std::to_string(written) + " of " +
                                     std::to_string(total) + " files written");
    }

    // Writes one day as Save writes it; the reason in words when it could not be.
    std::string writeDay(TextFile& file, const std::vector<std::string_view>& parts,
                         const ImportedDay& day) {
        std::string path;
        if (const int error = folder_.prepare(parts, path); error != 0) {
            return failureBoxText(IoFailure::messageFor(codeForHostError(error, HostStep::Other)));
        }
        try {
            file.setFileName(path);
            // As Save meets it, with no one to ask whether to restore an unfinished file: what
            // is found beside one is let go as it is.
            findLeftoverBackup(folder_.host(), path);
            writeSimulationFile(file, day.table);
            if (!hasDetails_) return {};
            const std::int32_t code = saveDayDetails(folder_.host(), path, day.detailsOf());
            if (code == 0) return {};
            return detailsFileName(folder_.shown(parts)) + ": " +
                   failureBoxText(IoFailure::messageFor(code));
        } catch (const IoFailure& refused) {
            return failureBoxText(refused.what());
        } catch (const std::invalid_argument&) {
            return failureBoxText("File Error");  // a name no host file call takes
        }
    }

    ImportRequest request_;
    Streams streams_;
    StopSignals stop_;
    CommandLineFiles host_;
    FileHandle csv_ = kNoFile;
    ImportedDays days_;
    bool hasDetails_ = false;
    std::size_t depth_ = 0;
    TargetFolder folder_;
    bool failed_ = false;
    // The faults said, by a hash of their words, and how many more were not said again.
    std::unordered_set<std::uint64_t> saidFaults_;
    std::size_t repeatedFaults_ = 0;
};

enum : int { KDelimiterOption = 'd', KForceOption = 'f', KHelpOption = 'h' };

constexpr OptionSpec kOptions[] = {
    {"delimiter", 'd', true, KDelimiterOption},
    {"force", 'f', false, KForceOption},
    {"help", 'h', false, KHelpOption},
};

// The separator --delimiter names: ',', ';' or a tab, each as itself or by its name ("\t" too
// for the tab, as a shell passes it typed).
bool separatorOf(const std::string& value, char& separator) {
    if (value == "," || value == "comma") {
        separator = ',';
    } else if (value == ";" || value == "semicolon") {
        separator = ';';
    } else if (value == "\t" || value == "\\t" || value == "tab") {
        separator = '\t';
    } else {
        return false;
    }
    return true;
}

}  // namespace

int runImport(ArgumentList arguments, Streams streams) {
    const ReadCommandLine read = readOptions(arguments, kOptions);
    if (!read.fault.empty()) return wrongCommandLine(streams.err, "import", read.fault);
    ImportRequest request;
    for (const GivenOption& option : read.options) {
        if (option.id == KHelpOption) {
            streams.out << commandUsage("import");
            return kAllDone;
        }
        if (option.id == KForceOption) request.force = true;
        if (option.id == KDelimiterOption && !separatorOf(option.value, request.separator)) {
            return wrongCommandLine(streams.err, "import",
                                    "--delimiter takes comma, semicolon or tab, not '" +
                                        printableName(option.value) + "'");
        }
    }
    if (read.operands.size() != 2) {
        return wrongCommandLine(streams.err, "import", "a CSV file and a folder are needed");
    }
    request.csv = read.operands[0];
    request.folder = read.operands[1];
    try {
        return Import(std::move(request), streams).run();
    } catch (const std::bad_alloc&) {
        reportLine(streams.err, "import: out of memory; nothing more was written");
        return kSomethingFailed;
    }
}
