#include "core/day_details.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <utility>

#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/path_separators.h"
#include "core/text_files.h"
#include "core/translatable.h"
#include "core/whole_file_read.h"
#include "core/whole_file_save.h"

namespace {

// Keeps the members in the order the file has them, so that a rewrite changes no more than it must.
using Json = nlohmann::ordered_json;

struct DetailMember {
    const char* name;
    std::string DayDetails::*field;
};

constexpr DetailMember kMembers[] = {
    {"site", &DayDetails::site},
    {"count_date", &DayDetails::countDate},
    {"direction", &DayDetails::direction},
    {"notes", &DayDetails::notes},
};

const DetailMember* memberNamed(std::string_view name) {
    for (const DetailMember& member : kMembers) {
        if (name == member.name) return &member;
    }
    return nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr std::string_view kLargerThanAllowed =
    QT_TRANSLATE_NOOP("DayDetails", "it is larger than 1 MiB");

DetailsFault detailsFault(std::string_view marked, std::string first = {},
                          std::string second = {}) {
    return {marked, std::move(first), std::move(second), 0};
}

// A text of the file in a reason, in quotes and cut short (at a character's start) when long.
// Built piece by piece: MinGW's optimiser mistakes a sum of short texts for an overlapping copy.
std::string quotedText(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::size_t cut = text.size();
    if (cut > kLongest) {
        cut = kLongest;
        while (cut > 0 && isUtf8Continuation(text[cut])) --cut;
    }
    std::string quoted(1, '"');
    quoted += text.substr(0, cut);
    if (cut < text.size()) quoted += "…";
    quoted += '"';
    return quoted;
}

// Where the parser stopped, as a person editing the file finds it: the line, and the column in
// characters. `byte` counts from 1, as the parser's errors do.
std::pair<std::string, std::string> placeOf(std::string_view bytes, std::size_t byte) {
    const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, bytes.size());
    const std::string_view before = bytes.substr(0, at);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const std::string_view onLine = before.substr(lineStart);
    const std::size_t column =
        1 + static_cast<std::size_t>(std::count_if(onLine.begin(), onLine.end(),
                                                   [](char c) { return !isUtf8Continuation(c); }));
    return {std::to_string(line), std::to_string(column)};
}

// Parses the bytes, refusing what would be read differently by other programs (a member twice)
// or what no details file needs and a reader could choke on (nesting deep enough to exhaust the
// stack of a recursive writer). False with the reason in `fault`.
bool parseJson(std::string_view bytes, Json& json, DetailsFault& fault) {
    std::unordered_set<std::string> names;
    DetailsFault structure;
    const auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kDeepestDetails) {
            if (structure.empty()) {
                structure =
                    detailsFault(QT_TRANSLATE_NOOP("DayDetails", "it nests deeper than %1 levels"),
                                 std::to_string(kDeepestDetails));
            }
            return false;  // dropped unread: nothing deeper is ever held
        }
        if (event == Json::parse_event_t::key && depth == 1) {
            const auto& name = parsed.get_ref<const std::string&>();
            if (!names.insert(name).second && structure.empty()) {
                structure =
                    detailsFault(QT_TRANSLATE_NOOP("DayDetails", "it holds the member %1 twice"),
                                 quotedText(name));
            }
        }
        return true;
    };
    try {
        json = Json::parse(bytes.begin(), bytes.end(), watch);
    } catch (const Json::parse_error& error) {
        const auto [line, column] = placeOf(bytes, error.byte);
        fault = detailsFault(QT_TRANSLATE_NOOP("DayDetails", "it is not JSON (line %1, column %2)"),
                             line, column);
        return false;
    } catch (const Json::exception&) {
        // the only other refusal of the parser
        fault =
            detailsFault(QT_TRANSLATE_NOOP("DayDetails", "it is not JSON (a number too large)"));
        return false;
    }
    fault = structure;
    return structure.empty();
}

// Removes an older details file, only a regular one (or a link to one): a folder, a device or a
// FIFO of that name is no details file of this program's.
std::int32_t removeDetailsFile(HostFiles& host, const std::string& name) {
    FileKind kind = FileKind::Regular;
    const int missing = host.inspect(name, kind);
    if (missing == ENOENT) return 0;
    if (missing != 0) return codeForHostError(missing, HostStep::Other);
    if (kind != FileKind::Regular) return kAccessDenied;
    const int error = host.remove(name);
    return error == 0 || error == ENOENT ? 0 : codeForHostError(error, HostStep::Other);
}

}  // namespace

bool DayDetails::empty() const {
    return site.empty() && countDate.empty() && direction.empty() && notes.empty() &&
           otherMembers.empty();
}

