// import CSV DIR [--force]: the reverse of export. Every row is checked before anything is
// written: each file's 24 hours, once each, with whole 32-bit counts, under a name that stays
// inside DIR, and no existing file unless --force. Only then are the files written, each through
// the channel Save writes with, so each holds exactly the bytes Save would write.
#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#ifdef _WIN32
#include <filesystem>
#endif

#include "cli/commands.h"
#include "cli/csv.h"
#include "core/day_series.h"
#include "core/failure_codes.h"
#include "core/failure_text.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/leftover_backups.h"
#include "core/simulation_files.h"
#include "core/text_files.h"

namespace {

struct ImportedDay {
    std::string Value;  // the file as the CSV names it
    std::string Target;
    std::size_t FirstLine = 0;
    HourTable Table;
    std::bitset<kHours + 1> Seen;
};

// Where the header has each column, and how many it has.
struct Columns {
    std::size_t File = 0, Hour = 0;
    std::array<std::size_t, kSeriesCount> Series{};  // in the order of kDaySeries
    std::size_t Count = 0;
};

// The CSV file opened for reading, by its name in UTF-8 on Windows (whose names are wide).
std::FILE* OpenCsv(const std::string& name) {
#ifdef _WIN32
    return ::_wfopen(std::filesystem::path(std::u8string(name.begin(), name.end())).c_str(), L"rb");
#else
    return std::fopen(name.c_str(), "rb");
#endif
}

// A decimal whole number in 32 bits, with an optional "-": the counts export writes.
bool ReadWholeNumber(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const char* digits = text.data() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits == end) return false;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The file's own name, without any folder: what follows the last "/" or "\" (a CSV made on
// Windows names its files with "\"). Empty when nothing follows.
std::string NameOf(const std::string& value) {
    const std::size_t slash = value.find_last_of("/\\");
    return slash == std::string::npos ? value : value.substr(slash + 1);
}

// A name that would not make a file of its own inside DIR.
bool IsRefusedName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return true;
#ifdef _WIN32
    // "C:day.Sim" is a file on drive C:, "day.Sim:x" a hidden stream of day.Sim.
    if (name.find(':') != std::string::npos) return true;
#endif
    return false;
}

