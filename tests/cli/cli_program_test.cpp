// traffic-counts-cli run as a terminal or a script runs it, as a program of its own: what its
// standard streams carry (a full disk as its output, a day or a list on its input, a PDF on its
// output), a FIFO named on its command line, SIGTERM in the middle of an import, a memory limit,
// and print, which runs the program that paints, found beside it and never through PATH.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bounded_run.h"
#include "cli_days.h"

namespace {

struct Ran {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// A run of the program, said as `Launch({"summary", "-"}).inputFrom("max.Sim")`.
struct Launch {
    explicit Launch(std::vector<std::string> given) : arguments(std::move(given)) {}
    Launch& inputFrom(std::string file) { return input = std::move(file), *this; }
    Launch& outputTo(std::string file) { return output = std::move(file), *this; }
    Launch& of(std::string file) { return program = std::move(file), *this; }
    Launch& with(std::string setting) { return environment.push_back(std::move(setting)), *this; }

    std::vector<std::string> arguments;
    std::string input = "/dev/null";  // the file given as standard input
    std::string output;               // the file given as standard output; empty: one of ours
    std::string program = TRAFFIC_CLI;
    rlim_t addressSpace = RLIM_INFINITY;
    std::vector<std::string> environment;  // added to the test's own
};

class Program {
public:
    // Starts the program with its streams in files of `folder`.
    Program(const Launch& launch, const std::filesystem::path& folder)
        : out_(launch.output.empty() ? (folder / "stdout").string() : launch.output),
          err_((folder / "stderr").string()),
          readOut_(launch.output.empty()) {
        std::vector<std::string> texts = {launch.program};
        texts.insert(texts.end(), launch.arguments.begin(), launch.arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings = launch.environment;
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int in = ::open(launch.input.c_str(), O_RDONLY);
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0) {
            ::_exit(126);
        }
        for (std::string& setting : settings) ::putenv(setting.data());
        const rlimit limit{launch.addressSpace, launch.addressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    pid_t pid() const { return pid_; }

    // Waits for the end, no longer than the hang limit.
    Ran finish() {
        Ran ran;
        int status = 0;
        if (!stoppedOrEndedInTime(pid_, status)) {
            ADD_FAILURE() << "the program did not end within the hang limit";
            return ran;
        }
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // An output the test gave (/dev/full) is not read back.
        if (readOut_) ran.out = readFile(out_);
        ran.err = readFile(err_);
        return ran;
    }

private:
    static std::string readFile(const std::string& path) {
        std::string text;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            char block[65536];
            for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
                text.append(block, got);
            }
            std::fclose(file);
        }
        return text;
    }

    std::string out_;
    std::string err_;
    bool readOut_;
    pid_t pid_ = -1;
};

class ProgramFolder : public DaysFolder {
protected:
    void SetUp() override {
        DaysFolder::SetUp();
        std::filesystem::create_directory(folder_ / "streams");
    }

    Ran runProgram(const Launch& launch) { return Program(launch, folder_ / "streams").finish(); }
};

// A number of the CSV as the pages write it under an English or the C locale: in thousands
// groups, "-5,892.9" for "-5892.9".
std::string inGroups(const std::string& number) {
    const std::size_t start = number.rfind('-', 0) == 0 ? 1 : 0;
    std::size_t end = number.find('.');
    if (end == std::string::npos) end = number.size();
    std::string grouped = number;
    for (std::size_t at = end; at > start + 3; at -= 3) grouped.insert(at - 3, ",");
    return grouped;
}

// What a poppler tool prints for a PDF.
std::string popplerOutput(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
            text.append(block, got);
        }
        ::pclose(pipe);
    }
    return text;
}

std::vector<std::string> pagesOf(const std::string& pdf) {
    std::vector<std::string> pages;
    std::istringstream text(popplerOutput("pdftotext -layout '" + pdf + "' -"));
    for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
    return pages;
}

// Memory bounded far below the 3 GiB of the file: by the address space, or under
// AddressSanitizer, which reserves terabytes of it for its own books, by its own limit on the
// memory the program holds.
Launch withMemoryLimit(Launch launch) {
#if defined(__SANITIZE_ADDRESS__)
    launch.with("ASAN_OPTIONS=hard_rss_limit_mb=256");
#else
    launch.addressSpace = 256ULL << 20;
#endif
    return launch;
}

