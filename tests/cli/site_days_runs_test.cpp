// report and export --sqlite run in the test's own process, with its streams (under Wine too),
// in a folder of a week at one site, a day at another and a day without a site: the report's
// CSV, the database's rows against summary's totals, and the exit statuses and lines of what
// goes wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli_days.h"

namespace {

// The report and print's PDFs are painted by a program of their own: here that program says
// that it was reached, and with which command.
int noPainting(std::string_view command, ArgumentList, Streams streams) {
    streams.err << "the program that paints was started for " << command << kEnd;
    return 99;
}

// Monday to Sunday at a site whose name CSV must quote: on weekdays 300 cars at hour 8, 400 at
// hour 17 (401 on Monday) and 10 in every other hour, 20 people at hour 8; at the weekend 100
// cars at hour 12 and nobody. Each day's details name the site and the count date.
const Day kWeekday{"weekday", [](int h) { return h == 8    ? 300
                                                 : h == 17 ? 400
                                                           : 10; },
                   [](int h) { return h == 8 ? 20 : 0; }};
const Day kMonday{"monday", [](int h) { return h == 8    ? 300
                                               : h == 17 ? 401
                                                         : 10; },
                  [](int h) { return h == 8 ? 20 : 0; }};
const Day kWeekendDay{"weekend", [](int h) { return h == 12 ? 100 : 0; }, [](int) { return 0; }};

const std::string kReportHeader =
    "site,days,cars_per_day,people_per_day,weekdays,cars_per_weekday,weekend_days,"
    "cars_per_weekend_day,am_peak_hour,am_peak_cars,pm_peak_hour,pm_peak_cars\r\n";
// 4801 cars and 100 people in 7 days; weekdays 4601 cars, their hour 17 2001 cars in 5 days.
const std::string kWeekRow =
    "\"Main Street, north\",7,685.9,14.3,5,920.2,2,100.0,8,300.0,17,400.2\r\n";
// The street's day without details or a date in its name: its peaks over its one day.
const std::string kDepotRow = "depot,1,3750.0,7.0,0,,0,,8,500.0,17,500.0\r\n";
// The largest count in every hour, in the current folder.
const std::string kMaxRow =
    ".,1,51539607528.0,51539607528.0,0,,0,,1,2147483647.0,13,2147483647.0\r\n";

class SiteDays : public DaysFolder {
protected:
    void SetUp() override {
        DaysFolder::SetUp();
        std::filesystem::create_directories(folder_ / "main");
        std::filesystem::create_directories(folder_ / "depot");
        for (int d = 4; d <= 10; ++d) {
            const std::string date =
                "2026-05-" + std::string(d < 10 ? "0" : "") + std::to_string(d);
            const Day& day = d == 4 ? kMonday : d <= 8 ? kWeekday : kWeekendDay;
            const std::string name = "main/" + date + ".Sim";
            writeBytes(pathOf(name), simulationBytes(day));
            writeBytes(pathOf(name + ".json"),
                       R"({"site": "Main Street, north", "count_date": ")" + date + R"("})");
            week_.push_back(name);
        }
        writeBytes(pathOf("depot/day.Sim"), simulationBytes(kStreet));
    }

    int runTool(const std::vector<std::string>& arguments) {
        out_.str("");
        err_.str("");
        return runCli(arguments, {out_, err_}, noPainting);
    }

