// traffic-counts-cli run as from a terminal, in a folder of three known days: what it writes on
// standard output and standard error, and its exit code. The largest count in every hour, negative
// counts down to the smallest, and a name that CSV must quote.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "temp_folder.h"

namespace {

using Counts = std::function<std::int32_t(int hour)>;

// A known day held as two functions of the hour, 1 to 24, so that the stored file, the exported
// rows and the expected totals come from the same rule. The name is also the file's name in the
// test folder.
struct Day {
    const char* name;
    Counts cars;
    Counts people;
};

// Every total leaves 32 bits: 24 * 2147483647 = 51539607528. All hours tie for the peak, and the
// summary is expected to give the first of them, hour 1.
const Day kMax{"max.Sim", [](int) { return INT_MAX; }, [](int) { return INT_MAX; }};
// No car count is above zero, so a peak search that starts from 0 would fail here: the peak is
// -100 in hour 1. Cars add up to -100 * 300 = -30000. People are INT_MIN in hour 1 and -10 to 12
// in hours 2 to 24, which add up to 23, so the total is -2147483625.
const Day kNegative{"negative.Sim", [](int h) { return -100 * h; },
                    [](int h) { return h == 1 ? INT_MIN : h - 12; }};
// The comma in the name makes CSV quote it. Cars peak at 500 in both hour 8 and hour 17, and the
// earlier one counts. Their total is 3000 - 80 - 170 + 1000 = 3750.
const Day kStreet{"Main Street, north.Sim", [](int h) { return h == 8 || h == 17 ? 500 : 10 * h; },
                  [](int h) { return h == 12 ? 7 : 0; }};

// The file as Save writes it.
std::string SimulationBytes(const Day& day) {
    std::string bytes;
    for (int h = 1; h <= 24; ++h) {
        // Cars come before people in each hour, one number a line, 48 lines in all. Hour 8 of
        // kStreet gives "500\r\n0\r\n". The line ends are spelled out because the tests compare
        // whole files byte for byte.
        bytes += std::to_string(day.cars(h)) + "\r\n" + std::to_string(day.people(h)) + "\r\n";
    }
    return bytes;
}

const std::string kExportHeader = "file,hour,cars,people\r\n";

// The 24 rows export gives a day, its name as CSV writes it.
std::string ExportRows(const std::string& field, const Day& day) {
    std::string rows;
    for (int h = 1; h <= 24; ++h) {
        // The name comes in as `field`, apart from the day, because its CSV form may differ from
        // day.name: in quotes for kStreet, or with a folder before it as in "a/max.Sim".
        rows += field + "," + std::to_string(h) + "," + std::to_string(day.cars(h)) + "," +
                std::to_string(day.people(h)) + "\r\n";
    }
    return rows;
}

// An exported day with one of its lines (1 is the header) replaced.
std::string ExportWithLine(int line, const std::string& text) {
    std::istringstream rows(kExportHeader + ExportRows("max.Sim", kMax));
    std::string result;
    std::string row;
    // getline cuts at the line feed only, so a kept row still has its carriage return and gets
    // back just the "\n". The replacement goes in as it is and must bring its own line end; a bare
    // "\n" leaves an empty line, which takes that hour out of the day.
    for (int n = 1; std::getline(rows, row); ++n) result += (n == line ? text : row + "\n");
    return result;
}

// The three rows below follow this column order: both totals, then hour and count of the cars'
// peak, then of the people's. Their numbers are written out rather than computed from the days, so
// that they check the program's arithmetic independently.
const std::string kSummaryHeader =
    "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,people_peak\r\n";
const std::string kSummaryMax = "max.Sim,51539607528,51539607528,1,2147483647,1,2147483647\r\n";
const std::string kSummaryNegative = "negative.Sim,-30000,-2147483625,1,-100,24,12\r\n";
const std::string kSummaryStreet = "\"Main Street, north.Sim\",3750,7,8,500,12,7\r\n";

// Only the first line of the usage text; UpToUsage cuts the rest off, so the help can be reworded
// below this line without touching the table.
const std::string kUsage = "Usage: traffic-counts-cli COMMAND ARGUMENTS...\n";
// Ends the error output of an import refused for what the CSV holds or for a file already there. A
// CSV that cannot be found gives its own line alone.
const std::string kNothingWritten = "traffic-counts-cli import: nothing was written.\n";

// One row of the table below. The two last fields have defaults, so a row that needs neither the
// usage cut nor an input file ends after `err`.
struct CliRun {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;
    // Expected texts that end in the usage: compared up to its first line.
    bool usage = false;
    // Written as in.csv before the run.
    std::string csv = {};
};

// GoogleTest finds this through the parameter's type when it describes a case, so it has to stay
// in the namespace of CliRun. Without it a failing case would be shown as raw bytes instead of its
// name.
void PrintTo(const CliRun& run, std::ostream* out) { *out << run.name; }

// The first line of the usage where a text ends in it.
std::string UpToUsage(const std::string& text, bool usage) {
    // A text without the usage line comes back whole, and so does every text of a row that expects
    // no usage. Usage printed where it does not belong therefore still shows as a difference.
    const std::size_t at = text.find(kUsage);
    return usage && at != std::string::npos ? text.substr(0, at + kUsage.size()) : text;
}

// Gives each test the three days, one unreadable file and an empty folder "out", and runs the
// program's command function within the test process with its two outputs caught in strings.
class CliFolder : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        for (const Day* day : {&kMax, &kNegative, &kStreet}) {
            WriteBytes(PathOf(day->name), SimulationBytes(*day));
        }
        // Two whole numbers and then a real one, which is expected to be refused as invalid input.
        WriteBytes(PathOf("word.Sim"), "1\r\n2\r\n12.5\r\n");
        // Kept apart from the input files, so that whatever is found in it was put there by a
        // command or by the test itself.
        std::filesystem::create_directory(folder_ / "out");
    }

    int Run(const std::vector<std::string>& arguments) {
        // Both texts are emptied first, so they hold the last run only. A test that feeds one
        // command's output to the next must save out_.str() before it calls Run again.
        out_.str("");
        err_.str("");
        return RunCli(arguments, {out_, err_});
    }

    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out")) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no set order. The sort is by character code, which puts
        // capitals first: "Main Street, north.Sim" comes before "max.Sim".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

