// Names that lead somewhere other than an ordinary file: devices, FIFOs, sockets, link loops.
// Reading and saving must refuse them at once or handle them, never hang or die, and leave the
// folder as it was. Every attempt runs in a child process, so that one that hangs fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "core/colour_settings.h"
#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "forwarding_host.h"
#include "temp_folder.h"
#include "unprivileged_rerun.h"

namespace fs = std::filesystem;

namespace {

// What a test expects never to see: the attempt hung or died.
constexpr int kNoAnswer = INT_MIN;

// The code of the file failure that `work` ends with, 0 when none, or kNoAnswer when it hung or
// died. The work runs in a child process under the hang limit.
int FailureCodeWithin(const std::function<void()>& work) {
    const auto result = ResultWithin([&] {
        try {
            work();
        } catch (const IoFailure& failure) {
            return static_cast<int>(failure.Code());
        }
        return 0;
    });
    return result.value_or(kNoAnswer);
}

// The failure code of one open or create.
int OpenCode(const std::string& path, bool for_writing) {
    return FailureCodeWithin([&] {
        TextFile file;
        file.SetFileName(path);
        for_writing ? file.CreateForWriting() : file.OpenForReading();
        file.CheckFailure();
    });
}

// Each setup makes the name "target" in the current folder and returns any descriptor that
// must stay open while the attempt runs (a FIFO's other end), or -1.
struct HostileCase {
    const char* name;
    int (*setup)();
    bool for_writing;
    int code;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

int MakeFifo() { return ::mkfifo("target", 0600) == 0 ? -1 : -2; }

// A FIFO whose writer has already sent blank lines and would send more.
int MakeFifoFullOfBlankLines() {
    if (::mkfifo("target", 0600) != 0) return -2;
    const int writer = ::open("target", O_RDWR | O_NONBLOCK);
    const std::string blanks(4096, '\n');
    if (writer >= 0 && ::write(writer, blanks.data(), blanks.size()) < 0) return -2;
    return writer;
}

// A FIFO with a reader waiting on the other end.
int MakeFifoWithReader() {
    if (::mkfifo("target", 0600) != 0) return -2;
    return ::open("target", O_RDONLY | O_NONBLOCK);
}

int MakeSocket() {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "target");
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -2;
    return sock;
}

int LinkTo(const char* where) { return ::symlink(where, "target") == 0 ? -1 : -2; }
int LinkToZero() { return LinkTo("/dev/zero"); }
int LinkToNull() { return LinkTo("/dev/null"); }
int LinkLoop() {
    return ::symlink("loop", "target") == 0 && ::symlink("target", "loop") == 0 ? -1 : -2;
}
int LongName() { return -1; }  // the name itself is made too long below

class HostileNames : public InTempFolder, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileNames, AreRefusedOrHandledAtOnce) {
    const HostileCase& c = GetParam();
    const int held = c.setup();
    ASSERT_NE(held, -2) << "could not make the fixture";
    const auto before = Names();
    const std::string path =
        c.setup == LongName ? std::string(300, 'n') + ".Sim" : PathOf("target");
    EXPECT_EQ(OpenCode(path, c.for_writing), c.code);
    EXPECT_EQ(Names(), before);
    if (held >= 0) ::close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileNames,
    ::testing::Values(HostileCase{"ReadLinkToEndlessDevice", LinkToZero, false, kAccessDenied},
                      HostileCase{"ReadDevice", LinkToNull, false, kAccessDenied},
                      HostileCase{"ReadFifoWithoutWriter", MakeFifo, false, kAccessDenied},
                      HostileCase{"ReadFifoSendingBlankLines", MakeFifoFullOfBlankLines, false,
                                  kAccessDenied},
                      HostileCase{"ReadSocket", MakeSocket, false, kAccessDenied},
                      HostileCase{"ReadLinkLoop", LinkLoop, false, kInvalidFilename},
                      HostileCase{"ReadNameTooLong", LongName, false, kInvalidFilename},
                      HostileCase{"SaveToFifoWithoutReader", MakeFifo, true, kAccessDenied},
                      HostileCase{"SaveToFifoWithReader", MakeFifoWithReader, true, kAccessDenied},
                      HostileCase{"SaveToSocket", MakeSocket, true, kAccessDenied},
                      HostileCase{"SaveToLinkLoop", LinkLoop, true, kInvalidFilename},
                      HostileCase{"SaveToDeviceInPlace", LinkToNull, true, 0},
                      HostileCase{"SaveNameTooLong", LongName, true, kInvalidFilename}));

