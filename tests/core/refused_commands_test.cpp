// Save, Load and the colour settings file when the host refuses one of its file calls. The
// refusal is injected through the host the state is given, so these cases do not depend on the
// privileges the tests run with.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <filesystem>
#include <string>

#include "core/colour_settings.h"
#include "core/failure_codes.h"
#include "core/simulation_files.h"
#include "forwarding_host.h"
#include "stand_in_window.h"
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

    int OpenExisting(const std::string& path, FileHandle& file, FileKind& kind) override {
        if (step_ == Step::OpenExisting) return error_;
        return ForwardingHost::OpenExisting(path, file, kind);
    }
    int Read(FileHandle file, char* buffer, std::size_t capacity, std::size_t& got) override {
        if (step_ == Step::Read) return error_;
        return ForwardingHost::Read(file, buffer, capacity, got);
    }
    int OpenInPlace(const std::string& path, FileHandle& file, FileKind& kind) override {
        ++writeAttempts;
        return ForwardingHost::OpenInPlace(path, file, kind);
    }
    int CreateReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        ++writeAttempts;
        if (step_ == Step::CreateReplacement) return error_;
        return ForwardingHost::CreateReplacement(target, keep, replacement);
    }
    int Write(FileHandle file, const char* data, std::size_t size) override {
        ++writeAttempts;
        if (step_ == Step::Write) return error_;
        return ForwardingHost::Write(file, data, size);
    }
    int CommitReplacement(Replacement& replacement, const std::string& target) override {
        if (step_ == Step::Commit) {
            ForwardingHost::DiscardReplacement(replacement);
            return error_;
        }
        return ForwardingHost::CommitReplacement(replacement, target);
    }

    int writeAttempts = 0;

private:
    Step step_;
    int error_;
};

enum class Command { Save, Load, LoadColours };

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
    RefusedCommand() : host(GetParam().step, GetParam().hostError), window(host) {}

    // The command's file name, with the old text in it when the case wants it there.
    std::string PrepareFile() {
        const RefusalCase& c = GetParam();
        const std::string path =
            PathOf(c.command == Command::LoadColours ? kColourSettingsFile : kDayFile);
        if (c.fileExists) WriteBytes(path, kOldText);
        window.openDialog.answers = {path};
        window.saveDialog.answers = {path};
        return path;
    }

    void Run() {
        switch (GetParam().command) {
            case Command::Save:
                SaveData(window.state);
                return;
            case Command::Load:
                LoadData(window.state);
                return;
            case Command::LoadColours:
                return LoadColours(window.state);
        }
    }

    RefusingHost host;
    StandInWindow window;
};

// The refusal ends the command with its failure, not in the warning box; the file is as it was,
// the counts and the colour slots too, and the grid's colour is not set.
TEST_P(RefusedCommand, EndsWithTheFailureAndChangesNothing) {
    const RefusalCase& c = GetParam();
    const std::string path = PrepareFile();
    for (int h = 1; h <= kHours; ++h) {
        window.state.Cars[h] = window.state.People[h] = 55;
        window.SetCellText(h, kCarsRow, "55");
        window.SetCellText(h, kPeopleRow, "55");
    }
    window.state.Colours[1] = 77;
    try {
        Run();
        ADD_FAILURE() << "expected an IoFailure " << c.code;
    } catch (const IoFailure& failure) {
        EXPECT_EQ(failure.Code(), c.code);
        EXPECT_STREQ(failure.what(), c.text);
    }
    EXPECT_TRUE(window.warnings.shown.empty());
    if (c.fileExists) {
        EXPECT_EQ(ReadBytes(path), kOldText);
    } else {
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(Names().size(), c.fileExists ? 1u : 0u) << "a replacement was left behind";
    EXPECT_EQ(window.state.Cars[kHours], 55);
    EXPECT_EQ(window.state.People[1], 55);
    EXPECT_EQ(window.state.Colours[1], 77);
    EXPECT_FALSE(window.grid.colour.has_value());
}

// Only a missing colour file is made anew: any other refusal to open it is reported without a
// single attempt to write.
class RefusedColourFile : public RefusedCommand {};

TEST_P(RefusedColourFile, IsWrittenOnlyWhenMissing) {
    PrepareFile();
    EXPECT_THROW(Run(), IoFailure);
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
    {"CannotOpen", Command::LoadColours, true, Step::OpenExisting, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"TooManyOpenFiles", Command::LoadColours, true, Step::OpenExisting, kHostTooManyOpenFiles,
     kTooManyOpenFiles, "Too many open files"},
    {"BadFolder", Command::LoadColours, true, Step::OpenExisting, kHostBadFolder, kInvalidFilename,
     "Invalid filename"},
    {"CannotRead", Command::LoadColours, true, Step::Read, kHostAccessDenied, kAccessDenied,
     "File access denied"},
    {"MissingCannotBeCreated", Command::LoadColours, false, Step::CreateReplacement,
     kHostAccessDenied, kAccessDenied, "File access denied"},
    {"MissingCannotBeWritten", Command::LoadColours, false, Step::Write, kHostDiskFull, kDiskFull,
     "I/O error 112"},
};

INSTANTIATE_TEST_SUITE_P(SaveAndLoad, RefusedCommand, ::testing::ValuesIn(kSaveAndLoadCases));
INSTANTIATE_TEST_SUITE_P(ColourFile, RefusedCommand, ::testing::ValuesIn(kColourFileCases));
INSTANTIATE_TEST_SUITE_P(ColourFile, RefusedColourFile, ::testing::ValuesIn(kColourFileCases));

}  // namespace
