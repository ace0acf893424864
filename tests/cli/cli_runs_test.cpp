// traffic-counts-cli run in the test's own process, with its streams, in a folder of known days:
// what each command line writes on standard output and standard error, its exit status, and
// what it leaves in the folders it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli_days.h"
#include "core/day_details.h"
#include "core/host_files.h"

namespace {

// An exported day with one of its lines (1 is the header) replaced.
std::string ExportWithLine(int line, const std::string& text) {
    std::istringstream rows(kExportHeader + ExportRows("max.Sim", kMax));
    std::string result;
    std::string row;
    for (int n = 1; std::getline(rows, row); ++n) result += (n == line ? text : row + "\n");
    return result;
}

// Print is a program of its own: a test that reaches it has gone wrong.
int NoPrinting(ArgumentList, Streams streams) {
    streams.Err << "the program that paints was started\n";
    return 99;
}

const std::string kNothingWritten = "traffic-counts-cli: import: nothing was written\n";

std::string TryHelp(const std::string& command) {
    return "Try 'traffic-counts-cli" + (command.empty() ? "" : " " + command) + " --help'.\n";
}

struct CliRun {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;
    std::string csv = {};   // written as in.csv before the run
    std::string list = {};  // written as list.txt before the run
};

void PrintTo(const CliRun& run, std::ostream* out) { *out << run.name; }

class CliFolder : public DaysFolder {
protected:
    int Run(const std::vector<std::string>& arguments) {
        out_.str("");
        err_.str("");
        return RunCli(arguments, {out_, err_}, NoPrinting);
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

class CliRuns : public CliFolder, public ::testing::WithParamInterface<CliRun> {};

TEST_P(CliRuns, WriteTheirTextsAndGiveTheirExitCode) {
    const CliRun& run = GetParam();
    if (!run.csv.empty()) WriteBytes(PathOf("in.csv"), run.csv);
    if (!run.list.empty()) WriteBytes(PathOf("list.txt"), run.list);
    EXPECT_EQ(Run(run.arguments), run.exitCode);
    EXPECT_EQ(out_.str(), run.out);
    EXPECT_EQ(err_.str(), run.err);
    EXPECT_EQ(FilesBelow("out"), std::vector<std::string>{})
        << "a failed or refused run wrote files";
}

// Three export rows, the third a line of 65 KiB.
std::string LongLine() {
    return kExportHeader + "max.Sim,1,0,0,,,,\r\n" + std::string(65 * 1024, 'x') + "\r\n";
}

// A CSV of whole days under the names given; the second name is 300 bytes long.
std::string DaysNamed(const std::vector<std::string>& names) {
    std::string csv = kExportHeader;
    for (const std::string& name : names) csv += ExportRows(name, kMax);
    return csv;
}

const std::string kLongName = std::string(296, 'n') + ".Sim";

// A list of names, each ended by a NUL byte.
std::string NulList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    return list;
}

const CliRun kRuns[] = {
    {"Version", {"-v"}, 0, "traffic-counts-cli 1.0\n", ""},
    {"NoCommand", {}, 2, "", "traffic-counts-cli: no command given\n" + TryHelp("")},
    {"UnknownCommand",
     {"sum", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: unknown command 'sum'\n" + TryHelp("")},
    {"UnknownOptionOfTheProgram",
     {"--all"},
     2,
     "",
     "traffic-counts-cli: unknown option '--all'\n" + TryHelp("")},
    {"HelpOfAnUnknownCommand",
     {"help", "sum"},
     2,
     "",
     "traffic-counts-cli: help: unknown command 'sum'\n" + TryHelp("")},
    {"SummaryOfThreeDays",
     {"summary", "max.Sim", "negative.Sim", "Main Street, north.Sim"},
     0,
     kSummaryHeader + kSummaryMax + kSummaryNegative + kSummaryStreet,
     ""},
    {"SummaryGoesOnPastAMissingFile",
     {"summary", "max.Sim", "gone.Sim", "negative.Sim"},
     1,
     kSummaryHeader + kSummaryMax + kSummaryNegative,
     "traffic-counts-cli: gone.Sim: File not found.\n"},
    {"SummaryOfAWord",
     {"summary", "word.Sim"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: word.Sim: Invalid numeric input.\n"},
    {"SummaryOfAFolder",
     {"summary", "out", "max.Sim"},
     1,
     kSummaryHeader + kSummaryMax,
     "traffic-counts-cli: out: is a folder\n"},
    {"SummaryInAFolderThatDoesNotExist",
     {"summary", "gone/max.Sim"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: gone/max.Sim: the folder \"gone\" does not exist\n"},
#ifndef _WIN32
    {"SummaryOfADevice",
     {"summary", "/dev/zero"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: /dev/zero: is a device\n"},
#endif
    {"SummaryWithoutFiles",
     {"summary"},
     2,
     "",
     "traffic-counts-cli: summary: no file given\n" + TryHelp("summary")},
    {"SummaryOfAFileAfterTheOptions",
     {"summary", "--", "-max.Sim"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: -max.Sim: File not found.\n"},
    {"SummaryWithAnUnknownOption",
     {"summary", "--all", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: summary: unknown option '--all'\n" + TryHelp("summary")},
    {"SummaryWithAListWithoutItsName",
     {"summary", "--files-from"},
     2,
     "",
     "traffic-counts-cli: summary: option '--files-from' needs a value\n" + TryHelp("summary")},
    {"SummaryOfAListByLines",
     {"summary", "max.Sim", "--files-from", "list.txt"},
     0,
     kSummaryHeader + kSummaryMax + kSummaryNegative + kSummaryStreet + kSummaryMax,
     "",
     "",
     "negative.Sim\nMain Street, north.Sim\n\nmax.Sim"},
    {"SummaryOfAListByNulBytes",
     {"summary", "-0", "--files-from=list.txt"},
     1,
     kSummaryHeader + kSummaryNegative + kSummaryMax,
#ifdef _WIN32
     "traffic-counts-cli: new\\nline.Sim: Invalid filename.\n",  // no name on Windows
#else
     "traffic-counts-cli: new\\nline.Sim: File not found.\n",
#endif
     "",
     NulList({"negative.Sim", "new\nline.Sim", "max.Sim"})},
    {"SummaryOfAListThatIsMissing",
     {"summary", "--files-from", "gone.txt", "max.Sim"},
     1,
     kSummaryHeader + kSummaryMax,
     "traffic-counts-cli: gone.txt: File not found.\n"},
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
     "traffic-counts-cli: gone.Sim: File not found.\n"},
    {"ExportOfAListByNulBytes",
     {"export", "--null", "--files-from", "list.txt"},
     0,
     kExportHeader + ExportRows("negative.Sim", kNegative) + ExportRows("max.Sim", kMax),
     "",
     "",
     NulList({"negative.Sim", "max.Sim"})},
    {"ImportOfAnHourOutOfTheDay",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:6: the hour \"25\" is not a whole number from 1 to 24.\n" +
         kNothingWritten,
     ExportWithLine(6, "max.Sim,25,1,1,,,,\n")},
    {"ImportOfACountBeyond32Bits",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: the count \"2147483648\" is not a whole number of 32 bits.\n" +
         kNothingWritten,
     ExportWithLine(3, "max.Sim,2,2147483648,0,,,,\n")},
    {"ImportOfARealCount",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:25: the count \"12.5\" is not a whole number of 32 bits.\n" +
         kNothingWritten,
     ExportWithLine(25, "max.Sim,24,0,12.5,,,,\n")},
    {"ImportOfARowWithAColumnMissing",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:4: the row has 3 columns, the header 8.\n" + kNothingWritten,
     ExportWithLine(4, "max.Sim,3,5\n")},
    {"ImportOfAnHourTwice",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: hour 1 of \"max.Sim\" comes twice.\n" + kNothingWritten,
     ExportWithLine(3, "max.Sim,1,0,0,,,,\n")},
    {"ImportOfADayWithoutItsLastHours",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"max.Sim\" lacks hours 23.\n" + kNothingWritten,
     ExportWithLine(24, "\n")},
    {"ImportOfADayWhoseRowsDisagreeOnItsSite",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:5: the site \"B\" of \"max.Sim\" differs from line 2's \"\".\n" +
         kNothingWritten,
     ExportWithLine(5, "max.Sim,4,2147483647,2147483647,B,,,\n")},
    {"ImportOfACountDateThatIsNoDate",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: the count date \"2026-5-4\" is not a date as YYYY-MM-DD.\n" +
         kNothingWritten,
     ExportWithLine(2, "max.Sim,1,2147483647,2147483647,,2026-5-4,,\n")},
    {"ImportOfANameWithAFolderAbove",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"days/../max.Sim\" holds \"..\", which could lead out of "
     "the folder.\n" +
         kNothingWritten,
     DaysNamed({"days/max.Sim", "days/../max.Sim"})},
    {"ImportOfAFolderWithoutAName",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"days/\" names no file of its own.\n" + kNothingWritten,
     DaysNamed({"days/"})},
    {"ImportOfANameWithAnEmptyPart",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"days//max.Sim\" has an empty part.\n" + kNothingWritten,
     DaysNamed({"days//max.Sim"})},
    {"ImportOfANameOnADrive",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"C:max.Sim\" begins with a drive.\n" + kNothingWritten,
     DaysNamed({"C:max.Sim"})},
    {"ImportOfTwoNamesOfOneFile",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"a/./max.Sim\" and \"a/max.Sim\" (line 2) are both "
     "written to \"max.Sim\".\n" +
         kNothingWritten,
     DaysNamed({"a/max.Sim", "a/./max.Sim"})},
    {"ImportOfAFileWhereAFolderGoes",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"site\" is written where other days need a folder.\n" +
         kNothingWritten,
     DaysNamed({"site", "site/max.Sim"})},
#ifndef _WIN32
    {"ImportOfANameTooLongAmongGoodOnes",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"out/" + kLongName +
         "\" has a name of 300 bytes; the "
         "folder takes names of at most 255.\n" +
         kNothingWritten,
     DaysNamed({"max.Sim", kLongName, "negative.Sim"})},
#endif
    {"ImportOfALineOf65KiB",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: the line is longer than 64 KiB.\n" + kNothingWritten,
     LongLine()},
    {"ImportWithoutAPeopleColumn",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:1: the header has no column people.\n" + kNothingWritten,
     "file,hour,cars\r\nmax.Sim,1,0\r\n"},
    {"ImportOfSemicolonsAsTheyAreCommas",
     {"import", "--delimiter", ",", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:1: the header has no column file.\n"
     "traffic-counts-cli: in.csv:1: the header has no column hour.\n"
     "traffic-counts-cli: in.csv:1: the header has no column cars.\n"
     "traffic-counts-cli: in.csv:1: the header has no column people.\n" +
         kNothingWritten,
     "file;hour;cars;people\r\n" + ExportRows("max.Sim", kMax, ';', "")},
    {"ImportWithAnUnknownDelimiter",
     {"import", "-d", "|", "in.csv", "out"},
     2,
     "",
     "traffic-counts-cli: import: --delimiter takes comma, semicolon or tab, not '|'\n" +
         TryHelp("import")},
    {"ImportOfAQuoteNeverClosed",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: a quoted field is not closed.\n" + kNothingWritten,
     ExportWithLine(3, "\"max.Sim,2,1,1,,,,\n")},
    {"ImportOfAMissingCsv",
     {"import", "gone.csv", "out"},
     1,
     "",
     "traffic-counts-cli: gone.csv: File not found.\n" + kNothingWritten},
#ifndef _WIN32
    {"ImportOfADevice",
     {"import", "/dev/zero", "out"},
     1,
     "",
     "traffic-counts-cli: /dev/zero: is a device\n" + kNothingWritten},
#endif
    {"ImportIntoAFile",
     {"import", "in.csv", "max.Sim/out"},
     1,
     "",
     "traffic-counts-cli: import: \"max.Sim\" is not a folder\n" + kNothingWritten,
     DaysNamed({"max.Sim"})},
    {"ImportWithoutAFolder",
     {"import", "in.csv"},
     2,
     "",
     "traffic-counts-cli: import: a CSV file and a folder are needed\n" + TryHelp("import")},
    {"PrintWithoutAPdf",
     {"print", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --pdf OUT is needed\n" + TryHelp("print")},
    {"PrintWithAnOptionForItsPdf",
     {"print", "--pdf", "--landscape", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: option '--pdf' needs a value, not the option '--landscape'\n" +
         TryHelp("print")},
    {"PrintOnA5",
     {"print", "--pdf", "out/day.pdf", "--page", "A5", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --page takes A4 or Letter, not 'A5'\n" + TryHelp("print")},
    {"PrintWithoutDays",
     {"print", "--pdf=out/day.pdf", "--landscape"},
     2,
     "",
     "traffic-counts-cli: print: no file given\n" + TryHelp("print")},
};

INSTANTIATE_TEST_SUITE_P(Table, CliRuns, ::testing::ValuesIn(kRuns));

// Each command's help, asked for in any of its three ways, is the same text on standard output:
// the command's own usage.
class CommandHelp : public CliFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandHelp, IsTheSameInEveryWayAsked) {
    const std::string command = GetParam();
    ASSERT_EQ(Run({"help", command}), 0) << err_.str();
    const std::string help = out_.str();
    EXPECT_EQ(help.rfind("Usage: traffic-counts-cli " + command + " ", 0), 0u) << help;
    EXPECT_EQ(err_.str(), "");
    for (const char* ask : {"--help", "-h"}) {
        EXPECT_EQ(Run({command, ask}), 0) << ask;
        EXPECT_EQ(out_.str(), help) << ask;
        EXPECT_EQ(err_.str(), "") << ask;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp,
                         ::testing::Values("summary", "export", "import", "print"));

// The program's own help is the same for --help, -h and help, and names every command.
TEST_F(CliFolder, ProgramHelpNamesEveryCommand) {
    ASSERT_EQ(Run({"help"}), 0);
    const std::string help = out_.str();
    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"-h"}}) {
        EXPECT_EQ(Run(asked), 0);
        EXPECT_EQ(out_.str(), help);
    }
    for (const char* command : {"summary", "export", "import", "print", "help"}) {
        EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    }
}

#ifndef _WIN32
// A name may hold any byte but NUL: listed by NUL bytes, a day whose name holds a line end is
// read, and its name is quoted in the CSV.
TEST_F(CliFolder, AListByNulBytesHoldsNamesWithLineEnds) {
    WriteBytes(PathOf("new\nline.Sim"), SimulationBytes(kMax));
    WriteBytes(PathOf("list.txt"),
               NulList({"negative.Sim", "new\nline.Sim", "Main Street, north.Sim"}));
    ASSERT_EQ(Run({"summary", "--null", "--files-from", "list.txt"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), kSummaryHeader + kSummaryNegative + "\"new\nline.Sim\"" + kSummaryOfMax +
                              kSummaryStreet);
}
#endif

// Details with a comma, a quote and a line end, which CSV must quote.
DayDetails StreetDetails() {
    DayDetails details;
    details.site = "Main Street, east";
    details.countDate = "2026-05-04";
    details.direction = "Northbound";
    details.notes = "Rain at noon,\nthen \"dry\"";
    return details;
}

// A day's details go into its summary row and onto every one of its export rows; a details file
// that is no JSON is named on standard error, the day's counts go out without details, and the
// status says that something failed.
TEST_F(CliFolder, DetailsGoIntoTheRows) {
    WriteBytes(PathOf("max.Sim.json"), DayDetailsText(StreetDetails()));
    WriteBytes(PathOf("negative.Sim.json"), "{\"site\": ");
    const std::string fault =
        "traffic-counts-cli: negative.Sim.json: the day's details are not used: " +
        ReadDayDetails(SystemHostFiles(), "negative.Sim").fault + "\n";
    const std::string details = ",\"Main Street, east\",2026-05-04,Northbound";
    const std::string summaryOfMax = kSummaryOfMax.substr(0, kSummaryOfMax.size() - 5);

    EXPECT_EQ(Run({"summary", "max.Sim", "negative.Sim"}), 1);
    EXPECT_EQ(out_.str(),
              kSummaryHeader + "max.Sim" + summaryOfMax + details + "\r\n" + kSummaryNegative);
    EXPECT_EQ(err_.str(), fault);

    EXPECT_EQ(Run({"export", "max.Sim", "negative.Sim"}), 1);
    EXPECT_EQ(out_.str(), kExportHeader +
                              ExportRows("max.Sim", kMax, ',',
                                         details + ",\"Rain at noon,\nthen \"\"dry\"\"\"") +
                              ExportRows("negative.Sim", kNegative));
    EXPECT_EQ(err_.str(), fault);
}

// The days exported from two sites whose days have the same names, imported into a folder that
// does not exist yet, are the same files, byte for byte, in the sites' folders, with their
// details beside them: the names keep their folders below the folder all of them share, the
// counts and details go through CSV and back.
TEST_F(CliFolder, ExportThenImportKeepsTheSitesApart) {
    std::vector<std::string> exported = {"export"};
    for (const char* site : {"week/siteA", "week/siteB"}) {
        std::filesystem::create_directories(folder_ / site);
        for (const Day* day : {&kMax, &kNegative, &kStreet}) {
            const std::string name = std::string(site) + "/" + day->name;
            WriteBytes(PathOf(name), SimulationBytes(*day));
            exported.push_back(name);
        }
    }
    // Both sites' days are different, so that a mix-up shows.
    WriteBytes(PathOf("week/siteB/max.Sim"), SimulationBytes(kNegative));
    WriteBytes(PathOf("week/siteA/max.Sim.json"), DayDetailsText(StreetDetails()));
    ASSERT_EQ(Run(exported), 0) << err_.str();
    WriteBytes(PathOf("week.csv"), out_.str());
    ASSERT_EQ(Run({"import", "week.csv", "new/days"}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(FilesBelow("new/days"),
              (std::vector<std::string>{"siteA/Main Street, north.Sim", "siteA/max.Sim",
                                        "siteA/max.Sim.json", "siteA/negative.Sim",
                                        "siteB/Main Street, north.Sim", "siteB/max.Sim",
                                        "siteB/negative.Sim"}));
    for (const std::string& name : FilesBelow("new/days")) {
        EXPECT_EQ(ReadBytes(PathOf("new/days/" + name)), ReadBytes(PathOf("week/" + name))) << name;
    }
    const DetailsReading imported = ReadDayDetails(SystemHostFiles(), "new/days/siteA/max.Sim");
    EXPECT_EQ(imported.fault, "");
    EXPECT_EQ(imported.details, StreetDetails());
}

// Days all in one folder go straight into DIR, from a CSV of an older export (no details)
// separated by semicolons (found from its header) or by tabs (as the option says).
struct Separated {
    const char* name;
    char separator;
    const char* option;  // --delimiter's value; empty for none
};

class SeparatedImports : public CliFolder, public ::testing::WithParamInterface<Separated> {};

TEST_P(SeparatedImports, WriteTheSameBytes) {
    const Separated& run = GetParam();
    const char separator = run.separator;
    const std::string header =
        std::string("file") + separator + "hour" + separator + "cars" + separator + "people\r\n";
    WriteBytes(PathOf("in.csv"), header + ExportRows("site-4/max.Sim", kMax, separator, "") +
                                     ExportRows("site-4/negative.Sim", kNegative, separator, ""));
    std::vector<std::string> arguments = {"import", "in.csv", "out"};
    if (run.option[0] != '\0') arguments.insert(arguments.begin() + 1, {"--delimiter", run.option});
    ASSERT_EQ(Run(arguments), 0) << err_.str();
    EXPECT_EQ(FilesBelow("out"), (std::vector<std::string>{"max.Sim", "negative.Sim"}));
    EXPECT_EQ(ReadBytes(PathOf("out/max.Sim")), SimulationBytes(kMax));
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), SimulationBytes(kNegative));
}

const Separated kSeparated[] = {
    {"Semicolons", ';', ""},
    {"Tabs", '\t', ""},
    {"TabsAsTheOptionSays", '\t', "tab"},
    {"SemicolonsAsTheOptionSays", ';', "semicolon"},
};

INSTANTIATE_TEST_SUITE_P(Separators, SeparatedImports, ::testing::ValuesIn(kSeparated),
                         [](const auto& info) { return std::string(info.param.name); });

// An existing file stops the whole import unless --force is given; with it, every file is
// replaced.
TEST_F(CliFolder, AnExistingFileIsReplacedOnlyWithForce) {
    ASSERT_EQ(Run({"export", "max.Sim", "negative.Sim"}), 0);
    WriteBytes(PathOf("week.csv"), out_.str());
    WriteBytes(PathOf("out/negative.Sim"), "7\r\n");

    EXPECT_EQ(Run({"import", "week.csv", "out"}), 1);
    EXPECT_EQ(err_.str(),
              "traffic-counts-cli: week.csv:26: \"out/negative.Sim\" exists; --force "
              "replaces it.\n" +
                  kNothingWritten);
    EXPECT_EQ(FilesBelow("out"), std::vector<std::string>{"negative.Sim"});
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), "7\r\n");

    EXPECT_EQ(Run({"import", "--force", "week.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(ReadBytes(PathOf("out/max.Sim")), SimulationBytes(kMax));
    EXPECT_EQ(ReadBytes(PathOf("out/negative.Sim")), SimulationBytes(kNegative));
}

// A folder named relative to the current one, with either of Windows' separators there: days
// are exported from it and imported over files that exist, each keeping its folder below DIR
// (the names share none), and nothing is left beside them.
class RelativeFolders : public CliFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(RelativeFolders, ExportAndImportThroughThem) {
    const std::string out = GetParam();
    for (const char* folder : {"days", "out/out", "out/days"}) {
        std::filesystem::create_directories(folder_ / folder);
    }
    WriteBytes(PathOf("out/max.Sim"), SimulationBytes(kMax));
    WriteBytes(PathOf("days/negative.Sim"), SimulationBytes(kNegative));
    WriteBytes(PathOf("out/out/max.Sim"), "7\r\n");
    WriteBytes(PathOf("out/days/negative.Sim"), "7\r\n");

    ASSERT_EQ(Run({"export", out + "max.Sim", "days/negative.Sim"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), kExportHeader + ExportRows(out + "max.Sim", kMax) +
                              ExportRows("days/negative.Sim", kNegative));
    WriteBytes(PathOf("days.csv"), out_.str());
    ASSERT_EQ(Run({"import", "--force", "days.csv", out}), 0) << err_.str();
    EXPECT_EQ(ReadBytes(PathOf("out/out/max.Sim")), SimulationBytes(kMax));
    EXPECT_EQ(ReadBytes(PathOf("out/days/negative.Sim")), SimulationBytes(kNegative));
    EXPECT_EQ(FilesBelow("out"),
              (std::vector<std::string>{"days/negative.Sim", "max.Sim", "out/max.Sim"}));
}

const char* const kRelativeFolders[] = {
    "out/",
    "./out/",
#ifdef _WIN32
    "out\\",
    ".\\out/",
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, RelativeFolders, ::testing::ValuesIn(kRelativeFolders));

#ifndef _WIN32
// A link in DIR, at a target's place or on its way, that leads out of DIR: dangling or not, the
// import refuses it, with --force too, and nothing is written inside DIR or where it leads.
struct LinkCase {
    const char* name;
    const char* link;    // in "out"
    const char* points;  // where it leads, from the test's folder
    bool force;
};

void PrintTo(const LinkCase& link, std::ostream* out) { *out << link.name; }

class LinksInTheFolder : public CliFolder, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinksInTheFolder, AreRefusedAndNothingIsWritten) {
    const LinkCase& link = GetParam();
    std::filesystem::create_directories(folder_ / "outside");
    WriteBytes(PathOf("outside/max.Sim"), "old");
    const std::filesystem::path at = folder_ / "out" / link.link;
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_symlink(folder_ / link.points, at);
    WriteBytes(PathOf("in.csv"), DaysNamed({"site/max.Sim", "other/negative.Sim"}));
    std::vector<std::string> arguments = {"import", "in.csv", "out"};
    if (link.force) arguments.push_back("--force");

    EXPECT_EQ(Run(arguments), 1);
    EXPECT_EQ(err_.str(), "traffic-counts-cli: in.csv:2: \"out/" + std::string(link.link) +
                              "\" is a link; no file is written through a link.\n" +
                              kNothingWritten);
    EXPECT_EQ(FilesBelow("outside"), std::vector<std::string>{"max.Sim"});
    EXPECT_EQ(ReadBytes(PathOf("outside/max.Sim")), "old");
    EXPECT_EQ(FilesBelow("out"), std::vector<std::string>{link.link}) << "beside the link";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / "other")) << "another day's folder";
}

const LinkCase kLinkCases[] = {
    {"ToAFileOutside", "site/max.Sim", "outside/max.Sim", false},
    {"ToAFileOutsideForced", "site/max.Sim", "outside/max.Sim", true},
    {"Dangling", "site/max.Sim", "outside/new.Sim", false},
    {"DanglingForced", "site/max.Sim", "outside/new.Sim", true},
    {"AsAFolderOnTheWay", "site", "outside", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinksInTheFolder, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
