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
int failureCodeWithin(const std::function<void()>& work) {
    const auto result = resultWithin([&] {
        try {
            work();
        } catch (const IoFailure& failure) {
            return static_cast<int>(failure.code());
        }
        return 0;
    });
    return result.value_or(kNoAnswer);
}

// The failure code of one open or create.
int openCode(const std::string& path, bool forWriting) {
    return failureCodeWithin([&] {
        TextFile file;
        file.setFileName(path);
        forWriting ? file.createForWriting() : file.openForReading();
        file.checkFailure();
    });
}

// Each setup makes the name "target" in the current folder and returns any descriptor that
// must stay open while the attempt runs (a FIFO's other end), or -1.
struct HostileCase {
    const char* name;
    int (*setup)();
    bool forWriting;
    int code;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

int makeFifo() { return ::mkfifo("target", 0600) == 0 ? -1 : -2; }

// A FIFO whose writer has already sent blank lines and would send more.
int makeFifoFullOfBlankLines() {
    if (::mkfifo("target", 0600) != 0) return -2;
    const int writer = ::open("target", O_RDWR | O_NONBLOCK);
    const std::string blanks(4096, '\n');
    if (writer >= 0 && ::write(writer, blanks.data(), blanks.size()) < 0) return -2;
    return writer;
}

// A FIFO with a reader waiting on the other end.
int makeFifoWithReader() {
    if (::mkfifo("target", 0600) != 0) return -2;
    return ::open("target", O_RDONLY | O_NONBLOCK);
}

int makeSocket() {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "target");
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -2;
    return sock;
}

int linkTo(const char* where) { return ::symlink(where, "target") == 0 ? -1 : -2; }
int linkToZero() { return linkTo("/dev/zero"); }
int linkToNull() { return linkTo("/dev/null"); }
int linkLoop() {
    return ::symlink("loop", "target") == 0 && ::symlink("target", "loop") == 0 ? -1 : -2;
}
int longName() { return -1; }  // the name itself is made too long below

class HostileNames : public InTempFolder, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileNames, AreRefusedOrHandledAtOnce) {
    const HostileCase& c = GetParam();
    const int held = c.setup();
    ASSERT_NE(held, -2) << "could not make the fixture";
    const auto before = namesInFolder();
    const std::string path =
        c.setup == longName ? std::string(300, 'n') + ".Sim" : pathOf("target");
    EXPECT_EQ(openCode(path, c.forWriting), c.code);
    EXPECT_EQ(namesInFolder(), before);
    if (held >= 0) ::close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileNames,
    ::testing::Values(HostileCase{"ReadLinkToEndlessDevice", linkToZero, false, kAccessDenied},
                      HostileCase{"ReadDevice", linkToNull, false, kAccessDenied},
                      HostileCase{"ReadFifoWithoutWriter", makeFifo, false, kAccessDenied},
                      HostileCase{"ReadFifoSendingBlankLines", makeFifoFullOfBlankLines, false,
                                  kAccessDenied},
                      HostileCase{"ReadSocket", makeSocket, false, kAccessDenied},
                      HostileCase{"ReadLinkLoop", linkLoop, false, kInvalidFilename},
                      HostileCase{"ReadNameTooLong", longName, false, kInvalidFilename},
                      HostileCase{"SaveToFifoWithoutReader", makeFifo, true, kAccessDenied},
                      HostileCase{"SaveToFifoWithReader", makeFifoWithReader, true, kAccessDenied},
                      HostileCase{"SaveToSocket", makeSocket, true, kAccessDenied},
                      HostileCase{"SaveToLinkLoop", linkLoop, true, kInvalidFilename},
                      HostileCase{"SaveToDeviceInPlace", linkToNull, true, 0},
                      HostileCase{"SaveNameTooLong", longName, true, kInvalidFilename}));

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
    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        ++reads;
        if (fetched >= 2 * kReadBound) {
            got = 0;
            return 0;
        }
        const int error = real_.read(file, buffer, capacity, got);
        fetched += got;
        return error;
    }

    std::uint64_t fetched = 0;
    std::uint64_t reads = 0;
};

// What reading a whole file showed.
struct ReadOutcome {
    int openCode = kNoAnswer;    // the open's failure code, 0 when none
    std::int32_t first = 0;      // the first line's number
    int firstCode = kNoAnswer;   // the first line's failure code, 0 when none
    std::uint64_t fetched = 0;   // bytes fetched from the machine when the channel gave no more
    bool ended = false;          // a further line then read as at the end of a file
};