std::string detailsFileName(const std::string& dayFileName) { return dayFileName + ".json"; }

std::string DetailsFault::text() const {
    std::string text(marked);
    for (const auto& [place, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}}) {
        const std::size_t at = text.find(place);
        if (at != std::string::npos) text.replace(at, 2, *value);
    }
    return text;
}

bool parseDayDetails(std::string_view bytes, DayDetails& details, std::string& fault) {
    DetailsFault why;
    const bool parsed = parseDayDetails(bytes, details, why);
    fault = why.text();
    return parsed;
}

bool parseDayDetails(std::string_view bytes, DayDetails& details, DetailsFault& fault) {
    if (bytes.size() > kLargestDetailsFile) {
        fault = detailsFault(kLargerThanAllowed);
        return false;
    }
    Json json;
    if (!parseJson(bytes, json, fault)) return false;
    if (!json.is_object()) {
        fault = detailsFault(QT_TRANSLATE_NOOP("DayDetails", "it is not a JSON object"));
        return false;
    }
    DayDetails read;
    Json others = Json::object();
    for (auto& [name, value] : json.items()) {
        const DetailMember* member = memberNamed(name);
        if (member == nullptr) {
            others[name] = std::move(value);
        } else if (!value.is_string()) {
            fault = detailsFault(QT_TRANSLATE_NOOP("DayDetails", "its member %1 is not a string"),
                                 quotedText(name));
            return false;
        } else {
            read.*member->field = value.get<std::string>();
        }
    }
    if (!read.countDate.empty() && !isCountDate(read.countDate)) {
        fault = detailsFault(
            QT_TRANSLATE_NOOP("DayDetails", "its count_date %1 is not a date as YYYY-MM-DD"),
            quotedText(read.countDate));
        return false;
    }
    if (!others.empty()) read.otherMembers = others.dump();
    details = std::move(read);
    fault = {};
    return true;
}

std::string dayDetailsText(const DayDetails& details) {
    Json json = Json::object();
    for (const DetailMember& member : kMembers) json[member.name] = details.*member.field;
    if (!details.otherMembers.empty()) {
        const Json others = Json::parse(details.otherMembers, nullptr, false);
        if (others.is_object()) {
            for (const auto& [name, value] : others.items()) {
                if (!json.contains(name)) json[name] = value;
            }
        }
    }
    // A text that is not UTF-8 (a name from an old CSV, say) is written with U+FFFD in place of
    // its broken bytes rather than refused.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

DetailsReading readDayDetails(HostFiles& host, const std::string& dayFileName) {
    DetailsReading reading;
    const WholeFileRead read =
        readWholeFile(host, detailsFileName(dayFileName), kLargestDetailsFile);
    if (read.code == kFileNotFound) return reading;
    reading.found = true;
    if (read.code != 0) {
        reading.why = {QT_TRANSLATE_NOOP("DayDetails", "it cannot be read: %1"),
                       IoFailure::messageFor(read.code),
                       {},
                       read.code};
    } else if (read.longer) {
        reading.why = detailsFault(kLargerThanAllowed);
    } else {
        parseDayDetails(read.content, reading.details, reading.why);
    }
    reading.fault = reading.why.text();
    return reading;
}

std::int32_t saveDayDetails(HostFiles& host, const std::string& dayFileName,
                            const DayDetails& details) {
    const std::string name = detailsFileName(dayFileName);
    if (details.empty()) return removeDetailsFile(host, name);
    return saveWholeFile(host, name, dayDetailsText(details));
}

bool isCountDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text[at])) return false;
    }
    const auto number = [text](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t at = from; at < from + count; ++at) value = value * 10 + (text[at] - '0');
        return value;
    };
    const int year = number(0, 4);
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                           std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    return year >= 1 && date.ok();
}

std::string countDateInFileName(std::string_view path) {
    const std::size_t separator = path.find_last_of(kPathSeparators);
    const std::string_view name =
        separator == std::string_view::npos ? path : path.substr(separator + 1);
    for (std::size_t at = 0; at + 10 <= name.size(); ++at) {
        if (at > 0 && isDigit(name[at - 1])) continue;
        if (at + 10 < name.size() && isDigit(name[at + 10])) continue;
        if (isCountDate(name.substr(at, 10))) return std::string(name.substr(at, 10));
    }
    return {};
}

DayDetails detailsAsLoaded(const DetailsReading& reading, std::string_view name) {
    if (reading.found && reading.fault.empty()) return reading.details;
    DayDetails details;
    details.countDate = countDateInFileName(name);
    return details;
}
