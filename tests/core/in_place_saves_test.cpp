// A file with a second name is written in place, under a lock, behind a whole backup: a kill at
// any step leaves the old file, the new one, or a named backup that gives the old one back; two
// saves at once take turns; a refused step changes nothing. A leftover backup is met by Load and
// Save and handled by whether its file is whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "answered_commands.h"
#include "bounded_run.h"
#include "core/counts_table.h"
#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/host_files_posix.h"
#include "core/leftover_backups.h"
#include "core/simulation_files.h"
#include "core/text_files.h"
#include "day_texts.h"
#include "forwarding_host.h"
#include "simulation_saves.h"
#include "temp_folder.h"

using namespace std::chrono_literals;

namespace {

const std::string kBackup = ".counts.Sim.traffic-backup";

const std::string kOld = simulationText(1000);

// Does at each step what a test asks: stop the process there, refuse it, or tell of it.
class StepWatch : public SaveStepWatch {
public:
    std::function<int(SaveStep)> at;
    int reached(SaveStep step) override { return at ? at(step) : 0; }
};

// Writes half of what it is given and stops its process there: a kill during the target's write.
class StopInWrite : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;
    int write(FileHandle file, const char* data, std::size_t size) override {
        real_.write(file, data, size / 2);
        ::raise(SIGSTOP);
        return real_.write(file, data + size / 2, size - size / 2);
    }
};

// The hidden names of the folder this program makes beside counts.Sim.
bool isTemporary(const std::string& name) {
    return name.starts_with(".traffic-") && name.ends_with(".tmp");
}

class InPlaceSave : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        writeBytes(pathOf("counts.Sim"), kOld);
        ASSERT_EQ(::link("counts.Sim", "other.Sim"), 0);  // a second name: written in place
    }

    // The folder's names other than the temporaries, which only file systems without unnamed
    // files leave (and the next save removes).
    std::vector<std::string> namesWithoutTemporaries() const {
        auto names = namesInFolder();
        std::erase_if(names, isTemporary);
        return names;
    }

    // Loads counts.Sim through the Load command, answering a question about a backup with yes.
    std::vector<int> load() {
        const DayFileResult result = commands_.load(pathOf("counts.Sim"), day_);
        EXPECT_FALSE(result.failure.has_value()) << result.failure->what();
        EXPECT_EQ(result.errorBits, 0);
        return countsInFileOrder(day_.table);
    }
    static std::vector<int> counts(int base) {
        std::vector<int> counts(48);
        for (int line = 0; line < 48; ++line) counts[line] = base + line;
        return counts;
    }

    AnsweredCommands commands_{systemHostFiles()};
    DayDocument day_;
};

// ---- A kill at each step ---------------------------------------------------------------------

enum class KillAt { BackupWritten, BackupNamed, TargetWrite, TargetWritten };

void PrintTo(KillAt at, std::ostream* os) {
    switch (at) {
        case KillAt::BackupWritten:
            *os << "BeforeTheBackupIsNamed";
            break;
        case KillAt::BackupNamed:
            *os << "AfterTheBackupIsNamed";
            break;
        case KillAt::TargetWrite:
            *os << "DuringTheTargetsWrite";
            break;
        case KillAt::TargetWritten:
            *os << "BeforeTheBackupIsRemoved";
            break;
    }
}

struct KillCase {
    KillAt at;
    bool asked;  // the Load found the file unfinished and offered the backup
    int loaded;  // the base of the counts the Load gives: the old or the new file
};

void PrintTo(const KillCase& c, std::ostream* os) { PrintTo(c.at, os); }

class KilledInPlaceSave : public InPlaceSave, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledInPlaceSave, LeavesTheOldFileTheNewOneOrABackupThatRestoresTheOld) {
    const KillCase& c = GetParam();
    const pid_t child = ::fork();
    if (child == 0) {
        StepWatch watch;
        watch.at = [&](SaveStep step) {
            if ((c.at == KillAt::BackupWritten && step == SaveStep::BackupWritten) ||
                (c.at == KillAt::BackupNamed && step == SaveStep::BackupNamed) ||
                (c.at == KillAt::TargetWritten && step == SaveStep::TargetWritten)) {
                ::raise(SIGSTOP);
            }
            return 0;
        };
        const auto host = makePosixHostFiles({.watch = &watch});
        StopInWrite stopping(*host);
        HostFiles& used = c.at == KillAt::TargetWrite ? stopping : *host;
        ::_exit(saveSimulation("counts.Sim", 0, used));
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(stoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended before the step";
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_EQ(load(), counts(c.loaded));
    const auto& asked = commands_.asked;
    if (c.asked) {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].file, pathOf("counts.Sim"));
        EXPECT_EQ(asked[0].backup, pathOf(kBackup));
    } else {
        EXPECT_TRUE(asked.empty());
    }
    EXPECT_EQ(commands_.found.size(), asked.size()) << "something else was found";
    // The backup is gone, and both names still denote the one file.
    EXPECT_EQ(namesWithoutTemporaries(), (std::vector<std::string>{"counts.Sim", "other.Sim"}));
    EXPECT_EQ(readBytes(pathOf("other.Sim")), readBytes(pathOf("counts.Sim")));
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledInPlaceSave,
                         ::testing::Values(KillCase{KillAt::BackupWritten, false, 1000},
                                           KillCase{KillAt::BackupNamed, false, 1000},
                                           KillCase{KillAt::TargetWrite, true, 1000},
                                           KillCase{KillAt::TargetWritten, false, 0}));