// The failure code that the channel holds, 0 when none.
int pendingCode(TextFile& file) {
    try {
        file.checkFailure();
    } catch (const IoFailure& failure) {
        return failure.code();
    }
    return 0;
}

// Reads on until the channel gives nothing more. Each skipped line takes at least one byte while
// data is left, so a buffer's worth of skips plus one without a read from the machine means
// the data has ended for the channel.
void skipToTheEnd(TextFile& file, const CountingHost& host) {
    for (;;) {
        const std::uint64_t reads = host.reads;
        for (std::uint64_t skip = 0; skip <= kReadBuffer; ++skip) file.skipRestOfLine();
        if (host.reads == reads) return;
    }
}

ReadOutcome readWholeFile(const std::string& path) {
    CountingHost host;
    TextFile file(host);
    ReadOutcome outcome;
    file.setFileName(path);
    file.openForReading();
    outcome.openCode = pendingCode(file);
    if (outcome.openCode != 0) return outcome;
    outcome.first = file.readNumber();
    file.skipRestOfLine();
    outcome.firstCode = pendingCode(file);
    skipToTheEnd(file, host);
    outcome.fetched = host.fetched;
    const std::uint64_t reads = host.reads;
    const std::int32_t further = file.readNumber();
    file.skipRestOfLine();
    outcome.ended = pendingCode(file) == 0 && further == 0 && host.reads == reads;
    file.closeFile();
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
std::string procFileWithoutSize() { return "/proc/self/pagemap"; }

// A sparse file of 4 GiB whose first line is a number and whose last bytes hold another: all
// but its first bytes are NUL characters, which the reading rules skip.
std::string sparseFileOfGigabytes() {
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
    const auto outcome = resultWithin([&] { return readWholeFile(path); });
    ASSERT_TRUE(outcome) << "reading did not end";
    EXPECT_EQ(outcome->openCode, 0);
    if (c.first) {
        EXPECT_EQ(outcome->first, *c.first);
        EXPECT_EQ(outcome->firstCode, 0);
    } else {  // whatever the bytes make of a number, the data's end is no failure
        EXPECT_TRUE(outcome->firstCode == 0 || outcome->firstCode == kInvalidNumber)
            << outcome->firstCode;
    }
    EXPECT_GE(outcome->fetched, kReadBound);
    EXPECT_LE(outcome->fetched, kReadBound + kReadBuffer);
    EXPECT_TRUE(outcome->ended);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessFiles,
    ::testing::Values(EndlessCase{"ProcFileWithoutSize", procFileWithoutSize, std::nullopt},
                      EndlessCase{"SparseFileOfGigabytes", sparseFileOfGigabytes, 5}));

// ---- A save killed at the worst moment -------------------------------------------------------

// Stops its own process once the new content is on the disk, just before it would be put in
// the target's place.
class StopBeforeCommit : public ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;
    int sync(FileHandle file) override {
        const int error = real_.sync(file);
        ::raise(SIGSTOP);
        return error;
    }
};

bool unnamedFilesSupported(const fs::path& folder) {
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
    if (!unnamedFilesSupported(folder_)) GTEST_SKIP() << "this file system has no unnamed files";
    const std::string oldText = "1\r\n2\r\n";
    writeBytes(pathOf("counts.Sim"), oldText);
    const pid_t child = ::fork();
    if (child == 0) {
        StopBeforeCommit host;
        TextFile file(host);
        file.setFileName("counts.Sim");
        file.createForWriting();
        for (int line = 0; line < 48; ++line) {
            file.writeNumber(line);
            file.writeLineEnd();
        }
        file.closeFile();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(stoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended without reaching the disk";
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});  // mid-save
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), oldText);
}

