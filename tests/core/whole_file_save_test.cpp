// Saving a whole file from memory: the bytes arrive exactly, a refusal at any host step leaves the
// old file whole with nothing beside it, and the code returned is the one the failure box names.
#include "core/whole_file_save.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "core/host_errors.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "forwarding_host.h"
#include "temp_folder.h"

namespace {

#ifdef _WIN32
constexpr int kHostDiskFull = ERROR_DISK_FULL;
constexpr int kHostDenied = ERROR_ACCESS_DENIED;
constexpr int kHostIoError = ERROR_CRC;
#else
constexpr int kHostDiskFull = ENOSPC;
constexpr int kHostDenied = EACCES;
constexpr int kHostIoError = EIO;
#endif

// Some kilobytes with every byte value, NUL and line ends included: nothing may be translated.
std::string binaryContent() {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7) % 256);
    return bytes;
}

const std::string kOldContent = "%PDF-1.4 the old sheet, which must survive any failed save\n";

class WholeFileSave : public InTempFolder {};

TEST_F(WholeFileSave, WritesTheBytesExactlyOverALongerFile) {
    writeBytes(pathOf("day.pdf"), std::string(50000, 'x'));
    const std::string content = binaryContent();
    EXPECT_EQ(saveWholeFile(systemHostFiles(), pathOf("day.pdf"), content), 0);
    EXPECT_EQ(readBytes(pathOf("day.pdf")), content);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"day.pdf"});
}

TEST_F(WholeFileSave, MakesANewFile) {
    EXPECT_EQ(saveWholeFile(systemHostFiles(), pathOf("new.pdf"), "%PDF"), 0);
    EXPECT_EQ(readBytes(pathOf("new.pdf")), "%PDF");
}

struct NameCase {
    const char* name;
    std::string path;
    std::int32_t code;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class UnusableNames : public InTempFolder, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UnusableNames, AreRefusedWithTheirCode) {
    const NameCase& c = GetParam();
    const std::string path = c.path == "folder" ? folder_.string() : c.path;
    EXPECT_EQ(saveWholeFile(systemHostFiles(), path, "%PDF"), c.code);
    EXPECT_TRUE(namesInFolder().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableNames,
    ::testing::Values(NameCase{"Empty", "", kInvalidFilename},
                      NameCase{"EmbeddedNul", std::string("a\0b.pdf", 7), kInvalidFilename},
                      NameCase{"MissingFolder", "no-such-folder/day.pdf", kInvalidFilename},
                      NameCase{"AFolder", "folder", kAccessDenied}));

// A name relative to the current folder, as a command line gives it, with either of Windows'
// separators: an existing file is replaced, a new one made, and nothing is left beside them.
class RelativeNames : public InTempFolder, public ::testing::WithParamInterface<const char*> {};

TEST_P(RelativeNames, ReplaceAFileAndMakeOne) {
    const std::string name = GetParam();
    std::filesystem::create_directory(folder_ / "out");
    writeBytes(pathOf("out/day.pdf"), kOldContent);
    const std::string content = binaryContent();
    EXPECT_EQ(saveWholeFile(systemHostFiles(), name + "day.pdf", content), 0);
    EXPECT_EQ(readBytes(pathOf("out/day.pdf")), content);
    EXPECT_EQ(saveWholeFile(systemHostFiles(), name + "new.pdf", "%PDF"), 0);
    EXPECT_EQ(readBytes(pathOf("out/new.pdf")), "%PDF");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"day.pdf", "new.pdf"}));
}

const char* const kRelativeFolders[] = {
    "out/",
    "./out/../out/",
#ifdef _WIN32
    "out\\",
    ".\\out/",
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, RelativeNames, ::testing::ValuesIn(kRelativeFolders));

// Refuses the one host step a case names, the way the host would.
class RefusingHost : public ForwardingHost {
public:
    enum class Step { CheckWritable, Create, Write, Sync, Commit };
    RefusingHost(Step step, int error) : step_(step), error_(error) {}

    int checkWritable(const std::string& path) override {
        return step_ == Step::CheckWritable ? error_ : real_.checkWritable(path);
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        return step_ == Step::Create ? error_ : real_.createReplacement(target, keep, replacement);
    }
    int write(FileHandle file, const char* data, std::size_t size) override {
        if (step_ != Step::Write) return real_.write(file, data, size);
        real_.write(file, data, size / 2);  // a full disk takes part of the bytes first
        return error_;
    }
    int sync(FileHandle file) override { return step_ == Step::Sync ? error_ : real_.sync(file); }
    int commitReplacement(Replacement& replacement, const std::string& target) override {
        if (step_ != Step::Commit) return real_.commitReplacement(replacement, target);
        real_.discardReplacement(replacement);  // a refused commit leaves nothing, as promised
        return error_;
    }

private:
    Step step_;
    int error_;
};

struct RefusalCase {
    const char* name;
    RefusingHost::Step step;
    int hostError;
    std::int32_t code;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedSteps : public InTempFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedSteps, LeaveTheOldFileWholeAndNothingBesideIt) {
    const RefusalCase& c = GetParam();
    writeBytes(pathOf("day.pdf"), kOldContent);
    RefusingHost host(c.step, c.hostError);
    const std::int32_t code = saveWholeFile(host, pathOf("day.pdf"), binaryContent());
    EXPECT_EQ(code, c.code);
    EXPECT_NE(IoFailure::messageFor(code), "");
    EXPECT_EQ(readBytes(pathOf("day.pdf")), kOldContent);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"day.pdf"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSteps,
    ::testing::Values(
        RefusalCase{"ReadOnlyTarget", RefusingHost::Step::CheckWritable, kHostDenied,
                    kAccessDenied},
        RefusalCase{"NoNewFile", RefusingHost::Step::Create, kHostDenied, kAccessDenied},
        RefusalCase{"DiskFullWhileWriting", RefusingHost::Step::Write, kHostDiskFull, kDiskFull},
        RefusalCase{"FlushFails", RefusingHost::Step::Sync, kHostIoError,
                    codeForHostError(kHostIoError, HostStep::Other)},
        RefusalCase{"DiskFullAtTheRename", RefusingHost::Step::Commit, kHostDiskFull, kDiskFull}));

#ifndef _WIN32
// The new content takes the old file's permission bits, as a saved simulation file does.
TEST_F(WholeFileSave, KeepsTheOldFilesPermissionBits) {
    writeBytes(pathOf("day.pdf"), kOldContent);
    ASSERT_EQ(::chmod(pathOf("day.pdf").c_str(), 0604), 0);
    ASSERT_EQ(saveWholeFile(systemHostFiles(), pathOf("day.pdf"), "%PDF"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(pathOf("day.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}
#endif

}  // namespace
