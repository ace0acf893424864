// traffic-counts-cli's report and export --sqlite against plain programs doing the same
// observable work, each run in this process as the program runs it:
//  - `report` of 3,650 days (10 sites, a year each, every day with its details file beside it):
//    ours reads each day by Load's rules and its details as the window does, sums the sites up
//    and writes the CSV rows; the twin reads the same files with fopen, fread and strtol, the
//    same details with nlohmann-json, and works out the same means with integers in plain loops,
//    into the same rows;
//  - `export --sqlite` of 10,000 days into a new SQLite database: the twin reads the days the
//    same plain way and inserts the same rows with SQLite's prepared statements in one
//    transaction.
// Both sides of a pair give the same CSV text or the same database content, checked before they
// are timed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/commands.h"
#include "core/day_details.h"

namespace {

constexpr int kSites = 10;

// Day files as Save writes them, each with its details file, `perSite` days at each of 10 sites
// from 2025-01-01 on: counts 0 to 999 with a few in the millions, and the details the window
// writes (a site, the count date, a direction, sometimes notes).
class SiteFolders {
public:
    explicit SiteFolders(int perSite) {
        const std::filesystem::path base(TRAFFIC_BENCH_TMP);
        folder_ = base / ("sites-" + std::to_string(perSite) + "-" + std::to_string(::getpid()));
        std::mt19937 random(perSite);
        std::uniform_int_distribution<int> count(0, 999);
        std::uniform_int_distribution<int> busy(0, 3000000);
        const std::chrono::sys_days first = std::chrono::year(2025) / 1 / 1;
        for (int s = 0; s < kSites; ++s) {
            const std::filesystem::path site = folder_ / ("site-" + std::to_string(s));
            std::filesystem::create_directories(site);
            for (int d = 0; d < perSite; ++d) {
                const std::chrono::year_month_day date{first + std::chrono::days(d)};
                char text[16];
                std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                              static_cast<unsigned>(date.month()),
                              static_cast<unsigned>(date.day()));
                const std::string path = (site / (std::string(text) + ".Sim")).string();
                std::ofstream out(path, std::ios::binary);
                for (int line = 1; line <= 48; ++line) {
                    out << (line % 17 == 0 ? busy(random) : count(random)) << "\r\n";
                }
                DayDetails details;
                details.site = "Main Street " + std::to_string(s);
                details.countDate = text;
                details.direction = s % 2 == 0 ? "Northbound" : "Southbound";
                if (d % 7 == 0) details.notes = "Rain at noon.";
                std::ofstream(path + ".json", std::ios::binary) << dayDetailsText(details);
                names_.push_back(path);
            }
        }
    }
    ~SiteFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::vector<std::string>& names() const { return names_; }
    std::string output(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
};

const SiteFolders& siteFolders(int perSite) {
    static std::map<int, std::unique_ptr<SiteFolders>> folders;
    std::unique_ptr<SiteFolders>& folder = folders[perSite];
    if (!folder) folder = std::make_unique<SiteFolders>(perSite);
    return *folder;
}

// ---- Ours ----------------------------------------------------------------------------------

// The report and the export are the command's own, run in this process as the program runs them.
int noPainting(std::string_view, ArgumentList, Streams) { return kSomethingFailed; }

std::string oursReport(const std::vector<std::string>& names) {
    Arguments arguments = {"report"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    std::ostringstream out;
    std::ostringstream err;
    if (runCli(arguments, {out, err}, noPainting) != kAllDone) return "failed: " + err.str();
    return out.str();
}

bool oursExport(const std::vector<std::string>& names, const std::string& path) {
    Arguments arguments = {"export", "--sqlite", path};
    arguments.insert(arguments.end(), names.begin(), names.end());
    std::ostringstream out;
    std::ostringstream err;
    return runCli(arguments, {out, err}, noPainting) == kAllDone;
}

// ---- The plain twins ---------------------------------------------------------------------------

struct PlainDay {
    long cars[24];
    long people[24];
    std::string site;
    std::string countDate;
    std::string direction;
    std::string notes;
};

std::string readWholly(const std::string& name) {
    std::string text;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

// The day's counts with strtol, its details with nlohmann-json.
bool readPlainly(const std::string& name, PlainDay& day) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return false;
    char text[4096];
    const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[size] = '\0';
    const char* at = text;
    for (int h = 0; h < 24; ++h) {
        char* end = nullptr;
        day.cars[h] = std::strtol(at, &end, 10);
        day.people[h] = std::strtol(end, &end, 10);
        at = end;
    }
    const nlohmann::json details =
        nlohmann::json::parse(readWholly(name + ".json"), nullptr, false);
    const auto member = [&](const char* key) {
        const auto found = details.find(key);
        return found != details.end() && found->is_string() ? found->get<std::string>()
                                                            : std::string();
    };
    day.site = member("site");
    day.countDate = member("count_date");
    day.direction = member("direction");
    day.notes = member("notes");
    return true;
}

// `sum` / `count` with one decimal, rounded half away from zero, with integers.
std::string plainMean(long long sum, long long count) {
    if (count == 0) return {};
    const long long magnitude = (std::llabs(sum) * 20 + count) / (count * 2);
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%lld", sum < 0 && magnitude != 0 ? "-" : "",
                  magnitude / 10, magnitude % 10);
    return text;
}

struct PlainSite {
    std::string name;
    long long days[3] = {0, 0, 0};  // every day, weekdays, weekend days
    long long cars[3] = {0, 0, 0};
    long long people = 0;
    long long weekdayHours[24] = {};
    long long everyHours[24] = {};
    bool dated = false;
};

std::string plainReport(const std::vector<std::string>& names) {
    std::vector<PlainSite> sites;
    std::unordered_map<std::string, std::size_t> index;
    PlainDay day;
    for (const std::string& name : names) {
        if (!readPlainly(name, day)) return {};
        std::string site = day.site;
        if (site.empty()) {
            const std::size_t slash = name.find_last_of('/');
            site = slash == std::string::npos ? "." : name.substr(0, slash);
        }
        const auto [at, added] = index.try_emplace(site, sites.size());
        if (added) sites.push_back({site});
        PlainSite& s = sites[at->second];
        long long cars = 0;
        long long people = 0;
        for (int h = 0; h < 24; ++h) {
            cars += day.cars[h];
            people += day.people[h];
            s.everyHours[h] += day.cars[h];
        }
        int kind = 0;
        if (day.countDate.size() == 10) {
            const std::chrono::year_month_day date{
                std::chrono::year(std::atoi(day.countDate.c_str())),
                std::chrono::month(static_cast<unsigned>(std::atoi(day.countDate.c_str() + 5))),
                std::chrono::day(static_cast<unsigned>(std::atoi(day.countDate.c_str() + 8)))};
            const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
            kind = weekday == 0 || weekday == 6 ? 2 : 1;
            s.dated = true;
        }
        ++s.days[0];
        s.cars[0] += cars;
        s.people += people;
        if (kind > 0) {
            ++s.days[kind];
            s.cars[kind] += cars;
        }
        if (kind == 1) {
            for (int h = 0; h < 24; ++h) s.weekdayHours[h] += day.cars[h];
        }
    }
    std::string csv =
        "site,days,cars_per_day,people_per_day,weekdays,cars_per_weekday,weekend_days,"
        "cars_per_weekend_day,am_peak_hour,am_peak_cars,pm_peak_hour,pm_peak_cars\r\n";
    for (const PlainSite& s : sites) {
        csv += s.name + "," + std::to_string(s.days[0]) + "," + plainMean(s.cars[0], s.days[0]) +
               "," + plainMean(s.people, s.days[0]) + "," + std::to_string(s.days[1]) + "," +
               plainMean(s.cars[1], s.days[1]) + "," + std::to_string(s.days[2]) + "," +
               plainMean(s.cars[2], s.days[2]);
        const long long* hours = s.dated ? s.weekdayHours : s.everyHours;
        const long long profileDays = s.dated ? s.days[1] : s.days[0];
        for (const int first : {0, 12}) {
            if (profileDays == 0) {
                csv += ",,";
                continue;
            }
            int peak = first;
            for (int h = first + 1; h < first + 12; ++h) {
                if (hours[h] > hours[peak]) peak = h;
            }
            csv += "," + std::to_string(peak + 1) + "," + plainMean(hours[peak], profileDays);
        }
        csv += "\r\n";
    }
    return csv;
}

bool plainExport(const std::vector<std::string>& names, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db,
                 "BEGIN;"
                 "CREATE TABLE IF NOT EXISTS days(file TEXT PRIMARY KEY, site TEXT, count_date "
                 "TEXT, direction TEXT, notes TEXT);"
                 "CREATE TABLE IF NOT EXISTS counts(file TEXT, hour INTEGER, cars INTEGER, "
                 "people INTEGER, PRIMARY KEY(file, hour));",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* days = nullptr;
    sqlite3_stmt* counts = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO days VALUES(?, ?, ?, ?, ?)", -1, &days, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO counts VALUES(?, ?, ?, ?)", -1, &counts,
                       nullptr);
    const auto text = [](sqlite3_stmt* statement, int index, const std::string& value) {
        if (value.empty()) {
            sqlite3_bind_null(statement, index);
        } else {
            sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        }
    };
    PlainDay day;
    bool done = true;
    for (const std::string& name : names) {
        done = done && readPlainly(name, day);
        text(days, 1, name);
        text(days, 2, day.site);
        text(days, 3, day.countDate);
        text(days, 4, day.direction);
        text(days, 5, day.notes);
        done = done && sqlite3_step(days) == SQLITE_DONE;
        sqlite3_reset(days);
        text(counts, 1, name);
        for (int h = 0; h < 24; ++h) {
            sqlite3_bind_int(counts, 2, h + 1);
            sqlite3_bind_int(counts, 3, static_cast<int>(day.cars[h]));
            sqlite3_bind_int(counts, 4, static_cast<int>(day.people[h]));
            done = done && sqlite3_step(counts) == SQLITE_DONE;
            sqlite3_reset(counts);
        }
    }
    sqlite3_finalize(days);
    sqlite3_finalize(counts);
    done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// Everything the database holds, as text.
std::string databaseContent(const std::string& path) {
    sqlite3* db = nullptr;
    std::string content;
    sqlite3_open(path.c_str(), &db);
    for (const char* query :
         {"SELECT * FROM days ORDER BY file", "SELECT * FROM counts ORDER BY file, hour"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, query, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* value = sqlite3_column_text(statement, c);
                content += value ? reinterpret_cast<const char*>(value) : "NULL";
                content += '|';
            }
            content += '\n';
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return content;
}

void removeDatabase(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// ---- The pairs ---------------------------------------------------------------------------------

constexpr int kYear = 365;
constexpr int kExportPerSite = 1000;

void Ours_SiteReport(benchmark::State& state) {
    const std::vector<std::string>& names = siteFolders(kYear).names();
    if (oursReport(names) != plainReport(names)) state.SkipWithError("the reports differ");
    for (auto _ : state) benchmark::DoNotOptimize(oursReport(names));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

void Std_SiteReport(benchmark::State& state) {
    const std::vector<std::string>& names = siteFolders(kYear).names();
    for (auto _ : state) benchmark::DoNotOptimize(plainReport(names));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

void Ours_ExportSqlite(benchmark::State& state) {
    const SiteFolders& sites = siteFolders(kExportPerSite);
    const std::string ours = sites.output("ours.db");
    const std::string plain = sites.output("plain.db");
    removeDatabase(ours);
    removeDatabase(plain);
    if (!oursExport(sites.names(), ours) || !plainExport(sites.names(), plain) ||
        databaseContent(ours) != databaseContent(plain)) {
        state.SkipWithError("the databases differ");
    }
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(ours);
        state.ResumeTiming();
        if (!oursExport(sites.names(), ours)) state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sites.names().size()));
}

void Std_ExportSqlite(benchmark::State& state) {
    const SiteFolders& sites = siteFolders(kExportPerSite);
    const std::string plain = sites.output("plain.db");
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabase(plain);
        state.ResumeTiming();
        if (!plainExport(sites.names(), plain)) state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sites.names().size()));
}

}  // namespace

BENCHMARK(Ours_SiteReport)->Name("Ours/SiteReport/3650Days")->Unit(benchmark::kMillisecond);
BENCHMARK(Std_SiteReport)->Name("Std/SiteReport/3650Days")->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_ExportSqlite)->Name("Ours/ExportSqlite/10000Days")->Unit(benchmark::kMillisecond);
BENCHMARK(Std_ExportSqlite)->Name("Std/ExportSqlite/10000Days")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
