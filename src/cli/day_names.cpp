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
        if (file_ != kNoFile) host_.close(file_);
    }

    bool open() {
        if (const std::string reason = openToRead(host_, names_.list, file_); !reason.empty()) {
            return fail(names_.list, reason);
        }
        block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
        return true;
    }

    // The next name; false at the end of the list or at a fault that ends it.
    bool next(std::string& name) {
        const char end = names_.nulSeparated ? '\0' : '\n';
        name.clear();
        for (;;) {
            while (at_ < held_) {
                const char c = block_[at_++];
                if (c == end) {
                    ++entry_;
                    if (usable(name)) return true;
                    name.clear();
                    continue;
                }
                if (name.size() == kLongestListedName) {
                    return fail(names_.list + ":" + std::to_string(entry_),
                                "a name longer than 64 KiB");
                }
                name += c;
            }
            if (ended_ || !refill()) {
                ended_ = true;
                // The last name may lack its line end.
                if (name.empty()) return false;
                ++entry_;
                if (usable(name)) return true;
                name.clear();
            }
        }
    }

    bool failed() const { return failed_; }

private:
    // Empty entries (a blank line, the line end after the last name) name nothing. A list
    // written on Windows ends its lines with CR LF, and no Windows name ends with a CR.
    bool usable(std::string& name) {
#ifdef _WIN32
        if (!names_.nulSeparated && !name.empty() && name.back() == '\r') name.pop_back();
#endif
        if (name.empty()) return false;
        if (name == kStandardStream && names_.list == kStandardStream) {
            reportAbout(errors_, name, "the standard input is the list of names");
            failed_ = true;  // reported; the other names go on
            return false;
        }
        return true;
    }

    bool refill() {
        at_ = held_ = 0;
        std::size_t got = 0;
        if (const int error = host_.read(file_, block_.get(), kBlockSize, got); error != 0) {
            return fail(names_.list, reasonOfFailure(host_, names_.list,
                                                     codeForHostError(error, HostStep::Other)));
        }
        held_ = got;
        return got > 0;
    }

    bool fail(const std::string& about, const std::string& reason) {
        reportAbout(errors_, about, reason);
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

bool takeDayNameOption(const GivenOption& option, DayNames& names, std::string& fault) {
    if (option.id == '0') {
        names.nulSeparated = true;
        return true;
    }
    if (option.id != kFilesFromOption) return false;
    if (!names.list.empty()) fault = "one --files-from LIST at most";
    if (option.value.empty()) fault = "--files-from needs the name of a list";
    names.list = option.value;
    return true;
}

DayCommandLine readDayCommandLine(ArgumentList arguments) {
    enum : int { KBom = 2000, KHelp = 'h' };
    static constexpr OptionSpec kOptions[] = {kDayNameOptions[0],
                                              kDayNameOptions[1],
                                              {"bom", 0, false, KBom},
                                              {"help", 'h', false, KHelp}};
    ReadCommandLine read = readOptions(arguments, kOptions);
    DayCommandLine result;
    result.fault = read.fault;
    for (const GivenOption& option : read.options) {
        if (takeDayNameOption(option, result.names, result.fault)) continue;
        if (option.id == KBom) result.byteOrderMark = true;
        if (option.id == KHelp) result.help = true;
    }
    result.names.files = std::move(read.operands);
    if (result.fault.empty() && !result.help && result.names.empty()) {
        result.fault = "no file given";
    }
    return result;
}

bool forEachDay(const DayNames& names, HostFiles& host, std::ostream& errors,
                const std::function<void(const std::string&)>& each) {
    bool fine = true;
    std::string name;
    for (const char* file : names.files) {
        name = file;
        if (name == kStandardStream && names.list == kStandardStream) {
            reportAbout(errors, name, "the standard input is the list of names");
            fine = false;
            continue;
        }
        each(name);
    }
    if (names.list.empty()) return fine;
    ListReader list(names, host, errors);
    if (!list.open()) return false;
    while (list.next(name)) each(name);
    return fine && !list.failed();
}
