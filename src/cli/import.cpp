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
    std::string Csv;
    std::string Folder;
    bool Force = false;
    char Separator = 0;  // 0: taken from the header
};

class Import {
public:
    Import(ImportRequest request, Streams streams)
        : request_(std::move(request)), streams_(streams), folder_(request_.Folder) {}

    int Run() {
        if (!ReadRows()) return Refused();
        CheckEveryHour();
        if (!failed_) PlanTargets();
        if (!failed_) CheckTargets();
        if (failed_) return Refused();
        return WriteAll();
    }

private:
    int Refused() {
        if (repeatedFaults_ > 0) {
            ReportAbout(streams_.Err, request_.Csv,
                        std::to_string(repeatedFaults_) +
                            (repeatedFaults_ == 1 ? " more line has" : " more lines have") +
                            " a fault said above");
        }
        ReportLine(streams_.Err, "import: nothing was written");
        return kSomethingFailed;
    }

    // A fault of the CSV's line `line`, said as a sentence. A fault in the words of one said
    // before (the same wrong date on every row of a day, or every row of a name that holds an
    // unquoted separator) is counted rather than said again, so that one bad name or value is
    // one line; Refused says how many there were.
    void Fail(std::size_t line, const std::string& why) {
        failed_ = true;
        if (!saidFaults_.insert(std::hash<std::string>()(why)).second) {
            ++repeatedFaults_;
            return;
        }
        const bool ended = !why.empty() && why.back() == '.';
        ReportAbout(streams_.Err, request_.Csv + ":" + std::to_string(line),
                    ended ? why : why + ".");
    }

    // The CSV opened by the command line's rules ("-" is the standard input, a pipe is read as
    // a file, a device refused at once), then read one record at a time.
    bool ReadRows() {
        if (const std::string reason = OpenToRead(host_, request_.Csv, csv_); !reason.empty()) {
            ReportAbout(streams_.Err, request_.Csv, reason);
            return false;
        }
        CsvReader reader(
            [this](char* buffer, std::size_t capacity, std::size_t& got) {
                return host_.Read(csv_, buffer, capacity, got);
            },
            kLongestLine);
        const bool read = ReadRecords(reader);
        host_.Close(csv_);
        csv_ = kNoFile;
        if (reader.SourceError() != 0) {
            ReportAbout(streams_.Err, request_.Csv,
                        ReasonOfFailure(host_, request_.Csv,
                                        CodeForHostError(reader.SourceError(), HostStep::Other)));
            return false;
        }
        if (!reader.Fault().empty()) Fail(reader.FaultLine(), reader.Fault());
        days_.Seal();
        return read && !failed_;
    }

    bool ReadRecords(CsvReader& reader) {
        std::string header;
        std::size_t headerLine = 1;
        if (!reader.FirstLine(header, headerLine)) {
            if (reader.Fault().empty() && reader.SourceError() == 0) Fail(1, "no header row");
            return false;
        }
        CsvColumns columns;
        if (!FindHeaderColumns(header, headerLine, reader, columns)) return false;
        hasDetails_ = columns.HasDetails();
        CsvRecord row;
        while (reader.Next(row)) {
            if (std::string fault = days_.Take(row, columns); !fault.empty()) Fail(row.Line, fault);
        }
        return true;
    }

    // The separator is the one given, or the one that splits the header into the columns
    // import needs (a spreadsheet that writes decimal commas separates by semicolons); without
    // either, the columns that the comma's split lacks are named.
    bool FindHeaderColumns(const std::string& header, std::size_t line, CsvReader& reader,
                           CsvColumns& columns) {
        std::vector<std::string_view> missing;
        for (const char separator : kSeparators) {
            if (request_.Separator != 0 && separator != request_.Separator) continue;
            const std::vector<std::string_view> lacks =
                FindColumns(SplitCsvLine(header, separator), columns);
            if (lacks.empty()) {
                reader.SetSeparator(separator);
                return true;
            }
            if (missing.empty()) missing = lacks;
        }
        for (const std::string_view name : missing) {
            Fail(line, "the header has no column " + std::string(name));
        }
        return false;
    }

    // Only when every row was right: a wrong row's hour would be reported once more.
    void CheckEveryHour() {
        for (const ImportedDay& day : days_.Days()) {
            const std::string missing = ImportedDays::MissingHours(day);
            if (!missing.empty()) Fail(day.FirstLine, InQuotes(day.Name) + " lacks " + missing);
        }
    }

    // Each day's place below DIR, from its name and the folder that all names share.
    std::vector<std::string_view> TargetParts(const ImportedDay& day) const {
        std::vector<std::string_view> parts;
        SplitName(day.Name, parts);
        return PartsBelow(parts, depth_);
    }

    void PlanTargets() {
        CommonFolder common;
        std::vector<std::string_view> parts;
        for (const ImportedDay& day : days_.Days()) {
            if (std::string fault = SplitName(day.Name, parts); !fault.empty()) {
                Fail(day.FirstLine, fault);
            } else {
                common.Add(parts);
            }
        }
        if (failed_) return;
        depth_ = common.Depth();
        const auto& days = days_.Days();
        TargetNames targets([&](std::size_t d) { return JoinedParts(TargetParts(days[d])); });
        std::unordered_set<std::string> folders;
        for (std::size_t d = 0; d < days.size(); ++d) {
            const std::vector<std::string_view> below = TargetParts(days[d]);
            if (below.front() == "/") {
                Fail(days[d].FirstLine,
                     InQuotes(days[d].Name) + " begins at the root, others do not");
                continue;
            }
            const std::string target = JoinedParts(below);
            if (const long long other = targets.Add(target, d); other >= 0) {
                const ImportedDay& first = days[static_cast<std::size_t>(other)];
                Fail(days[d].FirstLine, InQuotes(days[d].Name) + " and " + InQuotes(first.Name) +
                                            " (line " + std::to_string(first.FirstLine) +
                                            ") are both written to " + InQuotes(target));
            }
            for (std::size_t p = 1; p < below.size(); ++p) {
                folders.insert(
                    TargetKey(JoinedParts({below.begin(), below.begin() + static_cast<long>(p)})));
            }
        }
        if (failed_ || folders.empty()) return;
        for (const ImportedDay& day : days) {
            const std::string target = JoinedParts(TargetParts(day));
            if (folders.contains(TargetKey(target))) {
                Fail(day.FirstLine,
                     InQuotes(day.Name) + " is written where other days need a folder");
            }
        }
    }