// ---- Files without a real end ----------------------------------------------------------------

// No file is read past 64 MiB, nor past the size the system reports for it. A reader that
// checks the bound between its reads of one buffer may pass it by at most one buffer.
constexpr std::uint64_t kReadBound = 64ULL << 20;
constexpr std::uint64_t kReadBuffer = 16ULL << 10;

// Counts the bytes that reading fetches from the machine. Once twice the bound has come it
// gives the end of the data, so that a reader that ignores the bound fails its test by the
// count instead of reading on through gigabytes.
class CountingHost : public ForwardingHost {
public:
    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        ++reads;
        if (fetched >= 2 * kReadBound) {
            got = 0;
            return 0;
        }
        const int error = real_.Read(file, buffer, capacity, got);
        fetched += got;
        return error;
    }

    std::uint64_t fetched = 0;
    std::uint64_t reads = 0;
};

// What reading a whole file showed.
struct ReadOutcome {
    int open_code = kNoAnswer;   // the open's failure code, 0 when none
    std::int32_t first = 0;      // the first line's number
    int first_code = kNoAnswer;  // the first line's failure code, 0 when none
    std::uint64_t fetched = 0;   // bytes fetched from the machine when the channel gave no more
    bool ended = false;          // a further line then read as at the end of a file
};

// The failure code that the channel holds, 0 when none.
int PendingCode(TextFile& file) {
    try {
        file.CheckFailure();
    } catch (const IoFailure& failure) {
        return failure.Code();
    }
    return 0;
}

// Reads on until the channel gives nothing more. Each skipped line takes at least one byte while
// data is left, so a buffer's worth of skips plus one without a read from the machine means
// the data has ended for the channel.
void SkipToTheEnd(TextFile& file, const CountingHost& host) {
    for (;;) {
        const std::uint64_t reads = host.reads;
        for (std::uint64_t skip = 0; skip <= kReadBuffer; ++skip) file.SkipRestOfLine();
        if (host.reads == reads) return;
    }
}

ReadOutcome ReadWholeFile(const std::string& path) {
    CountingHost host;
    TextFile file(host);
    ReadOutcome outcome;
    file.SetFileName(path);
    file.OpenForReading();
    outcome.open_code = PendingCode(file);
    if (outcome.open_code != 0) return outcome;
    outcome.first = file.ReadNumber();
    file.SkipRestOfLine();
    outcome.first_code = PendingCode(file);
    SkipToTheEnd(file, host);
    outcome.fetched = host.fetched;
    const std::uint64_t reads = host.reads;
    const std::int32_t further = file.ReadNumber();
    file.SkipRestOfLine();
    outcome.ended = PendingCode(file) == 0 && further == 0 && host.reads == reads;
    file.CloseFile();
    return outcome;
}