// A field of what pdfinfo tells, without its label and blanks.
std::string infoField(const std::string& info, const std::string& label) {
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(label + ":", 0) != 0) continue;
        const std::size_t value = line.find_first_not_of(' ', label.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

// What the database holds, its days and then the days' number of hours and totals, a line a
// day, read with the sqlite3 library as any other program reads it.
std::string databaseText(const std::string& path) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        for (const char* query :
             {"SELECT file, site, count_date, direction, notes FROM days ORDER BY file",
              "SELECT file, count(*), sum(cars), sum(people) FROM counts GROUP BY file "
              "ORDER BY file"}) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, query, -1, &statement, nullptr);
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const auto* value = sqlite3_column_text(statement, c);
                    text += value ? reinterpret_cast<const char*>(value) : "NULL";
                    text += '|';
                }
                text += '\n';
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    return text;
}

const std::string kNoRoom = "traffic-counts-cli: write error: No space left on device\n";

// Every command, its help and the program's own, with a full disk as standard output: the
// failed write is said and the status is 1; the same run into a file ends with 0.
class FullOutput : public ProgramFolder,
                   public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(FullOutput, IsAWriteError) {
    const Ran full = runProgram(Launch(GetParam()).outputTo("/dev/full"));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, kNoRoom);
    const Ran file = runProgram(Launch(GetParam()));
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.err, "");
    EXPECT_NE(file.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FullOutput,
    ::testing::Values(
        std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
        std::vector<std::string>{"help", "export"}, std::vector<std::string>{"summary", "--help"},
        std::vector<std::string>{"summary", "max.Sim"}, std::vector<std::string>{"export", "-h"},
        std::vector<std::string>{"export", "max.Sim"}, std::vector<std::string>{"import", "--help"},
        std::vector<std::string>{"print", "--help"},
        std::vector<std::string>{"print", "--pdf", "-", "max.Sim"},
        std::vector<std::string>{"report", "--help"}, std::vector<std::string>{"report", "max.Sim"},
        std::vector<std::string>{"report", "--pdf", "-", "max.Sim"}));

// "-" is the standard input, as a day's name and as the list's.
TEST_F(ProgramFolder, ADayFromStandardInput) {
    const Ran ran = runProgram(Launch({"summary", "-", "negative.Sim"}).inputFrom("max.Sim"));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, kSummaryHeader + "-" + kSummaryOfMax + kSummaryNegative);
}

TEST_F(ProgramFolder, AListFromStandardInput) {
    writeBytes(pathOf("list.txt"), "negative.Sim\nMain Street, north.Sim\nmax.Sim\n");
    const Ran ran = runProgram(Launch({"summary", "--files-from", "-"}).inputFrom("list.txt"));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, kSummaryHeader + kSummaryNegative + kSummaryStreet + kSummaryMax);
}

TEST_F(ProgramFolder, ADayCannotBeTheListOnStandardInput) {
    writeBytes(pathOf("list.txt"), "max.Sim\n");
    const Ran ran = runProgram(Launch({"export", "-", "--files-from", "-"}).inputFrom("list.txt"));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, kExportHeader + exportRows("max.Sim", kMax));
    EXPECT_EQ(ran.err, "traffic-counts-cli: -: the standard input is the list of names\n");
}

// The days of a CSV on the standard input, written where its names say.
TEST_F(ProgramFolder, AnImportFromStandardInput) {
    writeBytes(pathOf("week.csv"), kExportHeader + exportRows("site/max.Sim", kMax) +
                                       exportRows("site/negative.Sim", kNegative));
    const Ran ran = runProgram(Launch({"import", "-", "out"}).inputFrom("week.csv"));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(filesBelow("out"), (std::vector<std::string>{"max.Sim", "negative.Sim"}));
    EXPECT_EQ(readBytes(pathOf("out/negative.Sim")), simulationBytes(kNegative));
}

