// What lies under the backup's name beside an unfinished file is offered back only when it is
// the backup that a save of that file made: a regular file within the read bound, of this user or
// the file's owner, with the file's group and permission bits. Anything else is named as not the
// file's backup and left as it is. A restore copies at most the bound, and the backup's holes
// stay holes.
#include "core/leftover_backups.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "answered_commands.h"
#include "core/host_files.h"
#include "core/simulation_files.h"
#include "core/text_files.h"
#include "day_texts.h"
#include "simulation_saves.h"
#include "temp_folder.h"

// How GoogleTest prints a reason (found by its type's namespace, the global one).
inline void PrintTo(NotItsBackup why, std::ostream* os) {
    switch (why) {
        case NotItsBackup::NoRegularFile:
            *os << "NoRegularFile";
            break;
        case NotItsBackup::TooLarge:
            *os << "TooLarge";
            break;
        case NotItsBackup::OtherOwner:
            *os << "OtherOwner";
            break;
        case NotItsBackup::OtherGroupOrBits:
            *os << "OtherGroupOrBits";
            break;
    }
}

namespace {

const std::string kFile = "counts.Sim";
const std::string kBackup = ".counts.Sim.traffic-backup";
const std::string kOld = simulationText(1000);
const std::string kCutShort = kOld.substr(0, 100);
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

struct stat facts(const std::string& path) {
    struct stat facts {};
    ::lstat(path.c_str(), &facts);
    return facts;
}

// Loads the file through the Load command, answering a question about a backup with yes: the
// counts loaded, or the failure's text.
std::vector<int> load(AnsweredCommands& commands, const std::string& path) {
    DayDocument day;
    const DayFileResult result = commands.load(path, day);
    if (result.failure) throw *result.failure;
    return countsInFileOrder(day.table);
}

std::vector<int> counts(int base) {
    std::vector<int> counts(48);
    for (int line = 0; line < 48; ++line) counts[line] = base + line;
    return counts;
}

// ---- What is and is not the file's backup ----------------------------------------------------

struct BackupCase {
    const char* name;
    // Makes the file (cut short, or whole) and what lies under the backup's name (the old content
    // as this user's file of the file's bits) into what the case is about; false on a refusal.
    std::function<bool(const std::string& file, const std::string& backup)> prepare;
    bool needsRoot;                   // to give files away to another user or group
    bool whole;                       // the file is a whole simulation file
    std::optional<NotItsBackup> why;  // nothing: it is the file's backup, and offered
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

bool asItIs(const std::string&, const std::string&) { return true; }

class LeftoverBackupIs : public InTempFolder, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(LeftoverBackupIs, OfferedOnlyWhenItIsTheFilesOwn) {
    const BackupCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "files of another owner or group are made by root; CI runs as root";
    }
    const std::string file = pathOf(kFile);
    const std::string backup = pathOf(kBackup);
    writeBytes(file, c.whole ? simulationText(0) : kCutShort);
    writeBytes(backup, kOld);
    ASSERT_TRUE(c.prepare(file, backup)) << std::strerror(errno);
    const struct stat before = facts(backup);
    const bool fileThere = ::access(file.c_str(), F_OK) == 0;
    const std::string fileBefore = fileThere ? readBytes(file) : std::string();

    AnsweredCommands commands(systemHostFiles());
    try {
        load(commands, file);
    } catch (const IoFailure& failure) {
        EXPECT_FALSE(fileThere) << failure.what();  // only a missing file fails to load
    }