    std::vector<std::string> report(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"report"};
        arguments.insert(arguments.end(), week_.begin(), week_.end());
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    std::vector<std::string> week_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// ---- The runs ----------------------------------------------------------------------------------

struct SiteRun {
    const char* name;
    std::vector<std::string> arguments;  // after the week's days for a report of "week"
    bool week;
    int exitCode;
    std::string out;
    std::string err;
};

void PrintTo(const SiteRun& run, std::ostream* out) { *out << run.name; }

class SiteRuns : public SiteDays, public ::testing::WithParamInterface<SiteRun> {};

TEST_P(SiteRuns, WriteTheirTextsAndGiveTheirExitCode) {
    const SiteRun& run = GetParam();
    writeBytes(pathOf("list.txt"), "max.Sim\ndepot/day.Sim\n");
    writeBytes(pathOf("broken.Sim"), simulationBytes(kMax));
    writeBytes(pathOf("broken.Sim.json"), R"({"site": 4})");
    const std::string word = readBytes(pathOf("word.Sim"));
    EXPECT_EQ(runTool(run.week ? report(run.arguments) : run.arguments), run.exitCode);
    EXPECT_EQ(out_.str(), run.out);
    EXPECT_EQ(err_.str(), lines(run.err));
    EXPECT_EQ(readBytes(pathOf("word.Sim")), word);
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{}) << "a run wrote files";
}

std::string tryHelp(const std::string& command) {
    return "Try 'traffic-counts-cli " + command + " --help'.\n";
}

const SiteRun kSiteRuns[] = {
    {"ReportOfThreeSites",
     {"depot/day.Sim", "max.Sim"},
     true,
     0,
     kReportHeader + kWeekRow + kDepotRow + kMaxRow,
     ""},
    {"ReportOfAList",
     {"report", "--files-from", "list.txt"},
     false,
     0,
     kReportHeader + kMaxRow + kDepotRow,
     ""},
    {"ReportGoesOnPastAMissingDay",
     {"report", "max.Sim", "gone.Sim"},
     false,
     1,
     kReportHeader + kMaxRow,
     "traffic-counts-cli: gone.Sim: File not found.\n"},
    {"ReportOfADayWhoseDetailsAreFaulty",
     {"report", "broken.Sim"},
     false,
     1,
     kReportHeader + kMaxRow,
     "traffic-counts-cli: broken.Sim.json: the day's details are not used: its member \"site\" "
     "is not a string\n"},
    {"ReportOfNoDayThatCanBeRead",
     {"report", "word.Sim"},
     false,
     1,
     kReportHeader,
     "traffic-counts-cli: word.Sim: Invalid numeric input.\n"},
    {"ReportWithoutDays",
     {"report"},
     false,
     2,
     "",
     "traffic-counts-cli: report: no file given\n" + tryHelp("report")},
    {"ReportWithAPageButNoPdf",
     {"report", "--page", "Letter", "max.Sim"},
     false,
     2,
     "",
     "traffic-counts-cli: report: --page, --landscape and --force are for the PDF: --pdf OUT is "
     "needed\n" +
         tryHelp("report")},
    {"ReportWithAnUnknownOption",
     {"report", "--weekly", "max.Sim"},
     false,
     2,
     "",
     "traffic-counts-cli: report: unknown option '--weekly'\n" + tryHelp("report")},
    {"ReportWithAByteOrderMark",
     {"report", "--bom", "max.Sim"},
     false,
     0,
     "\xEF\xBB\xBF" + kReportHeader + kMaxRow,
     ""},
    {"ReportIntoAPdfWithAByteOrderMark",
     {"report", "--bom", "--pdf", "out/week.pdf", "max.Sim"},
     false,
     2,
     "",
     "traffic-counts-cli: report: --bom is for the CSV, not the PDF\n" + tryHelp("report")},
    {"ReportIntoAPdfGoesToThePaintingProgram",
     {"--pdf", "out/week.pdf"},
     true,
     99,
     "",
     "the program that paints was started for report\n"},
    {"ExportIntoADatabaseWithoutItsName",
     {"export", "--sqlite"},
     false,
     2,
     "",
     "traffic-counts-cli: export: option '--sqlite' needs a value\n" + tryHelp("export")},
    {"ExportIntoTwoDatabases",
     {"export", "--sqlite", "a.db", "--sqlite=b.db", "max.Sim"},
     false,
     2,
     "",
     "traffic-counts-cli: export: one --sqlite DB at most\n" + tryHelp("export")},
    {"ExportIntoADatabaseWithAByteOrderMark",
     {"export", "--bom", "--sqlite", "out/year.db", "max.Sim"},
     false,
     2,
     "",
     "traffic-counts-cli: export: --bom is for the CSV, not a database\n" + tryHelp("export")},
    {"ExportIntoAFolder",
     {"export", "--sqlite", "out", "max.Sim"},
     false,
     1,
     "",
     "traffic-counts-cli: out: is a folder\n"},
    {"ExportIntoAFolderThatDoesNotExist",
     {"export", "--sqlite", "gone/year.db", "max.Sim"},
     false,
     1,
     "",
#ifdef _WIN32
     // Windows shows its names with "\\".
     "traffic-counts-cli: gone\\year.db: the folder \"gone\" does not exist\n"},
#else
     "traffic-counts-cli: gone/year.db: the folder \"gone\" does not exist\n"},
#endif
    {"ExportIntoAFileThatIsNoDatabase",
     {"export", "--sqlite", "word.Sim", "max.Sim"},
     false,
     1,
     "",
     "traffic-counts-cli: word.Sim: file is not a database\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, SiteRuns, ::testing::ValuesIn(kSiteRuns));

// The report's help names its columns, and needs no painting even with --pdf.
TEST_F(SiteDays, ReportHelpNeedsNoPainting) {
    ASSERT_EQ(runTool({"report", "-h", "--pdf", "out/week.pdf"}), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind("Usage: traffic-counts-cli report ", 0), 0u);
    EXPECT_NE(out_.str().find("  site,days,cars_per_day,people_per_day,weekdays,"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(err_.str(), "");
}

// ---- The database ------------------------------------------------------------------------------

using Rows = std::vector<std::vector<std::string>>;

Rows query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    Rows rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// What summary writes of these days: each day's name and its two totals.
Rows summaryTotals(const std::string& csv) {
    std::istringstream lines(csv);
    Rows totals;
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = splitCsvLine(line, ',');
        totals.push_back({fields.at(0), fields.at(1), fields.at(2)});
    }
    return totals;
}

// Twice into one database, the second time with one day changed and one more: the changed
// day's rows are replaced, none is doubled, and the totals a query gives are summary's.
TEST_F(SiteDays, ExportIntoADatabaseTwiceOverChangedDays) {
    const std::string db = pathOf("out/year.db");
    std::vector<std::string> days = week_;
    days.insert(days.end(), {"depot/day.Sim", "max.Sim"});
    std::vector<std::string> arguments = {"export", "--sqlite", db};
    arguments.insert(arguments.end(), days.begin(), days.end());
    ASSERT_EQ(runTool(arguments), 0) << err_.str();
    EXPECT_EQ(out_.str(), "") << "the rows go into the database, not the standard output";

    writeBytes(pathOf("depot/day.Sim"), simulationBytes(kNegative));
    writeBytes(pathOf("depot/day.Sim.json"), R"({"site": "Depot", "direction": "Eastbound"})");
    ASSERT_EQ(runTool({"export", "--sqlite", db, "depot/day.Sim", "negative.Sim"}), 0)
        << err_.str();
    days.push_back("negative.Sim");

    std::vector<std::string> summary = {"summary"};
    summary.insert(summary.end(), days.begin(), days.end());
    ASSERT_EQ(runTool(summary), 0);
    Rows expected = summaryTotals(out_.str());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(query(db,
                    "SELECT file, sum(cars), sum(people) FROM counts GROUP BY file "
                    "ORDER BY file"),
              expected);
    EXPECT_EQ(query(db, "SELECT count(*), count(DISTINCT file) FROM counts"),
              (Rows{{"240", "10"}}));
    EXPECT_EQ(query(db,
                    "SELECT site, count_date, direction, notes FROM days WHERE file IN "
                    "('depot/day.Sim', 'main/2026-05-09.Sim') ORDER BY file"),
              (Rows{{"Depot", "NULL", "Eastbound", "NULL"},
                    {"Main Street, north", "2026-05-09", "NULL", "NULL"}}));
    // The site's average weekday, as a spreadsheet or GIS would ask for it.
    EXPECT_EQ(query(db,
                    "SELECT round(avg(total), 1) FROM (SELECT sum(cars) AS total FROM counts "
                    "JOIN days USING (file) WHERE site = 'Main Street, north' AND "
                    "strftime('%w', count_date) BETWEEN '1' AND '5' GROUP BY file)"),
              (Rows{{"920.2"}}));
}

// A day that cannot be read is named and left out; the others go in.
TEST_F(SiteDays, ExportIntoADatabaseGoesOnPastAMissingDay) {
    const std::string db = pathOf("out/year.db");
    EXPECT_EQ(runTool({"export", "--sqlite", db, "gone.Sim", "max.Sim"}), 1);
    EXPECT_EQ(err_.str(), lines("traffic-counts-cli: gone.Sim: File not found.\n"));
    EXPECT_EQ(query(db, "SELECT file, count(*) FROM counts GROUP BY file"),
              (Rows{{"max.Sim", "24"}}));
}

}  // namespace