// A FIFO named on the command line is read as a file is, waiting for its writer as any reader
// of it waits.
TEST_F(ProgramFolder, AFifoIsReadAsAFile) {
    ASSERT_EQ(::mkfifo(pathOf("day.fifo").c_str(), 0600), 0);
    Program program(Launch({"summary", "day.fifo", "negative.Sim"}), folder_ / "streams");
    // The writer opens only once the program has begun, so that the program waits for it.
    const std::string bytes = simulationBytes(kMax);
    const std::optional<int> wrote = resultWithin([&] {
        const int fifo = ::open(pathOf("day.fifo").c_str(), O_WRONLY);
        const bool whole = fifo >= 0 && ::write(fifo, bytes.data(), bytes.size()) ==
                                            static_cast<ssize_t>(bytes.size());
        if (fifo >= 0) ::close(fifo);
        return whole ? 1 : 0;
    });
    EXPECT_EQ(wrote, 1);
    const Ran ran = program.finish();
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, kSummaryHeader + "day.fifo" + kSummaryOfMax + kSummaryNegative);
}

// One count sheet a readable day, in order; the day that cannot be read has its line and no
// page. Painted without a display whatever the environment asks (the test runs with the X11
// platform asked for and no display).
TEST_F(ProgramFolder, PrintPaintsOneSheetAPage) {
    const Ran ran = runProgram(Launch({"print", "--pdf", "out/week.pdf", "max.Sim", "gone.Sim",
                                       "negative.Sim", "Main Street, north.Sim"}));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "traffic-counts-cli: gone.Sim: File not found.\n");
    const std::vector<std::string> pages = pagesOf(pathOf("out/week.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::vector<std::string>> words = {
        {"File: max.Sim", "2,147,483,647", "51,539,607,528"},
        {"File: negative.Sim", "-2,147,483,648", "-2,147,483,625", "-2,400"},
        {"File: Main Street, north.Sim", "3,750", "07:00-08:00"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Hourly counts"), std::string::npos) << "page " << p + 1;
        for (const std::string& word : words[p]) {
            EXPECT_NE(pages[p].find(word), std::string::npos) << "page " << p + 1 << ": " << word;
        }
    }
    EXPECT_NE(popplerOutput("pdfinfo '" + pathOf("out/week.pdf") + "'").find("(A4)"),
              std::string::npos);
}

// Two sites' days of one name print apart: each sheet names its day as it was given, and carries
// the day's details; a day without a details file takes its count date from its name.
TEST_F(ProgramFolder, PrintOfTwoSitesDaysOfOneName) {
    for (const char* site : {"siteA", "siteB"}) {
        std::filesystem::create_directory(folder_ / site);
        writeBytes(pathOf(std::string(site) + "/2026-05-04.Sim"), simulationBytes(kMax));
    }
    writeBytes(pathOf("siteA/2026-05-04.Sim.json"),
               R"({"site": "Main Street at the school", "count_date": "2026-05-05",
                   "direction": "Northbound", "notes": "Rain at noon."})");
    const Ran ran = runProgram(
        Launch({"print", "--pdf", "out/week.pdf", "siteA/2026-05-04.Sim", "siteB/2026-05-04.Sim"}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::vector<std::string> pages = pagesOf(pathOf("out/week.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::vector<std::string>> words = {
        {"File: siteA/2026-05-04.Sim", "Site: Main Street at the school",
         "Count date: 2026-05-05, Tuesday", "Direction: Northbound", "Rain at noon."},
        {"File: siteB/2026-05-04.Sim", "Count date: 2026-05-04, Monday"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const std::string& word : words[p]) {
            EXPECT_NE(pages[p].find(word), std::string::npos) << "page " << p + 1 << ": " << word;
        }
    }
    EXPECT_EQ(pages[1].find("Main Street"), std::string::npos) << "site A's details on site B's";
}

// The paper in any case, OUT given with "=", or the standard output, the list on the standard
// input: the PDF arrives, with its page size and its pages.
struct PrintedPdf {
    const char* name;
    std::vector<std::string> arguments;
    const char* pdf;  // where the PDF is: "stdout" for the standard output
    const char* pages;
    const char* size;  // as pdfinfo tells it
};

void PrintTo(const PrintedPdf& run, std::ostream* out) { *out << run.name; }

class PrintedPdfs : public ProgramFolder, public ::testing::WithParamInterface<PrintedPdf> {};

TEST_P(PrintedPdfs, ArriveWithTheirPagesAndPaper) {
    const PrintedPdf& run = GetParam();
    writeBytes(pathOf("list.txt"), "max.Sim\nnegative.Sim\n");
    writeBytes(pathOf("out/old.pdf"), "%PDF-1.4 an older sheet");
    const Ran ran = runProgram(Launch(run.arguments).inputFrom("list.txt"));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::string pdf = pathOf(run.pdf);
    const std::string info = popplerOutput("pdfinfo '" + pdf + "'");
    EXPECT_EQ(infoField(info, "Pages"), run.pages) << info;
    EXPECT_NE(infoField(info, "Page size").find(run.size), std::string::npos) << info;
}

const PrintedPdf kPrintedPdfs[] = {
    {"LetterInLandscape",
     {"print", "--landscape", "--pdf", "out/day.pdf", "--page", "letter", "max.Sim"},
     "out/day.pdf",
     "1",
     "792 x 612 pts"},
    {"OutAfterAnEqualsSign", {"print", "--pdf=out/day.pdf", "max.Sim"}, "out/day.pdf", "1", "(A4)"},
    {"OverAnOlderPdf", {"print", "--pdf", "out/old.pdf", "max.Sim"}, "out/old.pdf", "1", "(A4)"},
    {"ToStandardOutputFromAList",
     {"print", "--page", "LETTER", "--files-from", "-", "--pdf", "-"},
     "streams/stdout",
     "2",
     "612 x 792 pts"},
    // Both days are of the one site ".", the current folder.
    {"AReportToStandardOutputFromAList",
     {"report", "--files-from", "-", "--pdf", "-"},
     "streams/stdout",
     "1",
     "(A4)"},
    {"AReportOnLetterInLandscape",
     {"report", "--landscape", "--page", "letter", "--pdf=out/sites.pdf", "max.Sim",
      "negative.Sim"},
     "out/sites.pdf",
     "1",
     "792 x 612 pts"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrintedPdfs, ::testing::ValuesIn(kPrintedPdfs),
                         [](const auto& info) { return std::string(info.param.name); });

// An OUT that print must not replace: one of the days to print, by its own name or another (a
// link to it), with --force too; an existing file that is no PDF, without --force. Nothing is
// written, the file stays as it was.
struct KeptOut {
    const char* name;
    std::vector<std::string> arguments;
    const char* out;
    std::string err;
};

void PrintTo(const KeptOut& run, std::ostream* out) { *out << run.name; }

class KeptOuts : public ProgramFolder, public ::testing::WithParamInterface<KeptOut> {};

TEST_P(KeptOuts, StayAsTheyWere) {
    const KeptOut& run = GetParam();
    std::filesystem::create_symlink("max.Sim", folder_ / "week.pdf");
    const std::string before = readBytes(pathOf(run.out));
    const Ran ran = runProgram(Launch(run.arguments));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, run.err);
    EXPECT_EQ(readBytes(pathOf(run.out)), before);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "week.pdf"));
}

const std::string kIsADay = ": is the PDF to write, OUT; a day is never written over\n";

const KeptOut kKeptOuts[] = {
    {"ADayForgottenAsOut",
     {"print", "--pdf", "max.Sim", "negative.Sim", "max.Sim"},
     "max.Sim",
     "traffic-counts-cli: max.Sim" + kIsADay +
         "traffic-counts-cli: print: max.Sim was not written\n"},
    {"ADayByALinkForced",
     {"print", "--force", "--pdf", "week.pdf", "max.Sim"},
     "max.Sim",
     "traffic-counts-cli: max.Sim" + kIsADay +
         "traffic-counts-cli: print: week.pdf was not written\n"},
    {"AFileThatIsNoPdf",
     {"print", "--pdf", "word.Sim", "max.Sim"},
     "word.Sim",
     "traffic-counts-cli: word.Sim: exists and is no PDF (it does not begin with %PDF-); --force "
     "replaces it\n"},
    {"AReportOverADayByALink",
     {"report", "--force", "--pdf", "week.pdf", "negative.Sim", "max.Sim"},
     "max.Sim",
     "traffic-counts-cli: max.Sim" + kIsADay +
         "traffic-counts-cli: report: week.pdf was not written\n"},
    {"AReportOverAFileThatIsNoPdf",
     {"report", "--pdf", "word.Sim", "max.Sim"},
     "word.Sim",
     "traffic-counts-cli: word.Sim: exists and is no PDF (it does not begin with %PDF-); --force "
     "replaces it\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeptOuts, ::testing::ValuesIn(kKeptOuts),
                         [](const auto& info) { return std::string(info.param.name); });

// With --force a file that is no PDF is replaced, and OUT is a PDF then.
TEST_F(ProgramFolder, ForceReplacesAFileThatIsNoPdf) {
    const Ran ran = runProgram(Launch({"print", "--pdf", "word.Sim", "--force", "max.Sim"}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(readBytes(pathOf("word.Sim")).substr(0, 5), "%PDF-");
}

// A PDF is saved as Save saves: a folder of that name is refused and left as it is.
TEST_F(ProgramFolder, PrintIntoAFolderIsRefused) {
    std::filesystem::create_directory(folder_ / "out" / "day.pdf");
    const Ran ran = runProgram(Launch({"print", "--pdf", "out/day.pdf", "max.Sim"}));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "traffic-counts-cli: out/day.pdf: is a folder\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "out" / "day.pdf"));
}

// The program that paints is looked for beside traffic-counts-cli (or in its installation's
// libexec folder), never on PATH: a copy of the tool alone cannot print, whatever PATH holds,
// and prints once the program stands beside it.
TEST_F(ProgramFolder, ThePrintProgramIsFoundBesideTheToolOnly) {
    for (const char* folder : {"bin", "path"}) std::filesystem::create_directory(folder_ / folder);
    const std::filesystem::path tool = folder_ / "bin" / "traffic-counts-cli";
    std::filesystem::copy_file(TRAFFIC_CLI, tool);
    writeBytes(pathOf("path/traffic-counts-print"), "#!/bin/sh\ntouch \"$PWD/ran\"\n");
    std::filesystem::permissions(folder_ / "path" / "traffic-counts-print",
                                 std::filesystem::perms::owner_all);
    const Launch launch = Launch({"print", "--pdf", "out/day.pdf", "max.Sim"})
                              .of(tool.string())
                              .with("PATH=" + pathOf("path"));

    const Ran alone = runProgram(launch);
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err.rfind("traffic-counts-cli: print: the program that paints, " +
                                  (folder_ / "bin" / "traffic-counts-print").string() +
                                  ", cannot be started: No such file or directory\n",
                              0),
              0u)
        << alone.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "ran")) << "a program on PATH ran";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / "day.pdf"));

    std::filesystem::copy_file(TRAFFIC_PRINT, folder_ / "bin" / "traffic-counts-print");
    const Ran beside = runProgram(launch);
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(readBytes(pathOf("out/day.pdf")).substr(0, 5), "%PDF-");
}