// A save through named replacements killed once its file is named leaves that file; the next
// save into the folder removes it, as its process no longer runs.
TEST_F(KilledSave, LeavesANamedReplacementThatTheNextSaveRemoves) {
    writeBytes(pathOf("counts.Sim"), "1\r\n2\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
        StopBeforeCommit host(systemHostFilesWithNamedReplacements());
        TextFile file(host);
        file.setFileName("counts.Sim");
        file.createForWriting();
        file.writeNumber(7);
        file.writeLineEnd();
        file.closeFile();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(stoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended without reaching the disk";
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(namesInFolder(),
              (std::vector<std::string>{".traffic-0-counts.Sim.tmp", "counts.Sim"}));

    TextFile file;
    file.setFileName("counts.Sim");
    file.createForWriting();
    file.writeNumber(9);
    file.writeLineEnd();
    file.closeFile();
    EXPECT_NO_THROW(file.checkFailure());
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), "9\r\n");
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
    bool held() const { return held_; }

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
    for (const auto& name : leftovers) writeBytes(pathOf(name), "old");
    const std::string held = slot(2);
    writeBytes(pathOf(held), "live");
    const std::vector<std::string> keptFiles = {
        ".traffic-1-other.Sim.tmp",        // another file's
        ".traffic-16-counts.Sim.tmp",      // no slot of this program's
        ".traffic-01-counts.Sim.tmp",      //
        ".traffic-1-counts.Sim.tmp.keep",  //
        "x.traffic-1-counts.Sim.tmp",      //
        ".traffic-1-counts.sim.tmp",       //
        ".traffic-1234-1-a3f.tmp",         // named by process ids, as no save names them now
        "pointed-to",                      // what a link points to
    };
    for (const auto& name : keptFiles) writeBytes(pathOf(name), "keep");
    ASSERT_EQ(::symlink("elsewhere", slot(0).c_str()), 0);  // dangling
    ASSERT_EQ(::symlink("pointed-to", slot(3).c_str()), 0);
    ASSERT_EQ(::mkdir(slot(4).c_str(), 0700), 0);
    std::string foreign;
    if (::geteuid() == 0) {
        foreign = slot(5);
        writeBytes(pathOf(foreign), "theirs");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    auto expected = namesInFolder();
    for (const auto& name : leftovers) std::erase(expected, name);
    expected.push_back("counts.Sim");
    std::sort(expected.begin(), expected.end());
    LockHolder holder(pathOf(held));
    ASSERT_TRUE(holder.held());

    TextFile file(systemHostFilesWithNamedReplacements());
    file.setFileName("counts.Sim");
    file.createForWriting();
    file.writeNumber(9);
    file.writeLineEnd();
    file.closeFile();
    EXPECT_NO_THROW(file.checkFailure());
    EXPECT_EQ(namesInFolder(), expected);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), "9\r\n");
    EXPECT_EQ(readBytes(pathOf(held)), "live");
    for (const auto& name : keptFiles) EXPECT_EQ(readBytes(pathOf(name)), "keep") << name;
    if (foreign.empty()) std::cout << "not checked: another user's leftover (needs root)\n";
}

// ---- The colour settings file ----------------------------------------------------------------

// The failure code the reading of the colour settings file ends with.
int readColoursCode() {
    return failureCodeWithin([] {
        const ColourReading reading = readColourSettings(systemHostFiles());
        if (reading.failure) throw *reading.failure;
    });
}

struct ColourFileCase {
    const char* name;
    int (*setup)();  // makes "CarData.Ini"
    int code;
};

void PrintTo(const ColourFileCase& c, std::ostream* os) { *os << c.name; }

int colourFifo() { return ::mkfifo("CarData.Ini", 0600) == 0 ? -1 : -2; }
int colourLinkToZero() { return ::symlink("/dev/zero", "CarData.Ini") == 0 ? -1 : -2; }
int colourFolder() { return ::mkdir("CarData.Ini", 0755) == 0 ? -1 : -2; }

class UnreadableColourFile : public InTempFolder,
                             public ::testing::WithParamInterface<ColourFileCase> {};

TEST_P(UnreadableColourFile, IsReportedAndLeftAsItIs) {
    const ColourFileCase& c = GetParam();
    ASSERT_NE(c.setup(), -2);
    struct stat before {};
    ASSERT_EQ(::lstat("CarData.Ini", &before), 0);
    EXPECT_EQ(readColoursCode(), c.code);
    struct stat after {};
    ASSERT_EQ(::lstat("CarData.Ini", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"CarData.Ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableColourFile,
                         ::testing::Values(ColourFileCase{"Fifo", colourFifo, kAccessDenied},
                                           ColourFileCase{"LinkToEndlessDevice", colourLinkToZero,
                                                          kAccessDenied},
                                           ColourFileCase{"Folder", colourFolder, kAccessDenied}));

TEST_F(InTempFolder, AColourFileWithoutReadPermissionKeepsItsContent) {
    if (ranUnprivileged()) return;  // as root, the case ran as another user and passed or not
    writeBytes(pathOf("CarData.Ini"), "255\r\n");
    ASSERT_EQ(::chmod("CarData.Ini", 0200), 0);
    EXPECT_EQ(readColoursCode(), kAccessDenied);
    ASSERT_EQ(::chmod("CarData.Ini", 0600), 0);
    EXPECT_EQ(readBytes(pathOf("CarData.Ini")), "255\r\n");
}

}  // namespace
