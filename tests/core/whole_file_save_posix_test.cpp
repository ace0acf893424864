// A whole-file save against what only POSIX names give: devices, FIFOs and sockets refused at
// once, a kill after every host step, and a file system that is really full. Every attempt that
// could hang runs in a child process under the hang limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/whole_file_save.h"
#include "forwarding_host.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNoAnswer = INT_MIN;  // the attempt hung or died

const std::string kOld = "%PDF-1.4 the sheet saved before\n";
const std::string kNew = "%PDF-1.4 the sheet saved now, somewhat longer than the old one\n";

// Each setup makes the name "target" in the current folder and returns a descriptor that must
// stay open while the attempt runs (a FIFO's other end), -1 when none, -2 when it failed.
int makeFifo() { return ::mkfifo("target", 0600) == 0 ? -1 : -2; }
int makeFifoWithReader() {
    if (::mkfifo("target", 0600) != 0) return -2;
    return ::open("target", O_RDONLY | O_NONBLOCK);
}
int makeFolder() { return ::mkdir("target", 0700) == 0 ? -1 : -2; }
int linkToNull() { return ::symlink("/dev/null", "target") == 0 ? -1 : -2; }
int linkToFull() { return ::symlink("/dev/full", "target") == 0 ? -1 : -2; }
int makeSocket() {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "target");
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -2;
    return sock;
}

struct HostileCase {
    const char* name;
    int (*setup)();
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class NotRegularFiles : public InTempFolder, public ::testing::WithParamInterface<HostileCase> {};

// Refused with "File access denied" before anything is opened: no wait for a FIFO's reader, no
// bytes into a device, the folder as it was.
TEST_P(NotRegularFiles, AreRefusedAtOnce) {
    const int held = GetParam().setup();
    ASSERT_NE(held, -2) << "could not make the fixture";
    const auto before = namesInFolder();
    const std::string path = pathOf("target");
    const int code = resultWithin([&] {
                         return static_cast<int>(saveWholeFile(systemHostFiles(), path, kNew));
                     }).value_or(kNoAnswer);
    EXPECT_EQ(code, kAccessDenied);
    EXPECT_EQ(namesInFolder(), before);
    if (held >= 0) ::close(held);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotRegularFiles,
                         ::testing::Values(HostileCase{"FifoWithoutReader", makeFifo},
                                           HostileCase{"FifoWithReader", makeFifoWithReader},
                                           HostileCase{"Folder", makeFolder},
                                           HostileCase{"LinkToNullDevice", linkToNull},
                                           HostileCase{"LinkToFullDevice", linkToFull},
                                           HostileCase{"Socket", makeSocket}));

// Stops its own process right after the host step a case names, so that the test can kill it
// exactly there.
class StopAfter : public ForwardingHost {
public:
    enum class Step { Create, Write, Sync, Commit };
    explicit StopAfter(Step step) : step_(step) {}

    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        return stop(Step::Create, real_.createReplacement(target, keep, replacement));
    }
    int write(FileHandle file, const char* data, std::size_t size) override {
        return stop(Step::Write, real_.write(file, data, size));
    }
    int sync(FileHandle file) override { return stop(Step::Sync, real_.sync(file)); }
    int commitReplacement(Replacement& replacement, const std::string& target) override {
        return stop(Step::Commit, real_.commitReplacement(replacement, target));
    }

private:
    int stop(Step step, int result) {
        if (step == step_) ::raise(SIGSTOP);
        return result;
    }
    Step step_;
};