// A CSV of 3 GiB, all of it a hole (zero bytes), under a memory limit far below its size: its
// first line is too long, and the import says so at once instead of reading it into memory.
TEST_F(ProgramFolder, ASparseCsvOfThreeGiBUnderAMemoryLimit) {
    writeBytes(pathOf("huge.csv"), "");
    std::filesystem::resize_file(folder_ / "huge.csv", 3ULL << 30);
    const Ran ran = runProgram(withMemoryLimit(Launch({"import", "huge.csv", "out"})));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err,
              "traffic-counts-cli: huge.csv:1: the line is longer than 64 KiB.\n"
              "traffic-counts-cli: import: nothing was written\n");
    EXPECT_EQ(filesBelow("out"), std::vector<std::string>{});
}

// SIGTERM while an import of 10,000 days writes: the file being written is finished, the import
// stops and says how many it wrote, and those are whole, each as Save writes it.
TEST_F(ProgramFolder, SigtermDuringAnImportOfTenThousandDays) {
    constexpr int kDays = 10000;
    std::string csv = kExportHeader;
    const auto dayOf = [](int d) {
        return Day{"", [d](int h) { return d * 100 + h; }, [d](int h) { return d - h; }};
    };
    const auto nameOf = [](int d) {
        char name[32];
        std::snprintf(name, sizeof name, "day-%05d.Sim", d);
        return std::string(name);
    };
    for (int d = 0; d < kDays; ++d) csv += exportRows("year/" + nameOf(d), dayOf(d));
    writeBytes(pathOf("year.csv"), csv);
    Program program(Launch({"import", "year.csv", "out"}), folder_ / "streams");
    // Sent once the first file stands: the import is writing.
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (filesBelow("out").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    const Ran ran = program.finish();
    EXPECT_EQ(ran.status, 143) << ran.err;
    const std::vector<std::string> written = filesBelow("out");
    EXPECT_GT(written.size(), 0u);
    EXPECT_LT(written.size(), static_cast<std::size_t>(kDays));
    EXPECT_EQ(ran.err, "traffic-counts-cli: import: stopped: " + std::to_string(written.size()) +
                           " of 10000 files written\n");
    // The first days in the CSV's order, each whole.
    for (std::size_t d = 0; d < written.size(); ++d) {
        ASSERT_EQ(written[d], nameOf(static_cast<int>(d)));
        EXPECT_EQ(readBytes(pathOf("out/" + written[d])),
                  simulationBytes(dayOf(static_cast<int>(d))))
            << written[d];
    }
}

// A week at a site whose details name it and the count dates, a day of a folder without
// details, and the current folder's: the report's PDF has a page a site with the means of the
// CSV report, the period of the dated days and the charts of the site's average days; the day
// that cannot be read is named, as in the CSV.
TEST_F(ProgramFolder, ReportPaintsAPageASite) {
    std::filesystem::create_directories(folder_ / "main");
    std::filesystem::create_directories(folder_ / "depot");
    std::vector<std::string> days;
    for (int d = 4; d <= 10; ++d) {
        const std::string name =
            "main/2026-05-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ".Sim";
        writeBytes(pathOf(name), simulationBytes(d <= 8 ? kStreet : kNegative));
        writeBytes(pathOf(name + ".json"), R"({"site": "Main Street"})");
        days.push_back(name);
    }
    writeBytes(pathOf("depot/day.Sim"), simulationBytes(kStreet));
    days.insert(days.end(), {"depot/day.Sim", "gone.Sim", "max.Sim"});
    std::vector<std::string> pdf = {"report", "--pdf", "out/sites.pdf"};
    pdf.insert(pdf.end(), days.begin(), days.end());
    std::vector<std::string> csv = {"report"};
    csv.insert(csv.end(), days.begin(), days.end());

    const Ran painted = runProgram(Launch(pdf));
    const Ran written = runProgram(Launch(csv));
    EXPECT_EQ(painted.status, 1);
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(painted.out, "");
    EXPECT_EQ(painted.err, "traffic-counts-cli: gone.Sim: File not found.\n");
    EXPECT_EQ(painted.err, written.err);
    const std::vector<std::string> pages = pagesOf(pathOf("out/sites.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    // The CSV's rows: the site and its mean cars and people a day.
    std::istringstream rows(written.out);
    std::string row;
    std::getline(rows, row);
    const std::vector<std::vector<std::string>> words = {
        {"Site: Main Street", "Period: no count dates", "Average day", "main/2026-05-04.Sim"},
        {"Site: depot", "Average day", "3,750"},
        {"Site: .", "51,539,607,528"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_TRUE(std::getline(rows, row));
        std::istringstream fields(row);
        std::string site, count, cars, people;
        std::getline(fields, site, ',');
        std::getline(fields, count, ',');
        std::getline(fields, cars, ',');
        std::getline(fields, people, ',');
        EXPECT_NE(pages[p].find("Site report"), std::string::npos) << "page " << p + 1;
        EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1) + " of 3"), std::string::npos);
        for (const std::string& mean : {inGroups(cars), inGroups(people)}) {
            EXPECT_NE(pages[p].find(mean), std::string::npos) << "page " << p + 1 << ": " << mean;
        }
        for (const std::string& word : words[p]) {
            EXPECT_NE(pages[p].find(word), std::string::npos) << "page " << p + 1 << ": " << word;
        }
    }
}

// Under a German desktop the pages speak German and write numbers as German does, as the
// window's sheets do; the messages and the CSV stay English and plain, for scripts.
TEST_F(ProgramFolder, PagesFollowTheUsersLanguageAndLocale) {
    writeBytes(pathOf("2026-05-05.Sim"), simulationBytes(kStreet));
    writeBytes(pathOf("2026-05-05.Sim.json"),
               R"({"site": "Hauptstraße", "count_date": "2026-05-05"})");
    const auto german = [](std::vector<std::string> arguments) {
        return std::move(
            Launch(std::move(arguments)).with("LC_ALL=de_DE.UTF-8").with("LANG=de_DE.UTF-8"));
    };
    const Ran printed =
        runProgram(german({"print", "--pdf", "sheet.pdf", "2026-05-05.Sim", "max.Sim"}));
    const Ran painted =
        runProgram(german({"report", "--pdf", "report.pdf", "2026-05-05.Sim", "gone.Sim"}));
    const Ran written = runProgram(german({"report", "2026-05-05.Sim"}));
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(painted.status, 1);
    EXPECT_EQ(painted.err, "traffic-counts-cli: gone.Sim: File not found.\n");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find("\nHauptstraße,1,3750.0,"), std::string::npos) << written.out;

    const std::vector<std::string> sheets = pagesOf(pathOf("sheet.pdf"));
    ASSERT_EQ(sheets.size(), 2u);
    for (const char* word : {"Stündliche Zählung", "Zählstelle: Hauptstraße",
                             "Zähldatum: 2026-05-05, Dienstag", "Fußgänger", "3.750"}) {
        EXPECT_NE(sheets[0].find(word), std::string::npos) << word;
    }
    EXPECT_NE(sheets[1].find("51.539.607.528"), std::string::npos);
    const std::vector<std::string> report = pagesOf(pathOf("report.pdf"));
    ASSERT_EQ(report.size(), 1u);
    for (const char* word :
         {"Zählstellenbericht", "Zählstelle: Hauptstraße", "Zeitraum: 2026-05-05 bis 2026-05-05",
          "Dienstag", "3.750,0", "Seite 1 von 1"}) {
        EXPECT_NE(report[0].find(word), std::string::npos) << word;
    }
    EXPECT_NE(popplerOutput("pdfinfo '" + pathOf("report.pdf") + "'").find("Zählstellenbericht"),
              std::string::npos);
}