// ---- Two saves at once -----------------------------------------------------------------------

// Each save runs in its own process; the second, into the file's other name, starts while the
// first holds the lock, tells when it finds the lock held, and waits for it.
TEST_F(InPlaceSave, TwoSavesAtOnceTakeTurnsAndLeaveAWholeFile) {
    const pid_t first = ::fork();
    if (first == 0) {
        StepWatch watch;
        watch.at = [](SaveStep step) {
            if (step == SaveStep::BackupNamed) ::raise(SIGSTOP);
            return 0;
        };
        ::_exit(saveSimulation("counts.Sim", 0, *makePosixHostFiles({.watch = &watch})));
    }
    ASSERT_GT(first, 0);
    int status = 0;
    ASSERT_TRUE(stoppedOrEndedInTime(first, status)) << "the first save hung";
    ASSERT_TRUE(WIFSTOPPED(status));

    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t second = ::fork();
    if (second == 0) {
        ::close(waiting[0]);
        StepWatch watch;
        watch.at = [&](SaveStep step) {
            if (step == SaveStep::LockBusy && ::write(waiting[1], "w", 1) != 1) return EIO;
            return 0;
        };
        // Only a hang reaches the limit: the first save goes on as soon as this one waits.
        ::_exit(saveSimulation("other.Sim", 500,
                               *makePosixHostFiles({.lockWait = kHangLimit, .watch = &watch})));
    }
    ASSERT_GT(second, 0);
    ::close(waiting[1]);
    const bool waits = readableInTime(waiting[0]);
    ::close(waiting[0]);
    ::kill(first, SIGCONT);
    int firstStatus = 0;
    int secondStatus = 0;
    ASSERT_EQ(::waitpid(first, &firstStatus, 0), first);
    ASSERT_EQ(::waitpid(second, &secondStatus, 0), second);
    EXPECT_TRUE(waits) << "the second save did not find the lock held";
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0);
    // The second save came last, whole, through both names.
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), simulationText(500));
    EXPECT_EQ(readBytes(pathOf("other.Sim")), simulationText(500));
    EXPECT_EQ(namesWithoutTemporaries(), (std::vector<std::string>{"counts.Sim", "other.Sim"}));
}

// ---- A refused step changes nothing -------------------------------------------------------------

struct RefusedCase {
    const char* name;
    SaveStep step;  // the step the host refuses (LockBusy: another process holds the lock)
    int code;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedInPlaceStep : public InPlaceSave, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInPlaceStep, LeavesTheFileAsItWas) {
    const RefusedCase& c = GetParam();
    // Another open file of the target holds its lock, as another process's save would.
    const int holder = ::open("counts.Sim", O_RDONLY);
    ASSERT_GE(holder, 0);
    if (c.step == SaveStep::LockBusy) {
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    StepWatch watch;
    watch.at = [&](SaveStep step) {
        return step == c.step && step != SaveStep::LockBusy ? ENOSPC : 0;
    };
    const auto host = makePosixHostFiles({.lockWait = 10ms, .watch = &watch});
    EXPECT_EQ(saveSimulation("counts.Sim", 0, *host), c.code);
    ::close(holder);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), kOld);
    EXPECT_EQ(readBytes(pathOf("other.Sim")), kOld);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"counts.Sim", "other.Sim"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RefusedInPlaceStep,
    ::testing::Values(RefusedCase{"LockHeldElsewhere", SaveStep::LockBusy, kAccessDenied},
                      RefusedCase{"OpenInPlace", SaveStep::OpenInPlace, kDiskFull},
                      RefusedCase{"NamingTheBackup", SaveStep::BackupWritten, kDiskFull},
                      RefusedCase{"EmptyingTheTarget", SaveStep::BackupNamed, kDiskFull},
                      RefusedCase{"RemovingTheBackup", SaveStep::TargetWritten, kDiskFull}));

// ---- A leftover backup met by Load and Save
// ------------------------------------------------------

enum class TargetIs { Whole, CutShort, Missing };
enum class Command { Load, Save };

