// traffic-counts-cli run in the test's own process, with its streams, in a folder of known days:
// what each command line writes on standard output and standard error, its exit status, and
// what it leaves in the folders it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli_days.h"
#include "core/day_details.h"
#include "core/host_files.h"

namespace {

// An exported day with one of its lines (1 is the header) replaced.
std::string exportWithLine(int line, const std::string& text) {
    std::istringstream rows(kExportHeader + exportRows("max.Sim", kMax));
    std::string result;
    std::string row;
    for (int n = 1; std::getline(rows, row); ++n) result += (n == line ? text : row + "\n");
    return result;
}

// An exported day without the given hours' rows.
std::string exportWithoutHours(const std::vector<int>& hours) {
    std::istringstream rows(kExportHeader + exportRows("max.Sim", kMax));
    std::string result;
    std::string row;
    for (int line = 1; std::getline(rows, row); ++line) {
        if (std::find(hours.begin(), hours.end(), line - 1) == hours.end()) result += row + "\n";
    }
    return result;
}

// Print is a program of its own: a test that reaches it has gone wrong.
int noPrinting(std::string_view, ArgumentList, Streams streams) {
    streams.err << "the program that paints was started" << kEnd;
    return 99;
}

const std::string kNothingWritten = "traffic-counts-cli: import: nothing was written\n";

std::string tryHelp(const std::string& command) {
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
    int runTool(const std::vector<std::string>& arguments) {
        out_.str("");
        err_.str("");
        return runCli(arguments, {out_, err_}, noPrinting);
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

class CliRuns : public CliFolder, public ::testing::WithParamInterface<CliRun> {};

TEST_P(CliRuns, WriteTheirTextsAndGiveTheirExitCode) {
    const CliRun& run = GetParam();
    if (!run.csv.empty()) writeBytes(pathOf("in.csv"), run.csv);
    if (!run.list.empty()) writeBytes(pathOf("list.txt"), run.list);
    EXPECT_EQ(runTool(run.arguments), run.exitCode);
    EXPECT_EQ(out_.str(), run.out);
    EXPECT_EQ(err_.str(), lines(run.err));
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{})
        << "a failed or refused run wrote files";
}

// Three export rows, the third a line of 65 KiB.
std::string longLine() {
    return kExportHeader + "max.Sim,1,0,0,,,,\r\n" + std::string(65 * 1024, 'x') + "\r\n";
}

// A CSV of whole days under the names given; the second name is 300 bytes long.
std::string daysNamed(const std::vector<std::string>& names) {
    std::string csv = kExportHeader;
    for (const std::string& name : names) csv += exportRows(name, kMax);
    return csv;
}

const std::string kLongName = std::string(296, 'n') + ".Sim";

// A list of names, each ended by a NUL byte.
std::string nulList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    return list;
}

const CliRun kRuns[] = {
    {"Version", {"-v"}, 0, "traffic-counts-cli 1.0" + kEnd, ""},
    {"NoCommand", {}, 2, "", "traffic-counts-cli: no command given\n" + tryHelp("")},
    {"UnknownCommand",
     {"sum", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: unknown command 'sum'\n" + tryHelp("")},
    {"UnknownOptionOfTheProgram",
     {"--all"},
     2,
     "",
     "traffic-counts-cli: unknown option '--all'\n" + tryHelp("")},
    {"HelpOfAnUnknownCommand",
     {"help", "sum"},
     2,
     "",
     "traffic-counts-cli: help: unknown command 'sum'\n" + tryHelp("")},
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
#ifdef _WIN32
     // Windows shows its names with "\\".
     "traffic-counts-cli: gone\\max.Sim: the folder \"gone\" does not exist\n"},
#else
     "traffic-counts-cli: gone/max.Sim: the folder \"gone\" does not exist\n"},
#endif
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
     "traffic-counts-cli: summary: no file given\n" + tryHelp("summary")},
    {"SummaryOfAFileAfterTheOptions",
     {"summary", "--", "-max.Sim"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: -max.Sim: File not found.\n"},
    {"SummaryWithAnUnknownOption",
     {"summary", "--all", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: summary: unknown option '--all'\n" + tryHelp("summary")},
    {"SummaryWithAListWithoutItsName",
     {"summary", "--files-from"},
     2,
     "",
     "traffic-counts-cli: summary: option '--files-from' needs a value\n" + tryHelp("summary")},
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
     nulList({"negative.Sim", "new\nline.Sim", "max.Sim"})},
    {"SummaryOfAListThatIsMissing",
     {"summary", "--files-from", "gone.txt", "max.Sim"},
     1,
     kSummaryHeader + kSummaryMax,
     "traffic-counts-cli: gone.txt: File not found.\n"},
    {"ExportOfThreeDays",
     {"export", "max.Sim", "negative.Sim", "Main Street, north.Sim"},
     0,
     kExportHeader + exportRows("max.Sim", kMax) + exportRows("negative.Sim", kNegative) +
         exportRows("\"Main Street, north.Sim\"", kStreet),
     ""},
    {"ExportGoesOnPastAMissingFile",
     {"export", "gone.Sim", "max.Sim"},
     1,
     kExportHeader + exportRows("max.Sim", kMax),
     "traffic-counts-cli: gone.Sim: File not found.\n"},
    {"SummaryWithAByteOrderMark",
     {"summary", "--bom", "max.Sim"},
     0,
     "\xEF\xBB\xBF" + kSummaryHeader + kSummaryMax,
     ""},
    {"ExportWithAByteOrderMark",
     {"export", "max.Sim", "--bom", "--files-from", "list.txt"},
     0,
     "\xEF\xBB\xBF" + kExportHeader + exportRows("max.Sim", kMax) +
         exportRows("negative.Sim", kNegative),
     "",
     "",
     "negative.Sim\n"},
    {"PrintWithAByteOrderMark",
     {"print", "--pdf", "out/day.pdf", "--bom", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: unknown option '--bom'\n" + tryHelp("print")},
    {"ExportOfAListByNulBytes",
     {"export", "--null", "--files-from", "list.txt"},
     0,
     kExportHeader + exportRows("negative.Sim", kNegative) + exportRows("max.Sim", kMax),
     "",
     "",
     nulList({"negative.Sim", "max.Sim"})},
    {"ImportOfAnHourOutOfTheDay",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:6: the hour \"25\" is not a whole number from 1 to 24.\n" +
         kNothingWritten,
     exportWithLine(6, "max.Sim,25,1,1,,,,\n")},
    {"ImportOfACountBeyond32Bits",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: the count \"2147483648\" is not a whole number of 32 bits.\n" +
         kNothingWritten,
     exportWithLine(3, "max.Sim,2,2147483648,0,,,,\n")},
    {"ImportOfARealCount",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:25: the count \"12.5\" is not a whole number of 32 bits.\n" +
         kNothingWritten,
     exportWithLine(25, "max.Sim,24,0,12.5,,,,\n")},
    {"ImportOfARowWithAColumnMissing",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:4: the row has 3 columns, the header 8.\n" + kNothingWritten,
     exportWithLine(4, "max.Sim,3,5\n")},
    {"ImportOfAnHourTwice",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: hour 1 of \"max.Sim\" comes twice.\n" + kNothingWritten,
     exportWithLine(3, "max.Sim,1,0,0,,,,\n")},
    {"ImportOfADayWithoutHour23",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"max.Sim\" lacks hour 23.\n" + kNothingWritten,
     exportWithLine(24, "\n")},
    {"ImportOfADayWithoutHour24",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"max.Sim\" lacks hour 24.\n" + kNothingWritten,
     exportWithoutHours({24})},
    {"ImportOfADayWithoutHours1And24",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"max.Sim\" lacks hours 1 and 24.\n" + kNothingWritten,
     exportWithoutHours({1, 24})},
    {"ImportOfADayWithoutTwoHoursAndItsEvening",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"max.Sim\" lacks hours 2, 3 and 13 to 24.\n" + kNothingWritten,
     exportWithoutHours({2, 3, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})},
    {"ImportOfTheSameWrongDateOnEveryRow",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: the count date \"2026-5-4\" is not a date as YYYY-MM-DD.\n"
     "traffic-counts-cli: in.csv: 23 more lines have a fault said above\n" +
         kNothingWritten,
     kExportHeader + exportRows("max.Sim", kMax, ',', ",,2026-5-4,,")},
    {"ImportOfANameThatAnUnquotedCommaSplits",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: the row has 9 columns, the header 8.\n"
     "traffic-counts-cli: in.csv: 23 more lines have a fault said above\n" +
         kNothingWritten,
     daysNamed({"Main Street, north.Sim"})},
    // A terminal's commands in a name, ESC and the C1 control CSI among them, and a line end.
    {"ImportOfANameWithControlsAndALineEnd",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"\\x1b[2J\\xc2\\x9b"
     "31mnew\\nline.Sim\" lacks hour 24.\n" +
         kNothingWritten,
     kExportHeader +
         [] {
             std::string rows = exportRows(
                 "\"\x1b[2J\xc2\x9b"
                 "31mnew\nline.Sim\"",
                 kMax);
             return rows.substr(0, rows.rfind("\"\x1b"));
         }()},
#ifndef _WIN32
    {"SummaryOfANameThatIsNoUtf8",
     {"summary", "caf\xe9.Sim"},
     1,
     kSummaryHeader,
     "traffic-counts-cli: caf\\xe9.Sim: File not found.\n"},
#endif
    {"ImportOfADayWhoseRowsDisagreeOnItsSite",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:5: the site \"B\" of \"max.Sim\" differs from line 2's \"\".\n" +
         kNothingWritten,
     exportWithLine(5, "max.Sim,4,2147483647,2147483647,B,,,\n")},
    {"ImportOfACountDateThatIsNoDate",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: the count date \"2026-5-4\" is not a date as YYYY-MM-DD.\n" +
         kNothingWritten,
     exportWithLine(2, "max.Sim,1,2147483647,2147483647,,2026-5-4,,\n")},
    {"ImportOfANameWithAFolderAbove",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"days/../max.Sim\" holds \"..\", which could lead out of "
     "the folder.\n" +
         kNothingWritten,
     daysNamed({"days/max.Sim", "days/../max.Sim"})},
    {"ImportOfAFolderWithoutAName",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"days/\" names no file of its own.\n" + kNothingWritten,
     daysNamed({"days/"})},
    {"ImportOfANameWithAnEmptyPart",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"days//max.Sim\" has an empty part.\n" + kNothingWritten,
     daysNamed({"days//max.Sim"})},
    {"ImportOfANameOnADrive",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"C:max.Sim\" begins with a drive.\n" + kNothingWritten,
     daysNamed({"C:max.Sim"})},
    {"ImportOfTwoNamesOfOneFile",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"a/./max.Sim\" and \"a/max.Sim\" (line 2) are both "
     "written to \"max.Sim\".\n" +
         kNothingWritten,
     daysNamed({"a/max.Sim", "a/./max.Sim"})},
    {"ImportOfAFileWhereAFolderGoes",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:2: \"site\" is written where other days need a folder.\n" +
         kNothingWritten,
     daysNamed({"site", "site/max.Sim"})},
#ifndef _WIN32
    {"ImportOfANameTooLongAmongGoodOnes",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:26: \"out/" + kLongName +
         "\" has a name of 300 bytes; the "
         "folder takes names of at most 255.\n" +
         kNothingWritten,
     daysNamed({"max.Sim", kLongName, "negative.Sim"})},
#endif
    {"ImportOfALineOf65KiB",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: the line is longer than 64 KiB.\n" + kNothingWritten,
     longLine()},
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
     "file;hour;cars;people\r\n" + exportRows("max.Sim", kMax, ';', "")},
    {"ImportWithAnUnknownDelimiter",
     {"import", "-d", "|", "in.csv", "out"},
     2,
     "",
     "traffic-counts-cli: import: --delimiter takes comma, semicolon or tab, not '|'\n" +
         tryHelp("import")},
    {"ImportOfAQuoteNeverClosed",
     {"import", "in.csv", "out"},
     1,
     "",
     "traffic-counts-cli: in.csv:3: a quoted field is not closed.\n" + kNothingWritten,
     exportWithLine(3, "\"max.Sim,2,1,1,,,,\n")},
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
     daysNamed({"max.Sim"})},
    {"ImportWithoutAFolder",
     {"import", "in.csv"},
     2,
     "",
     "traffic-counts-cli: import: a CSV file and a folder are needed\n" + tryHelp("import")},
    {"PrintWithoutAPdf",
     {"print", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --pdf OUT is needed\n" + tryHelp("print")},
    {"PrintWithAnOptionForItsPdf",
     {"print", "--pdf", "--landscape", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: option '--pdf' needs a value, not the option '--landscape'\n" +
         tryHelp("print")},
    {"PrintOnA5",
     {"print", "--pdf", "out/day.pdf", "--page", "A5", "max.Sim"},
     2,
     "",
     "traffic-counts-cli: print: --page takes A4 or Letter, not 'A5'\n" + tryHelp("print")},
#ifndef _WIN32
    {"PrintOfANameWithAColon",
     {"print", "--pdf", "out/s.pdf:hidden", "max.Sim"},
     99,
     "",
     "the program that paints was started\n"},
#endif
    {"PrintWithoutDays",
     {"print", "--pdf=out/day.pdf", "--landscape"},
     2,
     "",
     "traffic-counts-cli: print: no file given\n" + tryHelp("print")},
};

INSTANTIATE_TEST_SUITE_P(Table, CliRuns, ::testing::ValuesIn(kRuns));

// Each command's help, asked for in any of its three ways, is the same text on standard output:
// the command's own usage.
class CommandHelp : public CliFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandHelp, IsTheSameInEveryWayAsked) {
    const std::string command = GetParam();
    ASSERT_EQ(runTool({"help", command}), 0) << err_.str();
    const std::string help = out_.str();
    EXPECT_EQ(help.rfind("Usage: traffic-counts-cli " + command + " ", 0), 0u) << help;
    EXPECT_EQ(err_.str(), "");
    for (const char* ask : {"--help", "-h"}) {
        EXPECT_EQ(runTool({command, ask}), 0) << ask;
        EXPECT_EQ(out_.str(), help) << ask;
        EXPECT_EQ(err_.str(), "") << ask;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp,
                         ::testing::Values("summary", "export", "import", "print", "report"));

// The program's own help is the same for --help, -h and help, and names every command.
TEST_F(CliFolder, ProgramHelpNamesEveryCommand) {
    ASSERT_EQ(runTool({"help"}), 0);
    const std::string help = out_.str();
    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"-h"}}) {
        EXPECT_EQ(runTool(asked), 0);
        EXPECT_EQ(out_.str(), help);
    }
    for (const char* command : {"summary", "export", "import", "print", "report", "help"}) {
        EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    }
}

// Every line the program writes but CSV's records ends alike: the help, the version and the
// messages, refusals and wrong command lines among them (CR LF on Windows, LF elsewhere).
class LineEnds : public CliFolder,
                 public ::testing::WithParamInterface<std::vector<std::string>> {};

// Whether every line of `text` ends in kEnd, the last one too.
::testing::AssertionResult endsEveryLineAlike(const std::string& text) {
    if (text.empty() || !text.ends_with(kEnd)) {
        return ::testing::AssertionFailure() << "the text does not end its last line: " << text;
    }
    for (std::size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos;
         at += kEnd.size()) {
        if (text.compare(at, kEnd.size(), kEnd) != 0) {
            return ::testing::AssertionFailure() << "another line end at " << at << ": " << text;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(LineEnds, AreTheSameForEveryLine) {
    const std::vector<std::string>& arguments = GetParam();
    runTool(arguments);
    if (!out_.str().empty()) {
        EXPECT_TRUE(endsEveryLineAlike(out_.str())) << "standard output";
    }
    if (!err_.str().empty()) {
        EXPECT_TRUE(endsEveryLineAlike(err_.str())) << "standard error";
    }
    EXPECT_FALSE(out_.str().empty() && err_.str().empty()) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LineEnds,
    ::testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"help"},
                      std::vector<std::string>{"summary", "--help"},
                      std::vector<std::string>{"export", "-h"},
                      std::vector<std::string>{"help", "import"},
                      std::vector<std::string>{"print", "--help"},
                      std::vector<std::string>{"--version"}, std::vector<std::string>{"sum"},
                      std::vector<std::string>{"import", "gone.csv", "out"},
                      std::vector<std::string>{"print", "--pdf", "out/day.pdf", "--page", "A5"}));

#ifndef _WIN32
// A name may hold any byte but NUL: listed by NUL bytes, a day whose name holds a line end is
// read, and its name is quoted in the CSV.
TEST_F(CliFolder, AListByNulBytesHoldsNamesWithLineEnds) {
    writeBytes(pathOf("new\nline.Sim"), simulationBytes(kMax));
    writeBytes(pathOf("list.txt"),
               nulList({"negative.Sim", "new\nline.Sim", "Main Street, north.Sim"}));
    ASSERT_EQ(runTool({"summary", "--null", "--files-from", "list.txt"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), kSummaryHeader + kSummaryNegative + "\"new\nline.Sim\"" + kSummaryOfMax +
                              kSummaryStreet);
}
#endif

#ifndef _WIN32
// A day whose name holds line ends is exported with its name quoted, and imported back under
// the same name.
class LineEndsInNames : public CliFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineEndsInNames, GoThroughExportAndImport) {
    const std::string name = GetParam();
    writeBytes(pathOf(name), simulationBytes(kNegative));
    ASSERT_EQ(runTool({"export", name}), 0) << err_.str();
    EXPECT_EQ(out_.str(), kExportHeader + exportRows("\"" + name + "\"", kNegative));
    writeBytes(pathOf("day.csv"), out_.str());
    ASSERT_EQ(runTool({"import", "day.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{name});
    EXPECT_EQ(readBytes(pathOf("out/" + name)), simulationBytes(kNegative));
}

INSTANTIATE_TEST_SUITE_P(Names, LineEndsInNames,
                         ::testing::Values("new\nline.Sim", "two\r\nends\r.Sim"));
#endif

// Details with a comma, a quote and a line end, which CSV must quote.
DayDetails streetDetails() {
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
    writeBytes(pathOf("max.Sim.json"), dayDetailsText(streetDetails()));
    writeBytes(pathOf("negative.Sim.json"), "{\"site\": ");
    const std::string fault =
        "traffic-counts-cli: negative.Sim.json: the day's details are not used: " +
        readDayDetails(systemHostFiles(), "negative.Sim").fault + kEnd;
    const std::string details = ",\"Main Street, east\",2026-05-04,Northbound";
    const std::string summaryOfMax = kSummaryOfMax.substr(0, kSummaryOfMax.size() - 5);

    EXPECT_EQ(runTool({"summary", "max.Sim", "negative.Sim"}), 1);
    EXPECT_EQ(out_.str(),
              kSummaryHeader + "max.Sim" + summaryOfMax + details + "\r\n" + kSummaryNegative);
    EXPECT_EQ(err_.str(), fault);

    EXPECT_EQ(runTool({"export", "max.Sim", "negative.Sim"}), 1);
    EXPECT_EQ(out_.str(), kExportHeader +
                              exportRows("max.Sim", kMax, ',',
                                         details + ",\"Rain at noon,\nthen \"\"dry\"\"\"") +
                              exportRows("negative.Sim", kNegative));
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
            writeBytes(pathOf(name), simulationBytes(*day));
            exported.push_back(name);
        }
    }
    // Both sites' days are different, so that a mix-up shows.
    writeBytes(pathOf("week/siteB/max.Sim"), simulationBytes(kNegative));
    writeBytes(pathOf("week/siteA/max.Sim.json"), dayDetailsText(streetDetails()));
    ASSERT_EQ(runTool(exported), 0) << err_.str();
    writeBytes(pathOf("week.csv"), out_.str());
    ASSERT_EQ(runTool({"import", "week.csv", "new/days"}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(filesBelow("new/days"),
              (std::vector<std::string>{"siteA/Main Street, north.Sim", "siteA/max.Sim",
                                        "siteA/max.Sim.json", "siteA/negative.Sim",
                                        "siteB/Main Street, north.Sim", "siteB/max.Sim",
                                        "siteB/negative.Sim"}));
    for (const std::string& name : filesBelow("new/days")) {
        EXPECT_EQ(readBytes(pathOf("new/days/" + name)), readBytes(pathOf("week/" + name))) << name;
    }
    const DetailsReading imported = readDayDetails(systemHostFiles(), "new/days/siteA/max.Sim");
    EXPECT_EQ(imported.fault, "");
    EXPECT_EQ(imported.details, streetDetails());
}

// Days all in one folder go straight into DIR, from a CSV of an older export (no details)
// separated by semicolons (found from its header) or by tabs (as the option says).
struct Separated {
    const char* name;
    char separator;
    const char* option;          // --delimiter's value; empty for none
    bool byteOrderMark = false;  // the CSV begins with one, as Excel writes "CSV UTF-8"
};

class SeparatedImports : public CliFolder, public ::testing::WithParamInterface<Separated> {};

TEST_P(SeparatedImports, WriteTheSameBytes) {
    const Separated& run = GetParam();
    const char separator = run.separator;
    const std::string header =
        std::string("file") + separator + "hour" + separator + "cars" + separator + "people\r\n";
    writeBytes(pathOf("in.csv"), (run.byteOrderMark ? "\xEF\xBB\xBF" : "") + header +
                                     exportRows("site-4/max.Sim", kMax, separator, "") +
                                     exportRows("site-4/negative.Sim", kNegative, separator, ""));
    std::vector<std::string> arguments = {"import", "in.csv", "out"};
    if (run.option[0] != '\0') arguments.insert(arguments.begin() + 1, {"--delimiter", run.option});
    ASSERT_EQ(runTool(arguments), 0) << err_.str();
    EXPECT_EQ(filesBelow("out"), (std::vector<std::string>{"max.Sim", "negative.Sim"}));
    EXPECT_EQ(readBytes(pathOf("out/max.Sim")), simulationBytes(kMax));
    EXPECT_EQ(readBytes(pathOf("out/negative.Sim")), simulationBytes(kNegative));
}

const Separated kSeparated[] = {
    {"Semicolons", ';', ""},
    {"Tabs", '\t', ""},
    {"TabsAsTheOptionSays", '\t', "tab"},
    {"SemicolonsAsTheOptionSays", ';', "semicolon"},
    {"CommasAfterAByteOrderMark", ',', "", true},
    {"SemicolonsAfterAByteOrderMark", ';', "", true},
    {"TabsAfterAByteOrderMarkAsTheOptionSays", '\t', "tab", true},
};

INSTANTIATE_TEST_SUITE_P(Separators, SeparatedImports, ::testing::ValuesIn(kSeparated),
                         [](const auto& info) { return std::string(info.param.name); });

// An existing file stops the whole import unless --force is given; with it, every file is
// replaced.
TEST_F(CliFolder, AnExistingFileIsReplacedOnlyWithForce) {
    ASSERT_EQ(runTool({"export", "max.Sim", "negative.Sim"}), 0);
    writeBytes(pathOf("week.csv"), out_.str());
    writeBytes(pathOf("out/negative.Sim"), "7\r\n");

    EXPECT_EQ(runTool({"import", "week.csv", "out"}), 1);
#ifdef _WIN32
    const std::string existing = "out\\negative.Sim";
#else
    const std::string existing = "out/negative.Sim";
#endif
    EXPECT_EQ(err_.str(), lines("traffic-counts-cli: week.csv:26: \"" + existing +
                                "\" exists; --force replaces it.\n" + kNothingWritten));
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{"negative.Sim"});
    EXPECT_EQ(readBytes(pathOf("out/negative.Sim")), "7\r\n");

    EXPECT_EQ(runTool({"import", "--force", "week.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(readBytes(pathOf("out/max.Sim")), simulationBytes(kMax));
    EXPECT_EQ(readBytes(pathOf("out/negative.Sim")), simulationBytes(kNegative));
}

// A CSV exported for Excel, with a byte order mark, imports as the same days.
TEST_F(CliFolder, AnExportWithAByteOrderMarkImportsBack) {
    writeBytes(pathOf("max.Sim.json"), "{\"site\": \"Z\xc3\xbcrich\"}");
    ASSERT_EQ(runTool({"export", "--bom", "max.Sim", "negative.Sim"}), 0) << err_.str();
    writeBytes(pathOf("week.csv"), out_.str());
    ASSERT_EQ(runTool({"import", "week.csv", "out"}), 0) << err_.str();
    EXPECT_EQ(filesBelow("out"),
              (std::vector<std::string>{"max.Sim", "max.Sim.json", "negative.Sim"}));
    EXPECT_EQ(readBytes(pathOf("out/max.Sim")), simulationBytes(kMax));
    EXPECT_EQ(readBytes(pathOf("out/negative.Sim")), simulationBytes(kNegative));
    EXPECT_EQ(readDayDetails(systemHostFiles(), "out/max.Sim").details.site, "Z\xc3\xbcrich");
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
    writeBytes(pathOf("out/max.Sim"), simulationBytes(kMax));
    writeBytes(pathOf("days/negative.Sim"), simulationBytes(kNegative));
    writeBytes(pathOf("out/out/max.Sim"), "7\r\n");
    writeBytes(pathOf("out/days/negative.Sim"), "7\r\n");

    ASSERT_EQ(runTool({"export", out + "max.Sim", "days/negative.Sim"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), kExportHeader + exportRows(out + "max.Sim", kMax) +
                              exportRows("days/negative.Sim", kNegative));
    writeBytes(pathOf("days.csv"), out_.str());
    ASSERT_EQ(runTool({"import", "--force", "days.csv", out}), 0) << err_.str();
    EXPECT_EQ(readBytes(pathOf("out/out/max.Sim")), simulationBytes(kMax));
    EXPECT_EQ(readBytes(pathOf("out/days/negative.Sim")), simulationBytes(kNegative));
    EXPECT_EQ(filesBelow("out"),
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

#ifdef _WIN32
// Names on Windows: shown with "\\" whichever separator they were given or joined with (the
// names of a CSV quoted as it holds them), and a name of an NTFS stream refused once, before
// anything is written.
struct WindowsRun {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder, given with "/"
    int exitCode;
    std::string err;  // "@" stands for the test's folder as Windows shows it
    std::string csv = {};
};

void PrintTo(const WindowsRun& run, std::ostream* out) { *out << run.name; }

std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += folder.size()) {
        text.replace(at, 1, folder);
    }
    return text;
}

std::string utf8(const std::u8string& text) { return {text.begin(), text.end()}; }

class WindowsRuns : public CliFolder, public ::testing::WithParamInterface<WindowsRun> {};

TEST_P(WindowsRuns, ShowWindowsNamesAndRefuseStreams) {
    const WindowsRun& run = GetParam();
    std::filesystem::create_directories(folder_ / "out" / "sub dir");
    // By its wide name: a narrow one would be read in the system's code page.
    std::ofstream(folder_ / u8"out/sub dir/Stra\u00dfe 1.Sim", std::ios::binary) << "7\r\n";
    if (!run.csv.empty()) writeBytes(pathOf("in.csv"), run.csv);
    std::vector<std::string> arguments;
    for (const std::string& argument : run.arguments) {
        arguments.push_back(withFolder(argument, utf8(folder_.generic_u8string())));
    }
    EXPECT_EQ(runTool(arguments), run.exitCode);
    EXPECT_EQ(err_.str(), lines(withFolder(run.err, utf8(folder_.u8string()))));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "out")) {
        written.push_back(utf8(entry.path().lexically_relative(folder_).generic_u8string()));
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"out/sub dir",
                                                 "out/sub dir/Stra\xc3\x9f"
                                                 "e 1.Sim"}));
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename().u8string().find(u8':'), std::u8string::npos)
            << "a stream was written: " << utf8(entry.path().filename().u8string());
    }
}

const std::string kStrasse =
    "Stra\xc3\x9f"
    "e 1.Sim";
const std::string kStreamFault = "names an NTFS stream, \"hidden\" inside \"" + kStrasse +
                                 "\", which no folder shows; a "
                                 "name may hold no ':'";

const WindowsRun kWindowsRuns[] = {
    {"ImportIntoAFolderGivenWithSlashes",
     {"import", "in.csv", "out/sub dir"},
     1,
     "traffic-counts-cli: in.csv:2: \"out\\sub dir\\" + kStrasse +
         "\" exists; --force replaces it.\n" + kNothingWritten,
     daysNamed({kStrasse})},
    {"ImportIntoAWholeFolderName",
     {"import", "in.csv", "@/out/sub dir"},
     1,
     "traffic-counts-cli: in.csv:2: \"@\\out\\sub dir\\" + kStrasse +
         "\" exists; --force replaces it.\n" + kNothingWritten,
     daysNamed({kStrasse})},
    {"ImportIntoAFolderOfBothSeparators",
     {"import", "in.csv", "@\\out/sub dir\\"},
     1,
     "traffic-counts-cli: in.csv:2: \"@\\out\\sub dir\\" + kStrasse +
         "\" exists; --force replaces it.\n" + kNothingWritten,
     daysNamed({kStrasse})},
    {"ImportBelowAFile",
     {"import", "in.csv", "out/sub dir"},
     1,
     "traffic-counts-cli: in.csv:2: \"out\\sub dir\\" + kStrasse + "\" is not a folder.\n" +
         kNothingWritten,
     daysNamed({kStrasse + "/mon.Sim", "other/tue.Sim"})},
    {"ImportOfTwoNamesOfOneFile",
     {"import", "in.csv", "out"},
     1,
     "traffic-counts-cli: in.csv:50: \"X\\a\\max.Sim\" and \"x/a/max.Sim\" (line 2) are both "
     "written to \"X\\a\\max.Sim\".\n" +
         kNothingWritten,
     daysNamed({"x/a/max.Sim", "y/a/max.Sim", "X\\a\\max.Sim"})},
    {"ImportOfAStreamName",
     {"import", "in.csv", "out"},
     1,
     "traffic-counts-cli: in.csv:2: \"" + kStrasse + ":hidden\" " + kStreamFault + ".\n" +
         kNothingWritten,
     daysNamed({kStrasse + ":hidden"})},
    {"ImportOfTheMainStreamInAFolder",
     {"import", "in.csv", "out"},
     1,
     "traffic-counts-cli: in.csv:26: \"site/day.Sim::$DATA\" names an NTFS stream, \":$DATA\" "
     "inside \"site\\day.Sim\", which no folder shows; a name may hold no ':'.\n" +
         kNothingWritten,
     daysNamed({"max.Sim", "site/day.Sim::$DATA"})},
    {"ImportIntoAStream",
     {"import", "in.csv", "out:hidden"},
     1,
     "traffic-counts-cli: import: \"out:hidden\" names an NTFS stream, \"hidden\" inside "
     "\"out\", which no folder shows; a name may hold no ':'\n" +
         kNothingWritten,
     daysNamed({"max.Sim"})},
    {"ImportIntoAStreamOnADrive",
     {"import", "in.csv", "@/out:hidden"},
     1,
     "traffic-counts-cli: import: \"@\\out:hidden\" names an NTFS stream, \"hidden\" inside "
     "\"@\\out\", which no folder shows; a name may hold no ':'\n" +
         kNothingWritten,
     daysNamed({"max.Sim"})},
    {"ImportOfANameThatIsNoUtf8",
     {"import", "in.csv", "out"},
     1,
     "traffic-counts-cli: in.csv:2: \"x\\xff.Sim\" is no UTF-8 text, which Windows names are.\n" +
         kNothingWritten,
     daysNamed({"x\xff.Sim"})},
    {"PrintIntoAStream",
     {"print", "--pdf", kStrasse + ":hidden", "max.Sim"},
     1,
     "traffic-counts-cli: " + kStrasse + ":hidden: " + kStreamFault + "\n"},
    {"PrintIntoTheMainStreamInAFolder",
     {"print", "--pdf=out/day.pdf::$DATA", "max.Sim"},
     1,
     "traffic-counts-cli: out\\day.pdf::$DATA: names an NTFS stream, \":$DATA\" inside "
     "\"out\\day.pdf\", which no folder shows; a name may hold no ':'\n"},
    {"PrintOnADrive",
     {"print", "--pdf", "@/out/day.pdf", "max.Sim"},
     99,
     "the program that paints was started\n"},
    {"SummaryInAFolderOfAFile",
     {"summary", "@/max.Sim/max.Sim"},
     1,
     "traffic-counts-cli: @\\max.Sim\\max.Sim: \"@\\max.Sim\" is not a folder\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, WindowsRuns, ::testing::ValuesIn(kWindowsRuns),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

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
    writeBytes(pathOf("outside/max.Sim"), "old");
    const std::filesystem::path at = folder_ / "out" / link.link;
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_symlink(folder_ / link.points, at);
    writeBytes(pathOf("in.csv"), daysNamed({"site/max.Sim", "other/negative.Sim"}));
    std::vector<std::string> arguments = {"import", "in.csv", "out"};
    if (link.force) arguments.push_back("--force");

    EXPECT_EQ(runTool(arguments), 1);
    EXPECT_EQ(err_.str(), "traffic-counts-cli: in.csv:2: \"out/" + std::string(link.link) +
                              "\" is a link; no file is written through a link.\n" +
                              kNothingWritten);
    EXPECT_EQ(filesBelow("outside"), std::vector<std::string>{"max.Sim"});
    EXPECT_EQ(readBytes(pathOf("outside/max.Sim")), "old");
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{link.link}) << "beside the link";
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