    const bool offered = !c.why && !c.whole;
    EXPECT_EQ(commands.asked.size(), offered ? 1u : 0u);
    if (c.why && !c.whole) {
        ASSERT_EQ(commands.found.size(), 1u);
        EXPECT_EQ(commands.found[0].file, file);
        EXPECT_EQ(commands.found[0].backup, backup);
        EXPECT_EQ(commands.found[0].notItsBackup, c.why);
    } else {
        EXPECT_EQ(commands.found.size(), commands.asked.size());
    }
    if (offered) {
        EXPECT_EQ(facts(file).st_size, before.st_size);
        EXPECT_EQ(readBytes(file).substr(0, kOld.size()), kOld);
        EXPECT_NE(::access(backup.c_str(), F_OK), 0);
    } else if (c.why) {
        // Another's file stays exactly as it was, beside the file as it was.
        const struct stat after = facts(backup);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_uid, before.st_uid);
        if (S_ISREG(before.st_mode) && before.st_size == off_t(kOld.size())) {
            EXPECT_EQ(readBytes(backup), kOld);
        }
        EXPECT_EQ(fileThere ? readBytes(file) : std::string(), fileBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftoverBackupIs,
    ::testing::Values(
        BackupCase{"TheUsersOwn", asItIs, false, false, std::nullopt},
        BackupCase{"OtherPermissions",
                   [](const std::string&, const std::string& backup) {
                       return ::chmod(backup.c_str(), 0600) == 0;
                   },
                   false, false, NotItsBackup::OtherGroupOrBits},
        BackupCase{"OtherPermissionsBesideAWholeFile",
                   [](const std::string&, const std::string& backup) {
                       return ::chmod(backup.c_str(), 0600) == 0;
                   },
                   false, true, NotItsBackup::OtherGroupOrBits},
        BackupCase{"ALinkToTheOldContent",
                   [](const std::string& file, const std::string& backup) {
                       const std::string copy = file + ".copy";
                       return ::rename(backup.c_str(), copy.c_str()) == 0 &&
                              ::symlink(copy.c_str(), backup.c_str()) == 0;
                   },
                   false, false, NotItsBackup::NoRegularFile},
        BackupCase{"AFolder",
                   [](const std::string&, const std::string& backup) {
                       return ::unlink(backup.c_str()) == 0 && ::mkdir(backup.c_str(), 0755) == 0;
                   },
                   false, false, NotItsBackup::NoRegularFile},
        BackupCase{"AFifo",
                   [](const std::string&, const std::string& backup) {
                       return ::unlink(backup.c_str()) == 0 && ::mkfifo(backup.c_str(), 0644) == 0;
                   },
                   false, false, NotItsBackup::NoRegularFile},
        BackupCase{"LargerThanTheReadBound",
                   [](const std::string&, const std::string& backup) {
                       return ::truncate(backup.c_str(), off_t(kMostBytesRead) + 1) == 0;
                   },
                   false, false, NotItsBackup::TooLarge},
        BackupCase{"AtTheReadBound",
                   [](const std::string&, const std::string& backup) {
                       return ::truncate(backup.c_str(), off_t(kMostBytesRead)) == 0;
                   },
                   false, false, std::nullopt},
        BackupCase{"AnotherUsers",
                   [](const std::string&, const std::string& backup) {
                       return ::chown(backup.c_str(), kOtherUser, getegid()) == 0;
                   },
                   true, false, NotItsBackup::OtherOwner},
        BackupCase{"AnotherUsersBesideAMissingFile",
                   [](const std::string& file, const std::string& backup) {
                       return ::unlink(file.c_str()) == 0 &&
                              ::chown(backup.c_str(), kOtherUser, getegid()) == 0;
                   },
                   true, false, NotItsBackup::OtherOwner},
        BackupCase{"TheFileOwnersOfAnotherUsersFile",
                   [](const std::string& file, const std::string& backup) {
                       return ::chown(file.c_str(), kOtherUser, kOtherGroup) == 0 &&
                              ::chown(backup.c_str(), kOtherUser, kOtherGroup) == 0;
                   },
                   true, false, std::nullopt},
        BackupCase{"OtherGroup",
                   [](const std::string&, const std::string& backup) {
                       return ::chown(backup.c_str(), static_cast<uid_t>(-1), kOtherGroup) == 0;
                   },
                   true, false, NotItsBackup::OtherGroupOrBits}));

// ---- How a restore copies --------------------------------------------------------------------

enum class Replaced { Unnamed, Named, InPlace };

void PrintTo(Replaced kind, std::ostream* os) {
    *os << (kind == Replaced::Unnamed ? "AnUnnamedNewFile"
            : kind == Replaced::Named ? "ANamedNewFile"
                                      : "InPlace");
}

class RestoredBackup : public InTempFolder, public ::testing::WithParamInterface<Replaced> {};

// A backup of 48 MiB that holds the old day at its start and a line at 40 MiB, holes between and
// after: the restored file has the same bytes and no more blocks on the disk than the backup.
TEST_P(RestoredBackup, KeepsItsHolesAsHoles) {
    const std::string file = pathOf(kFile);
    const std::string backup = pathOf(kBackup);
    writeBytes(file, kCutShort);
    if (GetParam() == Replaced::InPlace) {
        ASSERT_EQ(::link(file.c_str(), pathOf("other.Sim").c_str()), 0);
    }
    constexpr off_t kMarkAt = 40LL << 20;
    constexpr off_t kSize = 48LL << 20;
    const std::string mark = "12\r\n";
    {
        writeBytes(backup, kOld);
        const int fd = ::open(backup.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, mark.data(), mark.size(), kMarkAt), ssize_t(mark.size()));
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ::close(fd);
    }
    const struct stat sparse = facts(backup);
    ASSERT_LT(sparse.st_blocks * 512, kSize / 8) << "the temporary folder keeps no holes";

    AnsweredCommands commands(GetParam() == Replaced::Named ? systemHostFilesWithNamedReplacements()
                                                            : systemHostFiles());
    EXPECT_EQ(load(commands, file), counts(1000));

    EXPECT_EQ(commands.asked.size(), 1u);
    EXPECT_NE(::access(backup.c_str(), F_OK), 0);
    const struct stat restored = facts(file);
    EXPECT_EQ(restored.st_size, kSize);
    // The same data blocks, give or take the file system's own allocation of a block or two.
    EXPECT_LE(restored.st_blocks, sparse.st_blocks + 16);
    const std::string bytes = readBytes(file);
    EXPECT_EQ(bytes.substr(0, kOld.size()), kOld);
    EXPECT_EQ(bytes.substr(kMarkAt, mark.size()), mark);
    EXPECT_EQ(bytes.find_first_not_of('\0', kOld.size()), std::size_t(kMarkAt));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestoredBackup,
                         ::testing::Values(Replaced::Unnamed, Replaced::Named, Replaced::InPlace));

// The host copies no more than it is told to, however much the backup holds by then.
TEST_F(InTempFolder, ARestoreCopiesAtMostWhatItIsGiven) {
    const std::string file = pathOf(kFile);
    writeBytes(file, kCutShort);
    std::string content(10000, '7');
    for (std::size_t at = 0; at < content.size(); at += 97) content[at] = '\n';
    writeBytes(pathOf(kBackup), content);
    HostFiles& host = systemHostFiles();
    LeftoverBackup backup;
    ASSERT_EQ(host.openLeftoverBackup(file, backup), 0);
    EXPECT_EQ(host.restoreLeftoverBackup(file, backup, 4096), 0);
    const std::string restored = readBytes(file);
    EXPECT_EQ(restored.size(), 4096u);
    EXPECT_TRUE(restored == content.substr(0, 4096)) << "not the backup's first 4096 bytes";
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{kFile});
}

}  // namespace