class CliRuns : public CliFolder, public ::testing::WithParamInterface<CliRun> {};

TEST_P(CliRuns, WriteTheirTextsAndGiveTheirExitCode) {
    const CliRun& run = GetParam();
    // Rows without CSV text leave in.csv missing. ImportWithoutAFolder names it all the same, and
    // the run must be refused for its arguments before the file matters.
    if (!run.csv.empty()) WriteBytes(PathOf("in.csv"), run.csv);
    EXPECT_EQ(Run(run.arguments), run.exitCode);
    // The usage cut is applied to both outputs, as help goes to standard output and a refusal to
    // standard error. The output that should be empty stays empty under it.
    EXPECT_EQ(UpToUsage(out_.str(), run.usage), run.out);
    EXPECT_EQ(UpToUsage(err_.str(), run.usage), run.err);
    EXPECT_EQ(Written(), std::vector<std::string>{}) << "a failed or refused run wrote files";
}

const CliRun kRuns[] = {
    {"Help", {"--help"}, 0, kUsage, "", true},
    {"Version", {"-v"}, 0, "traffic-counts-cli 1.0\n", ""},
    {"NoCommand", {}, 2, "", "traffic-counts-cli: no command given.\n" + kUsage, true},
    {"UnknownCommand",
     {"sum", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: unknown command 'sum'.\n" + kUsage,
     true},
    {"SummaryOfThreeDays",
     {"summary", "max.Sim", "negative.Sim", "Main Street, north.Sim"},
     0,
     kSummaryHeader + kSummaryMax + kSummaryNegative + kSummaryStreet,
     ""},
    {"SummaryGoesOnPastAMissingFile",
     {"summary", "max.Sim", "gone.Sim", "negative.Sim"},
     1,
     kSummaryHeader + kSummaryMax + kSummaryNegative,
     "gone.Sim: File not found.\n"},
    {"SummaryOfAWord",
     {"summary", "word.Sim"},
     1,
     kSummaryHeader,
     "word.Sim: Invalid numeric input.\n"},
    {"SummaryWithoutFiles",
     {"summary"},
     2,
     "",
     "traffic-counts-cli: summary: no file given.\n" + kUsage,
     true},
    {"SummaryOfAFileAfterTheOptions",
     {"summary", "--", "-max.Sim"},
     1,
     kSummaryHeader,
     "-max.Sim: File not found.\n"},
    {"SummaryWithAnUnknownOption",
     {"summary", "--all", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: summary: unknown option '--all'.\n" + kUsage,
     true},
    {"ExportOfThreeDays",
     {"export", "max.Sim", "negative.Sim", "Main Street, north.Sim"},
     0,
     kExportHeader + ExportRows("max.Sim", kMax) + ExportRows("negative.Sim", kNegative) +
         ExportRows("\"Main Street, north.Sim\"", kStreet),
     ""},
    {"ExportGoesOnPastAMissingFile",
     {"export", "gone.Sim", "max.Sim"},
     1,
     kExportHeader + ExportRows("max.Sim", kMax),
     "gone.Sim: File not found.\n"},
    {"ImportOfAnHourOutOfTheDay",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:6: the hour \"25\" is not a whole number from 1 to 24.\n" + kNothingWritten,
     false,
     ExportWithLine(6, "max.Sim,25,1,1\n")},
    {"ImportOfACountBeyond32Bits",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:3: the count \"2147483648\" is not a whole number of 32 bits.\n" + kNothingWritten,
     false,
     ExportWithLine(3, "max.Sim,2,2147483648,0\n")},
    {"ImportOfARealCount",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:25: the count \"12.5\" is not a whole number of 32 bits.\n" + kNothingWritten,
     false,
     ExportWithLine(25, "max.Sim,24,0,12.5\n")},
    {"ImportOfARowWithAColumnMissing",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:4: the row has 3 columns, the header 4.\n" + kNothingWritten,
     false,
     ExportWithLine(4, "max.Sim,3,5\n")},
    {"ImportOfAnHourTwice",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:3: hour 1 of \"max.Sim\" comes twice.\n" + kNothingWritten,
     false,
     ExportWithLine(3, "max.Sim,1,0,0\n")},
    {"ImportOfADayWithoutItsLastHours",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:2: \"max.Sim\" lacks hours 23.\n" + kNothingWritten,
     false,
     ExportWithLine(24, "\n")},
    {"ImportOfAFolderAbove",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:2: \"days/..\" names no file of its own.\n" + kNothingWritten,
     false,
     "file,hour,cars,people\r\ndays/..,1,0,0\r\n"},
    {"ImportOfAFolderWithoutAName",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:2: \"days/\" names no file of its own.\n" + kNothingWritten,
     false,
     "file,hour,cars,people\r\ndays/,1,0,0\r\n"},
    {"ImportOfTwoFilesOfOneName",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:26: \"b/max.Sim\" and \"a/max.Sim\" (line 2) are both \"max.Sim\".\n" +
         kNothingWritten,
     false,
     "file,hour,cars,people\r\n" + ExportRows("a/max.Sim", kMax) + "b/max.Sim,1,0,0\r\n"},
    {"ImportWithoutAPeopleColumn",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:1: the header has no column people.\n" + kNothingWritten,
     false,
     "file,hour,cars\r\nmax.Sim,1,0\r\n"},
    {"ImportOfAQuoteNeverClosed",
     {"import", "in.csv", "out"},
     1,
     "",
     "in.csv:3: a quoted field is not closed.\n" + kNothingWritten,
     false,
     ExportWithLine(3, "\"max.Sim,2,1,1\n")},
    {"ImportOfAMissingCsv",
     {"import", "gone.csv", "out"},
     1,
     "",
     "gone.csv: File not found.\n"},
    {"ImportWithoutAFolder",
     {"import", "in.csv"},
     2,
     "",
     "traffic-counts-cli: import: a CSV file and a folder are needed.\n" + kUsage,
     true},
    {"PrintWithoutAPdf",
     {"print", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --pdf OUT is needed.\n" + kUsage,
     true},
    {"PrintOnA5",
     {"print", "--pdf", "out/day.pdf", "--page", "A5", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --page takes A4 or Letter.\n" + kUsage,
     true},
    {"PrintOfNothingReadable",
     {"print", "--pdf", "out/day.pdf", "gone.Sim"},
     1,
     "",
     "gone.Sim: File not found.\n"
     "traffic-counts-cli print: no file could be read; out/day.pdf was not written.\n"},
};

// The cases are numbered by their place in the table, so a row put in the middle renumbers the
// ones after it.
INSTANTIATE_TEST_SUITE_P(Table, CliRuns, ::testing::ValuesIn(kRuns));

// The days exported from a folder and imported into another are the same files, byte for byte:
// the names lose their folder, the counts go through CSV and back.
TEST_F(CliFolder, ExportThenImportGivesTheSameBytes) {
    std::filesystem::create_directory(folder_ / "days");
    std::vector<std::string> exported = {"export"};
    for (const Day* day : {&kMax, &kNegative, &kStreet}) {
        WriteBytes(PathOf(std::string("days/") + day->name), SimulationBytes(*day));
        exported.push_back(std::string("days/") + day->name);
    }
    ASSERT_EQ(Run(exported), 0) << err_.str();
    // Saved before the import runs, since Run empties out_.
    WriteBytes(PathOf("week.csv"), out_.str());
    ASSERT_EQ(Run({"import", "week.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(Written(),
              (std::vector<std::string>{"Main Street, north.Sim", "max.Sim", "negative.Sim"}));
    for (const Day* day : {&kMax, &kNegative, &kStreet}) {
        EXPECT_EQ(ReadBytes(PathOf(std::string("out/") + day->name)), SimulationBytes(*day))
            << day->name;
    }
}

// An existing file stops the whole import unless --force is given; with it, every file is
// replaced.
TEST_F(CliFolder, AnExistingFileIsReplacedOnlyWithForce) {
    ASSERT_EQ(Run({"export", "max.Sim", "negative.Sim"}), 0);
    WriteBytes(PathOf("week.csv"), out_.str());
    // Content unlike any day's, so that an overwritten file can be told from one left alone.
    WriteBytes(PathOf("out/negative.Sim"), "7\r\n");

    EXPECT_EQ(Run({"import", "week.csv", "out"}), 1);
    EXPECT_EQ(err_.str(), "out/negative.Sim: exists; --force replaces it.\n" + kNothingWritten);
    // max.Sim comes first in the CSV and was not there before. Its absence shows that the import
    // looks for existing files before it writes the first one.
    EXPECT_EQ(Written(), std::vector<std::string>{"negative.Sim"});
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), "7\r\n");

    EXPECT_EQ(Run({"import", "--force", "week.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(ReadBytes(PathOf("out/max.Sim")), SimulationBytes(kMax));
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), SimulationBytes(kNegative));
}

// A folder named relative to the current one, with either of Windows' separators there: days
// are exported from it, imported into it over files that exist, and printed into it over a PDF
// that exists, each command writing where the name points and leaving nothing beside.
class RelativeFolders : public CliFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(RelativeFolders, ExportImportAndPrintThroughThem) {
    const std::string out = GetParam();
    // Needed for "days/../out/": outside Windows a path through a folder resolves only if that
    // folder exists, even when the next step leaves it again.
    std::filesystem::create_directory(folder_ / "days");
    WriteBytes(PathOf("out/max.Sim"), SimulationBytes(kMax));
    WriteBytes(PathOf("out/negative.Sim"), "7\r\n");
    WriteBytes(PathOf("out/day.pdf"), "old");

    ASSERT_EQ(Run({"export", out + "max.Sim", "negative.Sim"}), 0) << err_.str();
    // Export writes the name as it was given, folder and all; it is the import that drops the
    // folder and writes to "max.Sim".
    EXPECT_EQ(out_.str(), kExportHeader + ExportRows(out + "max.Sim", kMax) +
                              ExportRows("negative.Sim", kNegative));
    WriteBytes(PathOf("days.csv"), out_.str());
    EXPECT_EQ(Run({"import", "--force", "days.csv", out}), 0) << err_.str();
    EXPECT_EQ(ReadBytes(PathOf("out/max.Sim")), SimulationBytes(kMax));
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), SimulationBytes(kNegative));

    EXPECT_EQ(Run({"print", "--pdf", out + "day.pdf", "max.Sim"}), 0) << err_.str();
    // The old content was "old", so the PDF signature at the start shows that the file was really
    // replaced.
    EXPECT_EQ(ReadBytes(PathOf("out/day.pdf")).substr(0, 5), "%PDF-");
    // The exact list also catches a temporary file left beside the finished ones.
    EXPECT_EQ(Written(), (std::vector<std::string>{"day.pdf", "max.Sim", "negative.Sim"}));
}

// Each must end in a separator, because the test appends file names directly. The backslash forms
// are for Windows only; elsewhere a backslash is an ordinary character of a file name.
const char* const kRelativeFolders[] = {
    "out/",
    "./out/",
    "days/../out/",
#ifdef _WIN32
    "out\\",
    ".\\out/",
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, RelativeFolders, ::testing::ValuesIn(kRelativeFolders));

#ifndef _WIN32
// What a poppler tool prints for a PDF.
std::string PopplerOutput(const std::string& command) {
    std::string text;
    // If the pipe cannot be opened the text stays empty, and the tests then fail on the missing
    // content.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char block[4096];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) text.append(block, got);
        ::pclose(pipe);
    }
    return text;
}

std::vector<std::string> Pages(const std::string& pdf) {
    std::vector<std::string> pages;
    // The path is quoted for the shell because it may hold spaces, so it must not contain a single
    // quote. The lone "-" sends the text to standard output.
    std::istringstream text(PopplerOutput("pdftotext -layout '" + pdf + "' -"));
    // pdftotext ends each page with a form feed, the last one too, so splitting there gives one
    // entry a page and no empty one at the end.
    for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
    return pages;
}

// One count sheet a readable file, in order; the file that cannot be read has its line and no
// page. Painted without a display whatever the environment asks (the test runs with the X11
// platform asked for and no display).
TEST_F(CliFolder, PrintPaintsOneSheetAPage) {
    // The code is 1 because of gone.Sim, although the PDF is still written with the other three
    // days.
    EXPECT_EQ(Run({"print", "--pdf", "out/week.pdf", "max.Sim", "gone.Sim", "negative.Sim",
                   "Main Street, north.Sim"}),
              1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "gone.Sim: File not found.\n");
    const std::vector<std::string> pages = Pages(PathOf("out/week.pdf"));
    // Must stop the test when it fails, since the page number is used as an index into `words`
    // below.
    ASSERT_EQ(pages.size(), 3u);
    // One row a page, in the order of the arguments. -2400 is the cars of hour 24 in kNegative,
    // and "07:00-08:00" is hour 8, the peak of kStreet.
    const std::vector<std::vector<std::string>> words = {
        {"File: max.Sim", "2147483647", "51539607528"},
        {"File: negative.Sim", "-2147483648", "-2147483625", "-2400"},
        {"File: Main Street, north.Sim", "3750", "07:00-08:00"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Hourly counts"), std::string::npos) << "page " << p + 1;
        for (const std::string& word : words[p]) {
            EXPECT_NE(pages[p].find(word), std::string::npos) << "page " << p + 1 << ": " << word;
        }
    }
    // No --page was given, so this also checks that A4 is the default.
    EXPECT_NE(PopplerOutput("pdfinfo '" + PathOf("out/week.pdf") + "'").find("(A4)"),
              std::string::npos);
}

TEST_F(CliFolder, PrintOnLetterInLandscape) {
    ASSERT_EQ(Run({"print", "--landscape", "--pdf", "out/day.pdf", "--page", "Letter", "max.Sim"}),
              0)
        << err_.str();
    // Letter is 612 by 792 points upright, so the larger number first shows that the page was
    // turned.
    EXPECT_NE(PopplerOutput("pdfinfo '" + PathOf("out/day.pdf") + "'").find("792 x 612 pts"),
              std::string::npos);
}

// A PDF is saved as Save saves: a folder of that name is refused and left as it is.
TEST_F(CliFolder, PrintIntoAFolderIsRefused) {
    std::filesystem::create_directory(folder_ / "out" / "day.pdf");
    EXPECT_EQ(Run({"print", "--pdf", "out/day.pdf", "max.Sim"}), 1);
    EXPECT_EQ(err_.str(), "out/day.pdf: File access denied.\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "out" / "day.pdf"));
}
#endif

}  // namespace
