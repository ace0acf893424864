// Save, Load and the colour settings file when the host refuses one of its file calls. The
// refusal is injected through the host each command is handed, so these cases do not depend on
// the privileges the tests run with.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/colour_settings.h"
#include "core/counts_table.h"
#include "core/failure_codes.h"
#include "core/simulation_files.h"
#include "day_texts.h"
#include "forwarding_host.h"
#include "temp_folder.h"

namespace {

// The host's own numbers for the refusals injected here.
#ifdef _WIN32
constexpr int kHostAccessDenied = ERROR_ACCESS_DENIED;
constexpr int kHostDiskFull = ERROR_DISK_FULL;
constexpr int kHostTooManyOpenFiles = ERROR_TOO_MANY_OPEN_FILES;
constexpr int kHostBadFolder = ERROR_PATH_NOT_FOUND;
#else
constexpr int kHostAccessDenied = EACCES;
constexpr int kHostDiskFull = ENOSPC;
constexpr int kHostTooManyOpenFiles = EMFILE;
constexpr int kHostBadFolder = ENOTDIR;
#endif

// The host calls a refusal can be injected into.
enum class Step { OpenExisting, Read, CreateReplacement, Write, Commit };

// The machine's file calls, except that every call of one step is refused with one error; every
// call that could write to the disk is counted.
class RefusingHost : public ForwardingHost {
public:
    RefusingHost(Step step, int error) : step_(step), error_(error) {}

    int openExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        if (step_ == Step::OpenExisting) return error_;
        return ForwardingHost::openExisting(path, file, kind);
    }
    int read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        if (step_ == Step::Read) return error_;
        return ForwardingHost::read(file, buffer, capacity, got);
    }
    int openInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        ++writeAttempts;
        return ForwardingHost::openInPlace(path, file, kind);
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        ++writeAttempts;
        if (step_ == Step::CreateReplacement) return error_;
        return ForwardingHost::createReplacement(target, keep, replacement);
    }
    int write(FileHandle file, const char* data, std::size_t size) override {
        ++writeAttempts;
        if (step_ == Step::Write) return error_;
        return ForwardingHost::write(file, data, size);
    }
    int commitReplacement(Replacement& replacement, const std::string& target) override {
        if (step_ == Step::Commit) {
            ForwardingHost::discardReplacement(replacement);
            return error_;
        }
        return ForwardingHost::commitReplacement(replacement, target);
    }

    int writeAttempts = 0;

private:
    Step step_;
    int error_;
};

enum class Command { Save, Load, ReadColours };

struct RefusalCase {
    const char* name;
    Command command;
    bool fileExists;  // whether the command's file is there before it runs
    Step step;
    int hostError;
    std::int32_t code;
    const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::string kOldText = "old text\r\n";
const char* const kDayFile = "day.Sim";

class RefusedCommand : public InTempFolder, public ::testing::WithParamInterface<RefusalCase> {
protected:
    RefusedCommand() : host(GetParam().step, GetParam().hostError) {}

    // The command's file name, with the old text in it when the case wants it there.
    std::string prepareFile() {
        const RefusalCase& c = GetParam();
        const std::string path =
            pathOf(c.command == Command::ReadColours ? kColourSettingsFile : kDayFile);
        if (c.fileExists) writeBytes(path, kOldText);
        return path;
    }

    // The failure the command ended with.
    std::optional<IoFailure> runCommand(const std::string& path) {
        switch (GetParam().command) {
            case Command::Save:
                return reported(saveDay(host, path, day));
            case Command::Load:
                return reported(loadDay(host, path, day));
            case Command::ReadColours:
                return readColourSettings(host).failure;
        }
        return std::nullopt;
    }

    // A failure is no report in the warning box: the result has no error bits.
    std::optional<IoFailure> reported(const DayFileResult& result) {
        EXPECT_EQ(result.errorBits, 0);
        EXPECT_FALSE(result.done);
        return result.failure;
    }

    RefusingHost host;
    DayDocument day;
};

// The refusal ends the command with its failure; the file is as it was, and the day too.
TEST_P(RefusedCommand, EndsWithTheFailureAndChangesNothing) {
    const RefusalCase& c = GetParam();
    const std::string path = prepareFile();
    for (HourEntry& hour : day.table) hour = {55, 55};
    showTable(day, ChangeKind::Rewrite);
    const std::optional<IoFailure> failure = runCommand(path);
    ASSERT_TRUE(failure.has_value()) << "expected the failure " << c.code;
    EXPECT_EQ(failure->code(), c.code);
    EXPECT_STREQ(failure->what(), c.text);
    if (c.fileExists) {
        EXPECT_EQ(readBytes(path), kOldText);
    } else {
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(namesInFolder().size(), c.fileExists ? 1u : 0u) << "a replacement was left behind";
    EXPECT_EQ(countsInFileOrder(day.table), std::vector<int>(kCellCount, 55));
    EXPECT_EQ(day.text({kHours, SeriesId::People}), "55");
    EXPECT_EQ(day.errorFlags, 0);
}

// Only a missing colour file is made anew: any other refusal to open it is reported without a
// single attempt to write.
class RefusedColourFile : public RefusedCommand {};

TEST_P(RefusedColourFile, IsWrittenOnlyWhenMissing) {
    EXPECT_TRUE(runCommand(prepareFile()).has_value());
    EXPECT_EQ(host.writeAttempts > 0, !GetParam().fileExists) << host.writeAttempts;
}

const RefusalCase kSaveAndLoadCases[] = {
    {"SaveCannotCreate", Command::Save, false, Step::CreateReplacement, kHostAccessDenied,
     kAccessDenied, "File access denied"},
    {"SaveCannotReplace", Command::Save, true, Step::CreateReplacement, kHostAccessDenied,
     kAccessDenied, "File access denied"},
    {"SaveCannotWrite", Command::Save, true, Step::Write, kHostDiskFull, kDiskFull,
     "I/O error 112"},
    {"SaveCannotCommit", Command::Save, true, Step::Commit, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"LoadCannotOpen", Command::Load, true, Step::OpenExisting, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"LoadCannotRead", Command::Load, true, Step::Read, kHostAccessDenied, kAccessDenied,
     "File access denied"},
};

const RefusalCase kColourFileCases[] = {
    {"CannotOpen", Command::ReadColours, true, Step::OpenExisting, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"TooManyOpenFiles", Command::ReadColours, true, Step::OpenExisting, kHostTooManyOpenFiles,
     kTooManyOpenFiles, "Too many open files"},
    {"BadFolder", Command::ReadColours, true, Step::OpenExisting, kHostBadFolder, kInvalidFilename,
     "Invalid filename"},
    {"CannotRead", Command::ReadColours, true, Step::Read, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"MissingCannotBeCreated", Command::ReadColours, false, Step::CreateReplacement,
     kHostAccessDenied, kAccessDenied, "File access denied"},
    {"MissingCannotBeWritten", Command::ReadColours, false, Step::Write, kHostDiskFull, kDiskFull,
     "I/O error 112"},
};

INSTANTIATE_TEST_SUITE_P(SaveAndLoad, RefusedCommand, ::testing::ValuesIn(kSaveAndLoadCases));
INSTANTIATE_TEST_SUITE_P(ColourFile, RefusedCommand, ::testing::ValuesIn(kColourFileCases));
INSTANTIATE_TEST_SUITE_P(ColourFile, RefusedColourFile, ::testing::ValuesIn(kColourFileCases));

}  // namespace