// A kill while an export writes into a database, its list of names still coming: the next
// program to open the database finds it as the run before left it.
TEST_F(ProgramFolder, AKillInTheMiddleOfAnExportLeavesTheDatabaseAsItWas) {
    const std::string db = pathOf("out/year.db");
    ASSERT_EQ(
        runProgram(Launch({"export", "--sqlite", db, "negative.Sim", "Main Street, north.Sim"}))
            .status,
        0);
    const std::string before = databaseText(db);
    ASSERT_NE(before.find("negative.Sim|24|"), std::string::npos) << before;

    ASSERT_EQ(::mkfifo(pathOf("names.fifo").c_str(), 0600), 0);
    Program program(
        Launch({"export", "--sqlite", db, "--files-from", "-"}).inputFrom(pathOf("names.fifo")),
        folder_ / "streams");
    const int names = ::open(pathOf("names.fifo").c_str(), O_WRONLY);
    ASSERT_GE(names, 0);
    // Two days, one of them already in the database, and the list left open: the export has
    // written them into its transaction and waits for more.
    const std::string list = "max.Sim\nMain Street, north.Sim\n";
    ASSERT_EQ(::write(names, list.data(), list.size()), static_cast<ssize_t>(list.size()));
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!std::filesystem::exists(db + "-journal") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(std::filesystem::exists(db + "-journal")) << "the export never began to write";
    ASSERT_EQ(::kill(program.pid(), SIGKILL), 0);
    const Ran ran = program.finish();
    ::close(names);
    EXPECT_EQ(ran.status, 128 + SIGKILL);
    EXPECT_EQ(databaseText(db), before);
}

}  // namespace