struct LeftoverCase {
    const char* name;
    Command command;
    TargetIs target;
    bool held;     // the save that made the backup may still run: its lock is held
    bool restore;  // the user's answer
    bool asked;
    bool backupStays;
    std::string after;  // counts.Sim after the command
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

const std::string kCutShort = kOld.substr(0, 100);

class LeftoverBackupMet : public InTempFolder,
                          public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverBackupMet, IsRemovedOfferedOrLeftAlone) {
    const LeftoverCase& c = GetParam();
    if (c.target == TargetIs::Whole) writeBytes(pathOf("counts.Sim"), simulationText(0));
    if (c.target == TargetIs::CutShort) writeBytes(pathOf("counts.Sim"), kCutShort);
    writeBytes(pathOf(kBackup), kOld);
    int holder = -1;
    if (c.held) {
        holder = ::open(kBackup.c_str(), O_RDWR);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    AnsweredCommands commands(systemHostFiles());
    commands.restore = c.restore;
    DayDocument day;
    DayFileResult result;
    if (c.command == Command::Load) {
        result = commands.load(pathOf("counts.Sim"), day);
    } else {
        for (HourEntry& hour : day.table) hour = {7, 7};
        showTable(day, ChangeKind::Rewrite);
        result = commands.save(pathOf("counts.Sim"), day);
    }
    EXPECT_FALSE(result.failure.has_value()) << result.failure->what();
    EXPECT_TRUE(result.done);
    if (holder >= 0) ::close(holder);
    EXPECT_EQ(commands.asked.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), c.after);
    const auto names = namesInFolder();
    EXPECT_EQ(std::find(names.begin(), names.end(), kBackup) != names.end(), c.backupStays);
    if (c.backupStays) {
        EXPECT_EQ(readBytes(pathOf(kBackup)), kOld);
    }
}

std::string sevens() {
    std::string text;
    for (int line = 0; line < 48; ++line) text += "7\r\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftoverBackupMet,
    ::testing::Values(LeftoverCase{"WholeFileLoaded", Command::Load, TargetIs::Whole, false, true,
                                   false, false, simulationText(0)},
                      LeftoverCase{"CutFileRestored", Command::Load, TargetIs::CutShort, false,
                                   true, true, false, kOld},
                      LeftoverCase{"CutFileKept", Command::Load, TargetIs::CutShort, false, false,
                                   true, true, kCutShort},
                      LeftoverCase{"MissingFileRestored", Command::Load, TargetIs::Missing, false,
                                   true, true, false, kOld},
                      LeftoverCase{"BackupOfARunningSave", Command::Load, TargetIs::CutShort, true,
                                   true, false, true, kCutShort},
                      LeftoverCase{"CutFileRestoredThenSaved", Command::Save, TargetIs::CutShort,
                                   false, true, true, false, sevens()},
                      LeftoverCase{"WholeFileSaved", Command::Save, TargetIs::Whole, false, true,
                                   false, false, sevens()}));

// A restore of a file with a second name keeps both names on the one file.
TEST_F(InPlaceSave, ARestoreInPlaceKeepsTheOtherName) {
    writeBytes(pathOf("counts.Sim"), kCutShort);  // through both names
    writeBytes(pathOf(kBackup), kOld);
    EXPECT_EQ(load(), counts(1000));
    EXPECT_EQ(commands_.asked.size(), 1u);
    EXPECT_EQ(readBytes(pathOf("other.Sim")), kOld);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"counts.Sim", "other.Sim"}));
}

// ---- What counts as a whole simulation file
// -------------------------------------------------------

struct WholeCase {
    const char* name;
    std::string bytes;
    bool whole;
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

class WholeSimulationFile : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeSimulationFile, IsToldByTheReadingRules) {
    EXPECT_EQ(isWholeSimulationFile(GetParam().bytes), GetParam().whole);
}

std::string lines(int count, const std::string& end = "\r\n") {
    std::string text;
    for (int line = 0; line < count; ++line) text += std::to_string(line) + end;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WholeSimulationFile,
    ::testing::Values(
        WholeCase{"AsSaved", lines(48), true}, WholeCase{"LineFeeds", lines(48, "\n"), true},
        WholeCase{"BlankLinesAndBlanks", " 5\r\n\r\n" + lines(47) + "\r\n \t\r\n", true},
        WholeCase{"Empty", "", false}, WholeCase{"OneLineShort", lines(47), false},
        WholeCase{"LastLineWithoutItsEnd", lines(47) + "47", false},
        WholeCase{"ALineMore", lines(49), false}, WholeCase{"AWord", "x\r\n" + lines(47), false},
        WholeCase{"DataEndedByCtrlZ",
                  lines(48) + "\x1a"
                              "99\r\n",
                  true}));

}  // namespace