    void CheckTargets() {
        if (const std::string fault = WrittenNameFault(request_.Folder); !fault.empty()) {
            ReportLine(streams_.Err,
                       "import: " + InQuotes(ShownName(request_.Folder)) + " " + fault);
            failed_ = true;
            return;
        }
        if (const std::string fault = folder_.Open(); !fault.empty()) {
            ReportLine(streams_.Err, "import: " + fault);
            failed_ = true;
            return;
        }
        for (const ImportedDay& day : days_.Days()) {
            std::vector<std::string_view> parts = TargetParts(day);
            // The details file beside the day is written, or an older one removed, as well.
            if (!CheckTarget(day, parts) || !hasDetails_) continue;
            const std::string details = DetailsFileName(std::string(parts.back()));
            parts.back() = details;
            CheckTarget(day, parts);
        }
    }

    // Whether the target of these parts can be written; its fault is said otherwise.
    bool CheckTarget(const ImportedDay& day, const std::vector<std::string_view>& parts) {
        const TargetFault found = folder_.Check(parts, request_.Force);
        if (found.Fault.empty()) return true;
        if (!found.Repeated) Fail(day.FirstLine, found.Fault);
        failed_ = true;
        return false;
    }

    int WriteAll() {
        stop_.WritingBegins();
        TextFile file(folder_.Host());
        const std::size_t total = days_.Days().size();
        std::size_t written = 0;
        for (const ImportedDay& day : days_.Days()) {
            if (stop_.Received() != 0) break;
            const std::vector<std::string_view> parts = TargetParts(day);
            const std::string failure = WriteDay(file, parts, day);
            if (!failure.empty()) {
                ReportAbout(streams_.Err, folder_.Shown(parts), failure);
                Stopped(written, total);
                return kSomethingFailed;
            }
            ++written;
        }
        if (stop_.Received() == 0) return kAllDone;
        Stopped(written, total);
        return 128 + stop_.Received();
    }

    void Stopped(std::size_t written, std::size_t total) {
        ReportLine(streams_.Err, "import: stopped: " + std::to_string(written) + " of " +
                                     std::to_string(total) + " files written");
    }

    // Writes one day as Save writes it; the reason in words when it could not be.
    std::string WriteDay(TextFile& file, const std::vector<std::string_view>& parts,
                         const ImportedDay& day) {
        std::string path;
        if (const int error = folder_.Prepare(parts, path); error != 0) {
            return FailureBoxText(IoFailure::MessageFor(CodeForHostError(error, HostStep::Other)));
        }
        try {
            file.SetFileName(path);
            // As Save meets it, with no one to ask whether to restore an unfinished file: what
            // is found beside one is let go as it is.
            FindLeftoverBackup(folder_.Host(), path);
            WriteSimulationFile(file, day.Table);
            if (!hasDetails_) return {};
            const std::int32_t code = SaveDayDetails(folder_.Host(), path, day.DetailsOf());
            if (code == 0) return {};
            return DetailsFileName(folder_.Shown(parts)) + ": " +
                   FailureBoxText(IoFailure::MessageFor(code));
        } catch (const IoFailure& refused) {
            return FailureBoxText(refused.what());
        } catch (const std::invalid_argument&) {
            return FailureBoxText("File Error");  // a name no host file call takes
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

enum : int { kDelimiterOption = 'd', kForceOption = 'f', kHelpOption = 'h' };

constexpr OptionSpec kOptions[] = {
    {"delimiter", 'd', true, kDelimiterOption},
    {"force", 'f', false, kForceOption},
    {"help", 'h', false, kHelpOption},
};

// The separator --delimiter names: ',', ';' or a tab, each as itself or by its name ("\t" too
// for the tab, as a shell passes it typed).
bool SeparatorOf(const std::string& value, char& separator) {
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

int RunImport(ArgumentList arguments, Streams streams) {
    const ReadCommandLine read = ReadOptions(arguments, kOptions);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "import", read.Fault);
    ImportRequest request;
    for (const GivenOption& option : read.Options) {
        if (option.Id == kHelpOption) {
            streams.Out << CommandUsage("import");
            return kAllDone;
        }
        if (option.Id == kForceOption) request.Force = true;
        if (option.Id == kDelimiterOption && !SeparatorOf(option.Value, request.Separator)) {
            return WrongCommandLine(streams.Err, "import",
                                    "--delimiter takes comma, semicolon or tab, not '" +
                                        PrintableName(option.Value) + "'");
        }
    }
    if (read.Operands.size() != 2) {
        return WrongCommandLine(streams.Err, "import", "a CSV file and a folder are needed");
    }
    request.Csv = read.Operands[0];
    request.Folder = read.Operands[1];
    try {
        return Import(std::move(request), streams).Run();
    } catch (const std::bad_alloc&) {
        ReportLine(streams.Err, "import: out of memory; nothing more was written");
        return kSomethingFailed;
    }
}