struct KillCase {
    const char* name;
    StopAfter::Step step;
    bool newContentExpected;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledSave : public InTempFolder, public ::testing::WithParamInterface<KillCase> {};

// Killed after any step, the save leaves the old file or the new one, whole, under its name,
// and no other file.
TEST_P(KilledSave, LeavesTheOldOrTheNewFileWhole) {
    const KillCase& c = GetParam();
    writeBytes(pathOf("day.pdf"), kOld);
    const std::string path = pathOf("day.pdf");
    const pid_t child = ::fork();
    if (child == 0) {
        StopAfter host(c.step);
        saveWholeFile(host, path, kNew);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(stoppedOrEndedInTime(child, status)) << "the save hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the save ended before the step";
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(readBytes(path), c.newContentExpected ? kNew : kOld);
    // Where the folder has no unnamed files the replacement has a hidden name from the start;
    // the next save there removes it.
    for (const std::string& name : namesInFolder()) {
        EXPECT_TRUE(name == "day.pdf" || (name.starts_with(".traffic-") && name.ends_with(".tmp")))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KilledSave,
    ::testing::Values(KillCase{"AfterCreatingTheNewFile", StopAfter::Step::Create, false},
                      KillCase{"AfterWriting", StopAfter::Step::Write, false},
                      KillCase{"AfterFlushing", StopAfter::Step::Sync, false},
                      KillCase{"AfterTheRename", StopAfter::Step::Commit, true}));

// A file with a second name cannot be replaced without losing that name: it is written in place
// behind a backup, which goes once the new content is on the disk. A refused write puts the old
// content back under both names.
class SecondName : public InTempFolder {};

TEST_F(SecondName, IsWrittenInPlaceAndKeepsBothNames) {
    writeBytes(pathOf("day.pdf"), kOld);
    ASSERT_EQ(::link("day.pdf", "copy.pdf"), 0);
    EXPECT_EQ(saveWholeFile(systemHostFiles(), pathOf("day.pdf"), kNew), 0);
    EXPECT_EQ(readBytes(pathOf("day.pdf")), kNew);
    EXPECT_EQ(readBytes(pathOf("copy.pdf")), kNew);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"copy.pdf", "day.pdf"}));
}

class FullAfterHalf : public ForwardingHost {
public:
    int write(FileHandle file, const char* data, std::size_t size) override {
        real_.write(file, data, size / 2);
        return ENOSPC;
    }
};

TEST_F(SecondName, ARefusedWriteGivesBothNamesTheOldContentBack) {
    writeBytes(pathOf("day.pdf"), kOld);
    ASSERT_EQ(::link("day.pdf", "copy.pdf"), 0);
    FullAfterHalf host;
    EXPECT_EQ(saveWholeFile(host, pathOf("day.pdf"), kNew), kDiskFull);
    EXPECT_EQ(readBytes(pathOf("day.pdf")), kOld);
    EXPECT_EQ(readBytes(pathOf("copy.pdf")), kOld);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"copy.pdf", "day.pdf"}));
}

// A tmpfs of 64 KiB holding the old file and filled to the last byte, mounted in a mount
// namespace of a child process of its own, so that no other process sees it. Answers the save's
// code, or a negative number for what went wrong around it.
int saveOnAFullFileSystem(const fs::path& mountPoint) {
    if (::unshare(CLONE_NEWNS) != 0) return -1;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return -2;
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return -3;
    const std::string old(8000, 'o');
    const std::string target = (mountPoint / "day.pdf").string();
    const int file = ::open(target.c_str(), O_WRONLY | O_CREAT, 0644);
    if (file < 0 || ::write(file, old.data(), old.size()) != static_cast<ssize_t>(old.size()))
        return -4;
    ::close(file);
    const int filler = ::open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    while (::write(filler, block.data(), 1) > 0) {
    }
    ::close(filler);
    const std::int32_t code = saveWholeFile(systemHostFiles(), target, std::string(32768, 'n'));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mountPoint)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    if (names != std::vector<std::string>{"day.pdf", "filler"}) return -5;
    std::ifstream in(target, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (kept != old) return -6;
    return code;
}

class FullFileSystem : public InTempFolder {};

TEST_F(FullFileSystem, LeavesTheOldFileWhole) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root (CI runs the suite as root)";
    }
    const fs::path mountPoint = folder_ / "full";
    ASSERT_TRUE(fs::create_directory(mountPoint));
    const int result =
        resultWithin([&] { return saveOnAFullFileSystem(mountPoint); }).value_or(kNoAnswer);
    EXPECT_EQ(result, kDiskFull);
}

}  // namespace
