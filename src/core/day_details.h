// The day's details: where, when and which way it was counted, and the counter's notes. The
// simulation file holds the 48 counts only, exactly as every earlier version and other programs
// write it, so the details go into a file of their own beside it, as photo tools keep sidecars:
// the day `DIR/NAME` (`2026-05-04.Sim`) keeps them in `DIR/NAME.json` (`2026-05-04.Sim.json`).
//
// The details file is a UTF-8 JSON object:
//
//     {
//       "site": "Main Street at the school",
//       "count_date": "2026-05-04",
//       "direction": "Northbound",
//       "notes": "Rain at noon."
//     }
//
// Every member is optional and a string; `count_date` is a date as YYYY-MM-DD, or empty. Members
// of other names (another program's, or a later version's) are kept, in their order, when the
// program writes the file again. A file larger than 1 MiB, one that is not JSON, not an object,
// holds a member twice, nests too deep, or has one of the four members of another type (or a
// count date that is no date) is a fault: its details are not used, and the caller says so.
//
// Nothing here throws for a file or a text, whatever it holds; only std::bad_alloc goes on up.
// The window (Save, Load, the window "Count Sheet") and the command-line tool use these functions
// alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class HostFiles;

// The largest details file that is read; one byte more is a fault.
inline constexpr std::size_t kLargestDetailsFile = 1 << 20;

// How deep arrays and objects may nest in a details file (the object itself is the first level).
inline constexpr int kDeepestDetails = 64;

struct DayDetails {
    // The four details, UTF-8, each empty when not set.
    std::string site;
    std::string countDate;  // YYYY-MM-DD (isCountDate), or empty
    std::string direction;
    std::string notes;  // may hold several lines
    // The members of other names, as the JSON text of one object (`{"camera":"B2"}`), empty when
    // there are none. Only the details file's own functions read or make it: a caller copies it
    // along with the rest, so that a rewrite keeps them.
    std::string otherMembers;

    // Nothing to keep: the four details empty and no other members. Saving such details removes
    // the day's details file rather than writing one.
    bool empty() const;

    bool operator==(const DayDetails&) const = default;
};

// Why a details file's details are not used, as a clause to follow its name: a marked text
// (translatable.h) with the places %1 and %2 for `first` and `second`, so that the windows show
// it in the user's language ("its member %1 is not a string" with "\"site\""). A file that could
// not be read also has its failure code, whose text (IoFailure::messageFor) is `first`.
struct DetailsFault {
    std::string_view marked;  // empty when there is no fault
    std::string first;
    std::string second;
    std::int32_t failure = 0;

    bool empty() const { return marked.empty(); }
    // The clause in English, its places filled in.
    std::string text() const;
};

// What reading a day's details file found.
struct DetailsReading {
    // The file's details; empty when there is no file or it is faulty.
    DayDetails details;
    // A details file is there (whether its details could be used or not).
    bool found = false;
    // Why the file's details are not used, as a clause to follow its name ("it is not JSON (line
    // 3, column 7)", "its member \"site\" is not a string", "it is larger than 1 MiB", "it cannot
    // be read: File access denied"); empty when they are used or there is no file.
    std::string fault;
    // The same in its parts, for the windows.
    DetailsFault why;
};

// The details file of the day `dayFileName`: the same name with ".json" added.
std::string detailsFileName(const std::string& dayFileName);

// Reads the day's details file (detailsFileName) through `host`, as Load opens the day: only a
// regular file, at most kLargestDetailsFile bytes. No file is no fault: `found` is false and the
// details are empty.
DetailsReading readDayDetails(HostFiles& host, const std::string& dayFileName);

// Writes the details into the day's details file, through the same safe save as the day itself
// (a new file beside it, flushed, put in its place in one step, keeping the old file's owner,
// group, permission bits and attributes), or, when the details are Empty, removes an older
// details file of that name, so that no details file describes another day. Returns 0, or the
// failure code that IoFailure::messageFor names; a failure leaves an older file as it was.
std::int32_t saveDayDetails(HostFiles& host, const std::string& dayFileName,
                            const DayDetails& details);

// The details from a details file's bytes. False, with the reason in `fault` (as
// DetailsReading::fault has it) and `details` as they were, when the bytes are faulty.
bool parseDayDetails(std::string_view bytes, DayDetails& details, std::string& fault);
bool parseDayDetails(std::string_view bytes, DayDetails& details, DetailsFault& fault);

// The details file's text for these details: an object of the four members, then the other
// members; indented by two, line ends LF, the last line ended.
std::string dayDetailsText(const DayDetails& details);

// Whether `text` is a real calendar date written YYYY-MM-DD (years 0001 to 9999): "2028-02-29"
// is one, "2026-02-29", "2026-5-4" and "2026-05-04 " are not.
bool isCountDate(std::string_view text);

// The details as Load takes them from what readDayDetails read beside the day `name`: the file's
// details, or none when the file is missing or faulty; a day without usable details then takes
// its count date from its file's name ("2026-05-04.Sim").
DayDetails detailsAsLoaded(const DetailsReading& reading, std::string_view name);

// The first count date in the name of the file `path` (its folder left aside): YYYY-MM-DD that
// is a real date and stands apart from other digits, as in "2026-05-04.Sim" or
// "site-4 2026-05-04.Sim"; empty when the name holds none.
std::string countDateInFileName(std::string_view path);
