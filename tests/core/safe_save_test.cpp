// The save steps that the day's Save and a PDF share, met where another program acts between
// them: a target that disappears while it is saved, and a rename that is refused. Each case is
// tried through both savers; the day's channel is kept open after its save, as the window keeps
// its own, so that nothing is cleared away by the channel's end.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "core/whole_file_save.h"
#include "forwarding_host.h"
#include "simulation_saves.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr int kHostDenied = ERROR_ACCESS_DENIED;
#else
constexpr int kHostDenied = EACCES;
#endif

const std::string kOld = "%PDF-1.4 the file as it was before this save\r\n";
const std::string kPdf = "%PDF-1.4 the sheet saved now\n";
constexpr int kDayBase = 70;

// A name as the savers take it (UTF-8 on every host) as the file system library takes it.
fs::path pathFrom(const std::string& name) { return std::u8string(name.begin(), name.end()); }

enum class Saver { Pdf, Day };

void PrintTo(Saver saver, std::ostream* os) { *os << (saver == Saver::Pdf ? "Pdf" : "Day"); }

// Saves `path` as a PDF, or as a day through `channel`; the failure code, 0 when none.
std::int32_t saveWith(Saver saver, HostFiles& host, TextFile& channel, const std::string& path) {
    if (saver == Saver::Pdf) return saveWholeFile(host, path, kPdf);
    return saveSimulation(channel, path, kDayBase);
}

std::string savedContent(Saver saver) {
    return saver == Saver::Pdf ? kPdf : simulationText(kDayBase);
}

// Removes the target at one moment of the save, as another program might, and goes on.
class TakesTheTargetAway : public ForwardingHost {
public:
    enum class Moment { BeforeTheWritableCheck, BeforeTheReplacementIsMade };
    explicit TakesTheTargetAway(Moment moment) : moment_(moment) {}

    int checkWritable(const std::string& path) override {
        if (moment_ == Moment::BeforeTheWritableCheck) takeAway(path);
        return real_.checkWritable(path);
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        if (moment_ == Moment::BeforeTheReplacementIsMade) takeAway(target);
        return real_.createReplacement(target, keep, replacement);
    }

    bool tookIt() const { return took_; }

private:
    void takeAway(const std::string& path) { took_ = took_ || fs::remove(pathFrom(path)); }

    Moment moment_;
    bool took_ = false;
};

void PrintTo(TakesTheTargetAway::Moment moment, std::ostream* os) {
    *os << (moment == TakesTheTargetAway::Moment::BeforeTheWritableCheck ? "BeforeTheCheck"
                                                                         : "BeforeTheNewFile");
}

class DisappearingTarget
    : public InTempFolder,
      public ::testing::WithParamInterface<std::tuple<Saver, TakesTheTargetAway::Moment>> {};

// The file is saved as a new one, without a failure and with nothing else left in the folder.
TEST_P(DisappearingTarget, IsSavedAsANewFile) {
    const auto [saver, moment] = GetParam();
    writeBytes(pathOf("day.pdf"), kOld);
    TakesTheTargetAway host(moment);
    TextFile channel(host);
    EXPECT_EQ(saveWith(saver, host, channel, pathOf("day.pdf")), 0);
    ASSERT_TRUE(host.tookIt()) << "the save never reached the moment";
    EXPECT_EQ(readBytes(pathOf("day.pdf")), savedContent(saver));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"day.pdf"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisappearingTarget,
    ::testing::Combine(::testing::Values(Saver::Pdf, Saver::Day),
                       ::testing::Values(TakesTheTargetAway::Moment::BeforeTheWritableCheck,
                                         TakesTheTargetAway::Moment::BeforeTheReplacementIsMade)));

// Refuses the commit: by itself before anything is renamed (the replacement is still the save's
// to clear away), or by putting a folder where the target was, so that the host's own rename is
// refused (the host clears away what it made, a name given only at the commit included).
class RefusesTheRename : public ForwardingHost {
public:
    enum class How { BeforeRenaming, FolderInTheWay };
    RefusesTheRename(HostFiles& real, How how) : ForwardingHost(real), how_(how) {}

    int commitReplacement(Replacement& replacement, const std::string& target) override {
        refused_ = true;
        if (how_ == How::BeforeRenaming) return kHostDenied;
        fs::remove(pathFrom(target));
        fs::create_directory(pathFrom(target));
        return real_.commitReplacement(replacement, target);
    }

    bool refused() const { return refused_; }

private:
    How how_;
    bool refused_ = false;
};

struct RenameCase {
    const char* name;
    RefusesTheRename::How how;
    bool named;  // the replacement has a name from the start
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

const RenameCase kRenameCases[] = {
    {"RefusedBeforeRenaming", RefusesTheRename::How::BeforeRenaming, true},
    {"FolderInTheWay", RefusesTheRename::How::FolderInTheWay, false},
    {"FolderInTheWayNamed", RefusesTheRename::How::FolderInTheWay, true},
};

class RefusedRename : public InTempFolder,
                      public ::testing::WithParamInterface<std::tuple<Saver, RenameCase>> {};

// "File access denied", and no temporary file beside the target, right after the save.
TEST_P(RefusedRename, LeavesNoTemporaryBesideTheTarget) {
    const auto [saver, c] = GetParam();
    writeBytes(pathOf("day.pdf"), kOld);
    RefusesTheRename host(c.named ? systemHostFilesWithNamedReplacements() : systemHostFiles(),
                          c.how);
    TextFile channel(host);
    EXPECT_EQ(saveWith(saver, host, channel, pathOf("day.pdf")), kAccessDenied);
    ASSERT_TRUE(host.refused()) << "the save never reached the rename";
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"day.pdf"});
    if (c.how == RefusesTheRename::How::BeforeRenaming) {
        EXPECT_EQ(readBytes(pathOf("day.pdf")), kOld);
    } else {
        EXPECT_TRUE(fs::is_directory(folder_ / "day.pdf"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRename,
                         ::testing::Combine(::testing::Values(Saver::Pdf, Saver::Day),
                                            ::testing::ValuesIn(kRenameCases)));

}  // namespace