// Two names that would be the same file: on Windows, whose names ignore case, any case.
std::string NameKey(std::string name) {
#ifdef _WIN32
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
#endif
    return name;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string JoinPath(const std::string& folder, const std::string& name) {
    const bool ends = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return ends ? folder + name : folder + "/" + name;
}

class Import {
public:
    Import(std::string csv, std::string folder, bool force, Streams streams)
        : csv_(std::move(csv)), folder_(std::move(folder)), force_(force), streams_(streams) {}

    int Run() {
        std::string text;
        if (!ReadText(text)) return kSomethingFailed;
        const CsvReading reading = ReadCsv(text);
        if (reading.Records.empty() && reading.Error.empty()) {
            Fail(1, "no header row");
            return kSomethingFailed;
        }
        Columns columns;
        if (!reading.Records.empty() && FindColumns(reading.Records.front(), columns)) {
            for (std::size_t r = 1; r < reading.Records.size(); ++r) {
                TakeRow(reading.Records[r], columns);
            }
        }
        if (!reading.Error.empty()) Fail(reading.ErrorLine, reading.Error);
        CheckEveryHour();
        CheckTargets();
        if (failed_) {
            streams_.Err << "traffic-counts-cli import: nothing was written.\n";
            return kSomethingFailed;
        }
        return WriteAll();
    }

private:
    // Any file a name opens, a pipe included (`import <(...) DIR`); a refusal in Load's words.
    bool ReadText(std::string& text) {
        std::FILE* in = OpenCsv(csv_);
        if (in) {
            char block[65536];
            std::size_t got = 0;
            while ((got = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, got);
        }
#ifdef _WIN32
        const int error = _doserrno;  // Windows' own number, as the host file calls give it
#else
        const int error = errno;
#endif
        const bool read = in && !std::ferror(in);
        if (in) std::fclose(in);
        if (!read) {
            const std::int32_t code = CodeForHostError(error, HostStep::OpenExistingInFolder);
            streams_.Err << csv_ << ": " << FailureBoxText(IoFailure::MessageFor(code)) << '\n';
        }
        return read;
    }

    void Fail(std::size_t line, const std::string& why) {
        streams_.Err << csv_ << ':' << line << ": " << why << ".\n";
        failed_ = true;
    }

    bool FindColumns(const CsvRecord& header, Columns& columns) {
        std::vector<std::pair<std::string_view, std::size_t*>> wanted = {
            {"file", &columns.File}, {"hour", &columns.Hour}};
        for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
            wanted.emplace_back(kDaySeries[s].column, &columns.Series[s]);
        }
        bool all = true;
        for (const auto& [name, index] : wanted) {
            const auto at = std::find(header.Fields.begin(), header.Fields.end(), name);
            *index = static_cast<std::size_t>(at - header.Fields.begin());
            if (at == header.Fields.end()) {
                Fail(header.Line, "the header has no column " + std::string(name));
                all = false;
            }
        }
        columns.Count = header.Fields.size();
        return all;
    }

    void TakeRow(const CsvRecord& row, const Columns& columns) {
        if (row.Fields.size() != columns.Count) {
            return Fail(row.Line, "the row has " + std::to_string(row.Fields.size()) +
                                      " columns, the header " + std::to_string(columns.Count));
        }
        const std::string& value = row.Fields[columns.File];
        const std::string name = NameOf(value);
        if (IsRefusedName(name)) return Fail(row.Line, Quoted(value) + " names no file of its own");
        std::int32_t hour = 0;
        if (!ReadWholeNumber(row.Fields[columns.Hour], hour) || hour < 1 || hour > kHours) {
            return Fail(row.Line, "the hour " + Quoted(row.Fields[columns.Hour]) +
                                      " is not a whole number from 1 to " + std::to_string(kHours));
        }
        HourEntry counts;
        for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
            const std::string& text = row.Fields[columns.Series[s]];
            if (!ReadWholeNumber(text, counts.*kDaySeries[s].count)) {
                return Fail(row.Line,
                            "the count " + Quoted(text) + " is not a whole number of 32 bits");
            }
        }
        ImportedDay& day = DayFor(value, name, row.Line);
        if (day.Value != value) {
            return Fail(row.Line, Quoted(value) + " and " + Quoted(day.Value) + " (line " +
                                      std::to_string(day.FirstLine) + ") are both " + Quoted(name));
        }
        if (day.Seen[static_cast<std::size_t>(hour)]) {
            return Fail(row.Line,
                        "hour " + std::to_string(hour) + " of " + Quoted(value) + " comes twice");
        }
        day.Seen[static_cast<std::size_t>(hour)] = true;
        day.Table[hour] = counts;
    }

    ImportedDay& DayFor(const std::string& value, const std::string& name, std::size_t line) {
        const auto [at, added] = index_.try_emplace(NameKey(name), days_.size());
        if (added) days_.push_back({value, JoinPath(folder_, name), line, {}, {}});
        return days_[at->second];
    }

    // Only when every row was right: a wrong row's hour would be reported once more.
    void CheckEveryHour() {
        if (failed_) return;
        for (const ImportedDay& day : days_) {
            std::string missing;
            for (int h = 1; h <= kHours; ++h) {
                if (day.Seen[static_cast<std::size_t>(h)]) continue;
                missing += missing.empty() ? " " : ", ";
                missing += std::to_string(h);
            }
            if (!missing.empty()) Fail(day.FirstLine, Quoted(day.Value) + " lacks hours" + missing);
        }
    }

    // A file that exists is replaced only with --force, and only when it is an ordinary file.
    void CheckTargets() {
        if (failed_) return;
        HostFiles& host = SystemHostFiles();
        for (const ImportedDay& day : days_) {
            FileKind kind = FileKind::Regular;
            if (host.Inspect(day.Target, kind) != 0) continue;
            if (kind != FileKind::Regular) {
                streams_.Err << day.Target << ": "
                             << FailureBoxText(IoFailure::MessageFor(kAccessDenied)) << '\n';
                failed_ = true;
            } else if (!force_) {
                streams_.Err << day.Target << ": exists; --force replaces it.\n";
                failed_ = true;
            }
        }
    }

    int WriteAll() {
        TextFile file;
        std::size_t written = 0;
        for (const ImportedDay& day : days_) {
            std::string failure;
            try {
                file.SetFileName(day.Target);
                // As Save meets it, with no one to ask whether to restore an unfinished file: what
                // is found beside one is let go as it is.
                FindLeftoverBackup(SystemHostFiles(), day.Target);
                WriteSimulationFile(file, day.Table);
                ++written;
                continue;
            } catch (const IoFailure& refused) {
                failure = refused.what();
            } catch (const std::invalid_argument&) {
                failure = "File Error";  // a name no host file call takes, as Save reports it
            }
            streams_.Err << day.Target << ": " << FailureBoxText(failure) << '\n'
                         << "traffic-counts-cli import: stopped; " << written << " of "
                         << days_.size() << " files had been written.\n";
            return kSomethingFailed;
        }
        return kAllDone;
    }

    std::string csv_;
    std::string folder_;
    bool force_;
    Streams streams_;
    std::vector<ImportedDay> days_;
    std::map<std::string, std::size_t> index_;
    bool failed_ = false;
};

}  // namespace

int RunImport(const Arguments& arguments, Streams streams) {
    Arguments positional;
    bool force = false;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--force") {
            force = true;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return WrongUsage(streams, "import", "unknown option '" + argument + "'");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2) {
        return WrongUsage(streams, "import", "a CSV file and a folder are needed");
    }
    return Import(positional[0], positional[1], force, streams).Run();
}
