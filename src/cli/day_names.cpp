#include "cli/day_names.h"

#include <memory>

#include "cli/command_line_files.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "core/host_errors.h"
#include "core/host_files.h"

namespace {

// No path a system takes is near this long; a longer "name" is some other file given as a list.
constexpr std::size_t kLongestListedName = 64 * 1024;
constexpr std::size_t kBlockSize = 64 * 1024;

// The names of one list, read block by block.
class ListReader {
public:
    ListReader(const DayNames& names, HostFiles& host, std::ostream& errors)
        : names_(names), host_(host), errors_(errors) {}
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;
    ~ListReader() {
        if (file_ != kNoFile) host_.Close(file_);
    }

    bool Open() {
        if (const std::string reason = OpenToRead(host_, names_.List, file_); !reason.empty()) {
            return Fail(names_.List, reason);
        }
        block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
        return true;
    }

    // The next name; false at the end of the list or at a fault that ends it.
    bool Next(std::string& name) {
        const char end = names_.NulSeparated ? '\0' : '\n';
        name.clear();
        for (;;) {
            while (at_ < held_) {
                const char c = block_[at_++];
                if (c == end) {
                    ++entry_;
                    if (Usable(name)) return true;
                    name.clear();
                    continue;
                }
                if (name.size() == kLongestListedName) {
                    return Fail(names_.List + ":" + std::to_string(entry_),
                                "a name longer than 64 KiB");
                }
                name += c;
            }
            if (ended_ || !Refill()) {
                ended_ = true;
                // The last name may lack its line end.
                if (name.empty()) return false;
                ++entry_;
                if (Usable(name)) return true;
                name.clear();
            }
        }
    }

    bool Failed() const { return failed_; }

private:
    // Empty entries (a blank line, the line end after the last name) name nothing. A list
    // written on Windows ends its lines with CR LF, and no Windows name ends with a CR.
    bool Usable(std::string& name) {
#ifdef _WIN32
        if (!names_.NulSeparated && !name.empty() && name.back() == '\r') name.pop_back();
#endif
        if (name.empty()) return false;
        if (name == kStandardStream && names_.List == kStandardStream) {
            ReportAbout(errors_, name, "the standard input is the list of names");
            failed_ = true;  // reported; the other names go on
            return false;
        }
        return true;
    }

    bool Refill() {
        at_ = held_ = 0;
        std::size_t got = 0;
        if (const int error = host_.Read(file_, block_.get(), kBlockSize, got); error != 0) {
            return Fail(names_.List, ReasonOfFailure(host_, names_.List,
                                                     CodeForHostError(error, HostStep::Other)));
        }
        held_ = got;
        return got > 0;
    }

    bool Fail(const std::string& about, const std::string& reason) {
        ReportAbout(errors_, about, reason);
        failed_ = true;
        return false;
    }

    const DayNames& names_;
    HostFiles& host_;
    std::ostream& errors_;
    FileHandle file_ = kNoFile;
    std::unique_ptr<char[]> block_;
    std::size_t at_ = 0;
    std::size_t held_ = 0;
    std::size_t entry_ = 1;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace

bool TakeDayNameOption(const GivenOption& option, DayNames& names, std::string& fault) {
    if (option.Id == '0') {
        names.NulSeparated = true;
        return true;
    }
    if (option.Id != kFilesFromOption) return false;
    if (!names.List.empty()) fault = "one --files-from LIST at most";
    if (option.Value.empty()) fault = "--files-from needs the name of a list";
    names.List = option.Value;
    return true;
}

DayCommandLine ReadDayCommandLine(ArgumentList arguments) {
    enum : int { kBom = 2000, kHelp = 'h' };
    static constexpr OptionSpec kOptions[] = {kDayNameOptions[0],
                                              kDayNameOptions[1],
                                              {"bom", 0, false, kBom},
                                              {"help", 'h', false, kHelp}};
    ReadCommandLine read = ReadOptions(arguments, kOptions);
    DayCommandLine result;
    result.Fault = read.Fault;
    for (const GivenOption& option : read.Options) {
        if (TakeDayNameOption(option, result.Names, result.Fault)) continue;
        if (option.Id == kBom) result.ByteOrderMark = true;
        if (option.Id == kHelp) result.Help = true;
    }
    result.Names.Files = std::move(read.Operands);
    if (result.Fault.empty() && !result.Help && result.Names.Empty()) {
        result.Fault = "no file given";
    }
    return result;
}

bool ForEachDay(const DayNames& names, HostFiles& host, std::ostream& errors,
                const std::function<void(const std::string&)>& each) {
    bool fine = true;
    std::string name;
    for (const char* file : names.Files) {
        name = file;
        if (name == kStandardStream && names.List == kStandardStream) {
            ReportAbout(errors, name, "the standard input is the list of names");
            fine = false;
            continue;
        }
        each(name);
    }
    if (names.List.empty()) return fine;
    ListReader list(names, host, errors);
    if (!list.Open()) return false;
    while (list.Next(name)) each(name);
    return fine && !list.Failed();
}
