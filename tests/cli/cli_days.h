// The days that the command-line tests work on, in a fresh folder of their own: the largest
// count in every hour, negative counts down to the smallest, and a name that CSV must quote;
// what Save writes for each, and what summary and export give for them.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"

// The line end of the program's help and messages here; CSV's records end in CR LF everywhere.
#ifdef _WIN32
inline const std::string kEnd = "\r\n";
#else
inline const std::string kEnd = "\n";
#endif

// A text of lines written with "\n", as the program writes them here.
inline std::string lines(const std::string& text) {
    std::string lines;
    for (const char c : text) lines += c == '\n' ? kEnd : std::string(1, c);
    return lines;
}

using Counts = std::function<std::int32_t(int hour)>;

struct Day {
    const char* name;
    Counts cars;
    Counts people;
};

inline const Day kMax{"max.Sim", [](int) { return INT_MAX; }, [](int) { return INT_MAX; }};
inline const Day kNegative{"negative.Sim", [](int h) { return -100 * h; },
                           [](int h) { return h == 1 ? INT_MIN : h - 12; }};
inline const Day kStreet{"Main Street, north.Sim",
                         [](int h) { return h == 8 || h == 17 ? 500 : 10 * h; },
                         [](int h) { return h == 12 ? 7 : 0; }};

// The file as Save writes it.
inline std::string simulationBytes(const Day& day) {
    std::string bytes;
    for (int h = 1; h <= 24; ++h) {
        bytes += std::to_string(day.cars(h)) + "\r\n" + std::to_string(day.people(h)) + "\r\n";
    }
    return bytes;
}

inline const std::string kExportHeader =
    "file,hour,cars,people,site,count_date,direction,notes\r\n";
// The details' fields of a day without details, as export writes them after the counts.
inline const std::string kNoDetails = ",,,,";

// The 24 rows export gives a day, its name as CSV writes it, with `separator` between fields and
// `details` after the counts (an older export has none).
inline std::string exportRows(const std::string& field, const Day& day, char separator = ',',
                              const std::string& details = kNoDetails) {
    std::string rows;
    for (int h = 1; h <= 24; ++h) {
        rows += field + separator + std::to_string(h) + separator + std::to_string(day.cars(h)) +
                separator + std::to_string(day.people(h)) + details + "\r\n";
    }
    return rows;
}

inline const std::string kSummaryHeader =
    "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,people_peak,site,"
    "count_date,direction\r\n";
// A day's summary columns after its name, for a day without details.
inline const std::string kSummaryOfMax =
    ",51539607528,51539607528,1,2147483647,1,2147483647,,,\r\n";
inline const std::string kSummaryMax = "max.Sim" + kSummaryOfMax;
inline const std::string kSummaryNegative = "negative.Sim,-30000,-2147483625,1,-100,24,12,,,\r\n";
inline const std::string kSummaryStreet = "\"Main Street, north.Sim\",3750,7,8,500,12,7,,,\r\n";

// A fresh folder, made the current one, holding the three days, a day with a word in it and an
// empty folder "out".
class DaysFolder : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        for (const Day* day : {&kMax, &kNegative, &kStreet}) {
            writeBytes(pathOf(day->name), simulationBytes(*day));
        }
        writeBytes(pathOf("word.Sim"), "1\r\n2\r\n12.5\r\n");
        std::filesystem::create_directory(folder_ / "out");
    }

    // The names below `folder` (relative, "/" between folders) of everything but folders, links
    // included, sorted.
    std::vector<std::string> filesBelow(const std::string& folder) const {
        std::vector<std::string> names;
        const std::filesystem::path root = folder_ / folder;
        if (!std::filesystem::exists(root)) return names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!std::filesystem::is_directory(entry.symlink_status())) {
                names.push_back(entry.path().lexically_relative(root).generic_string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};