struct EndlessCase {
    const char* name;
    std::string (*setup)();             // the file's path
    std::optional<std::int32_t> first;  // the first number, where the fixture decides it
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

// /proc/self/pagemap is a regular file by its kind, reports no size and would go on for the
// whole address space.
std::string ProcFileWithoutSize() { return "/proc/self/pagemap"; }

// A sparse file of 4 GiB whose first line is a number and whose last bytes hold another: all
// but its first bytes are NUL characters, which the reading rules skip.
std::string SparseFileOfGigabytes() {
    const int fd = ::open("big.Sim", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    constexpr off_t kFar = off_t{4} << 30;
    const bool made =
        fd >= 0 && ::write(fd, "5\r\n", 3) == 3 && ::pwrite(fd, "7\r\n", 3, kFar) == 3;
    if (fd >= 0) ::close(fd);
    return made ? "big.Sim" : "";
}

class EndlessFiles : public InTempFolder, public ::testing::WithParamInterface<EndlessCase> {};

// Reading fetches the bound and no more, then the data counts as ended, exactly as at the end
// of a file: the far number of the sparse file is never reached.
TEST_P(EndlessFiles, AreReadUpToTheBoundAndThenEnd) {
    const EndlessCase& c = GetParam();
    const std::string path = c.setup();
    ASSERT_FALSE(path.empty()) << "could not make the fixture";
    const auto outcome = ResultWithin([&] { return ReadWholeFile(path); });
    ASSERT_TRUE(outcome) << "reading did not end";
    EXPECT_EQ(outcome->open_code, 0);
    if (c.first) {
        EXPECT_EQ(outcome->first, *c.first);
        EXPECT_EQ(outcome->first_code, 0);
    } else {  // whatever the bytes make of a number, the data's end is no failure
        EXPECT_TRUE(outcome->first_code == 0 || outcome->first_code == kInvalidNumber)
            << outcome->first_code;
    }
    EXPECT_GE(outcome->fetched, kReadBound);
    EXPECT_LE(outcome->fetched, kReadBound + kReadBuffer);
    EXPECT_TRUE(outcome->ended);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessFiles,
    ::testing::Values(EndlessCase{"ProcFileWithoutSize", ProcFileWithoutSize, std::nullopt},
                      EndlessCase{"SparseFileOfGigabytes", SparseFileOfGigabytes, 5}));

// ---- A save killed at the worst moment -------------------------------------------------------

// Stops its own process once the new content is on the disk, just before it would be put in
// the target's place.
class StopBeforeCommit : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;
    int Sync(FileHandle file) override {
        const int error = real_.Sync(file);
        ::raise(SIGSTOP);
        return error;
    }
};

bool UnnamedFilesSupported(const fs::path& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
#else
    (void)folder;
    return false;
#endif
}

class KilledSave : public InTempFolder {};

TEST_F(KilledSave, LeavesOnlyTheOldFile) {
    if (!UnnamedFilesSupported(folder_)) GTEST_SKIP() << "this file system has no unnamed files";
    const std::string old_text = "1\r\n2\r\n";
    WriteBytes(PathOf("counts.Sim"), old_text);
    const pid_t child = ::fork();
    if (child == 0) {
        StopBeforeCommit host;
        TextFile file(host);
        file.SetFileName("counts.Sim");
        file.CreateForWriting();
        for (int line = 0; line < 48; ++line) {
            file.WriteNumber(line);
            file.WriteLineEnd();
        }
        file.CloseFile();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(StoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended without reaching the disk";
    EXPECT_EQ(Names(), std::vector<std::string>{"counts.Sim"});  // mid-save
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Names(), std::vector<std::string>{"counts.Sim"});
    EXPECT_EQ(ReadBytes(PathOf("counts.Sim")), old_text);
}

// A save through named replacements killed once its file is named leaves that file; the next
// save into the folder removes it, as its process no longer runs.
TEST_F(KilledSave, LeavesANamedReplacementThatTheNextSaveRemoves) {
    WriteBytes(PathOf("counts.Sim"), "1\r\n2\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
        StopBeforeCommit host(SystemHostFilesWithNamedReplacements());
        TextFile file(host);
        file.SetFileName("counts.Sim");
        file.CreateForWriting();
        file.WriteNumber(7);
        file.WriteLineEnd();
        file.CloseFile();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(StoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended without reaching the disk";
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Names(), (std::vector<std::string>{".traffic-0-counts.Sim.tmp", "counts.Sim"}));

    TextFile file;
    file.SetFileName("counts.Sim");
    file.CreateForWriting();
    file.WriteNumber(9);
    file.WriteLineEnd();
    file.CloseFile();
    EXPECT_NO_THROW(file.CheckFailure());
    EXPECT_EQ(Names(), std::vector<std::string>{"counts.Sim"});
    EXPECT_EQ(ReadBytes(PathOf("counts.Sim")), "9\r\n");
}

// Holds the lock on a file in a child process, as a save under way in another process (or on
// another machine) does, until the holder is dropped.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.c_str(), O_RDWR);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            char ignored;
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 'n';
        held_ = child_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (release_ >= 0) ::close(release_);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// A save looks only at the names of its own target's temporaries, and removes of them only this
// user's regular files whose lock no process holds: one held by another process (a save under
// way there), links (a dangling one included, which the save's own temporary steps past), a
// folder, another user's file and every other name stay.
TEST_F(InTempFolder, ASaveRemovesOnlyLeftoversOfEndedSaves) {
    const auto slot = [](int n) { return ".traffic-" + std::to_string(n) + "-counts.Sim.tmp"; };
    const std::vector<std::string> leftovers = {slot(1), slot(15)};
    for (const auto& name : leftovers) WriteBytes(PathOf(name), "old");
    const std::string held = slot(2);
    WriteBytes(PathOf(held), "live");
    const std::vector<std::string> kept_files = {
        ".traffic-1-other.Sim.tmp",        // another file's
        ".traffic-16-counts.Sim.tmp",      // no slot of this program's
        ".traffic-01-counts.Sim.tmp",      //
        ".traffic-1-counts.Sim.tmp.keep",  //
        "x.traffic-1-counts.Sim.tmp",      //
        ".traffic-1-counts.sim.tmp",       //
        ".traffic-1234-1-a3f.tmp",         // named by process ids, as no save names them now
        "pointed-to",                      // what a link points to
    };
    for (const auto& name : kept_files) WriteBytes(PathOf(name), "keep");
    ASSERT_EQ(::symlink("elsewhere", slot(0).c_str()), 0);  // dangling
    ASSERT_EQ(::symlink("pointed-to", slot(3).c_str()), 0);
    ASSERT_EQ(::mkdir(slot(4).c_str(), 0700), 0);
    std::string foreign;
    if (::geteuid() == 0) {
        foreign = slot(5);
        WriteBytes(PathOf(foreign), "theirs");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    auto expected = Names();
    for (const auto& name : leftovers) std::erase(expected, name);
    expected.push_back("counts.Sim");
    std::sort(expected.begin(), expected.end());
    LockHolder holder(PathOf(held));
    ASSERT_TRUE(holder.Held());

    TextFile file(SystemHostFilesWithNamedReplacements());
    file.SetFileName("counts.Sim");
    file.CreateForWriting();
    file.WriteNumber(9);
    file.WriteLineEnd();
    file.CloseFile();
    EXPECT_NO_THROW(file.CheckFailure());
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(ReadBytes(PathOf("counts.Sim")), "9\r\n");
    EXPECT_EQ(ReadBytes(PathOf(held)), "live");
    for (const auto& name : kept_files) EXPECT_EQ(ReadBytes(PathOf(name)), "keep") << name;
    if (foreign.empty()) std::cout << "not checked: another user's leftover (needs root)\n";
}

// ---- The colour settings file ----------------------------------------------------------------

// The failure code the reading of the colour settings file ends with.
int ReadColoursCode() {
    return FailureCodeWithin([] {
        const ColourReading reading = ReadColourSettings(SystemHostFiles());
        if (reading.failure) throw *reading.failure;
    });
}

struct ColourFileCase {
    const char* name;
    int (*setup)();  // makes "CarData.Ini"
    int code;
};

void PrintTo(const ColourFileCase& c, std::ostream* os) { *os << c.name; }

int ColourFifo() { return ::mkfifo("CarData.Ini", 0600) == 0 ? -1 : -2; }
int ColourLinkToZero() { return ::symlink("/dev/zero", "CarData.Ini") == 0 ? -1 : -2; }
int ColourFolder() { return ::mkdir("CarData.Ini", 0755) == 0 ? -1 : -2; }

class UnreadableColourFile : public InTempFolder,
                             public ::testing::WithParamInterface<ColourFileCase> {};

TEST_P(UnreadableColourFile, IsReportedAndLeftAsItIs) {
    const ColourFileCase& c = GetParam();
    ASSERT_NE(c.setup(), -2);
    struct stat before {};
    ASSERT_EQ(::lstat("CarData.Ini", &before), 0);
    EXPECT_EQ(ReadColoursCode(), c.code);
    struct stat after {};
    ASSERT_EQ(::lstat("CarData.Ini", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Names(), std::vector<std::string>{"CarData.Ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableColourFile,
                         ::testing::Values(ColourFileCase{"Fifo", ColourFifo, kAccessDenied},
                                           ColourFileCase{"LinkToEndlessDevice", ColourLinkToZero,
                                                          kAccessDenied},
                                           ColourFileCase{"Folder", ColourFolder, kAccessDenied}));

TEST_F(InTempFolder, AColourFileWithoutReadPermissionKeepsItsContent) {
    if (RanUnprivileged()) return;  // as root, the case ran as another user and passed or not
    WriteBytes(PathOf("CarData.Ini"), "255\r\n");
    ASSERT_EQ(::chmod("CarData.Ini", 0200), 0);
    EXPECT_EQ(ReadColoursCode(), kAccessDenied);
    ASSERT_EQ(::chmod("CarData.Ini", 0600), 0);
    EXPECT_EQ(ReadBytes(PathOf("CarData.Ini")), "255\r\n");
}

}  // namespace
