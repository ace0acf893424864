// A save over an existing file keeps what that file carried: its ACL, its extended attributes,
// its owner and group and its other names. The saver is an unprivileged user, as most users are;
// each save runs in a child process that drops to that user.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "core/carried_attributes_posix.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "forwarding_host.h"
#include "simulation_saves.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kSaver = 65534;
constexpr gid_t kSaversGroup = 65534;
constexpr gid_t kSharedGroup = 4242;  // a second group the saver belongs to
const std::string kOldText = "1\r\n2\r\n";

// Saves as the unprivileged saver, in a child process; the failure code, or -1 when the child
// could not become the saver or did not answer.
int saveAsSaver(const std::string& path, const std::vector<gid_t>& groups) {
    return resultWithin([&] {
               if (::setgroups(groups.size(), groups.data()) != 0 ||
                   ::setresgid(kSaversGroup, kSaversGroup, kSaversGroup) != 0 ||
                   ::setresuid(kSaver, kSaver, kSaver) != 0) {
                   return -1;
               }
               return saveSimulation(path, 0, systemHostFiles());
           })
        .value_or(-1);
}

std::string attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return n < 0 ? "none" : value;
}

// An access ACL as the kernel keeps it: owner rw, user 1234 rw, group r, mask rw, others none.
std::string aclWithAUserEntry() {
    std::string acl;
    const auto add = [&](std::uint32_t word) { acl.append(reinterpret_cast<char*>(&word), 4); };
    const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        add(static_cast<std::uint32_t>(perm) << 16 | tag);
        add(id);
    };
    add(2);  // version
    entry(0x01, 6, ~0u);
    entry(0x02, 6, 1234);
    entry(0x04, 4, ~0u);
    entry(0x10, 6, ~0u);
    entry(0x20, 0, ~0u);
    return acl;
}

// Whether `folder` keeps user attributes and ACLs, so that keeping them can be shown there.
bool keepsAttributes(const fs::path& folder) {
    const std::string probe = (folder / "probe").string();
    std::ofstream(probe).close();
    const std::string acl = aclWithAUserEntry();
    const bool keeps =
        ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0 &&
        ::setxattr(probe.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    fs::remove(probe);
    return keeps;
}

// What a case sets up on the target "counts.Sim" (owned by the saver, 0640, group the saver's)
// and what must be the same after the save.
struct KeptCase {
    const char* name;
    bool (*prepare)(const std::string& path);
    std::string (*fact)(const std::string& path);
    std::vector<gid_t> groups;  // the saver's supplementary groups
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

bool addAclEntry(const std::string& path) {
    const std::string acl = aclWithAUserEntry();
    return ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}
std::string aclOf(const std::string& path) { return attribute(path, "system.posix_acl_access"); }

bool addUserAttribute(const std::string& path) {
    return ::setxattr(path.c_str(), "user.origin", "counted by hand", 15, 0) == 0;
}
std::string userAttribute(const std::string& path) { return attribute(path, "user.origin"); }

std::string ownerAndGroup(const std::string& path) {
    struct stat facts {};
    ::stat(path.c_str(), &facts);
    return std::to_string(facts.st_uid) + ":" + std::to_string(facts.st_gid);
}
bool giveSharedGroup(const std::string& path) {
    return ::chown(path.c_str(), kSaver, kSharedGroup) == 0;
}
// Another user's file that the saver may write through its group.
bool giveAnotherOwner(const std::string& path) {
    return ::chown(path.c_str(), 0, kSaversGroup) == 0 && ::chmod(path.c_str(), 0660) == 0;
}

// An attribute of the security namespace, which every user may read but only a privileged
// process may set: the new file cannot carry it, so the file is written in place.
bool addUnsettableAttribute(const std::string& path) {
    return ::setxattr(path.c_str(), "security.traffic", "checked", 7, 0) == 0;
}
std::string unsettableAttribute(const std::string& path) {
    return attribute(path, "security.traffic");
}

bool addSecondLink(const std::string& path) {
    return ::link(path.c_str(), (fs::path(path).parent_path() / "other.Sim").c_str()) == 0;
}
// How many names the file has and whether the other name still denotes it.
std::string links(const std::string& path) {
    struct stat facts {};
    struct stat other {};
    ::stat(path.c_str(), &facts);
    ::stat((fs::path(path).parent_path() / "other.Sim").c_str(), &other);
    return std::to_string(facts.st_nlink) + (facts.st_ino == other.st_ino ? " shared" : " apart");
}

// A fresh folder that keeps user attributes and ACLs, owned by the saver.
class AttributeFolder : public InTempFolder {
protected:
    // The fresh folder is moved to /var/tmp where the system's temporary folder keeps no user
    // attributes or ACLs (a tmpfs may keep none).
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the files of another owner and group these cases need are made by "
                            "root; CI runs as root";
        }
        InTempFolder::SetUp();
        if (!keepsAttributes(folder_)) {
            const fs::path elsewhere = "/var/tmp" / folder_.filename();
            fs::create_directory(elsewhere);
            fs::current_path(elsewhere);
            fs::remove_all(folder_);
            folder_ = elsewhere;
        }
        if (!keepsAttributes(folder_)) {
            GTEST_SKIP() << "neither " << fs::temp_directory_path() << " nor /var/tmp keeps user "
                         << "attributes and ACLs (TMPDIR may name a folder that does)";
        }
        ASSERT_EQ(::chown(folder_.c_str(), kSaver, kSaversGroup), 0);
    }
};

class KeptOnSave : public AttributeFolder, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptOnSave, StaysWithTheFile) {
    const KeptCase& c = GetParam();
    const std::string path = pathOf("counts.Sim");
    writeBytes(path, kOldText);
    ASSERT_EQ(::chown(path.c_str(), kSaver, kSaversGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(c.prepare(path)) << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string fact = c.fact(path);
    const auto names = namesInFolder();

    EXPECT_EQ(saveAsSaver(path, c.groups), 0);

    EXPECT_EQ(readBytes(path), simulationText(0));
    EXPECT_EQ(c.fact(path), fact);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(namesInFolder(), names);  // neither a replacement nor a backup is left
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnSave,
    ::testing::Values(
        KeptCase{"AclEntry", addAclEntry, aclOf, {}},
        KeptCase{"UserAttribute", addUserAttribute, userAttribute, {}},
        KeptCase{"GroupOfTheSaversOther", giveSharedGroup, ownerAndGroup, {kSharedGroup}},
        KeptCase{"AnotherUsersFile", giveAnotherOwner, ownerAndGroup, {}},
        KeptCase{"SecondHardLink", addSecondLink, links, {}},
        KeptCase{
            "ReadableButUnsettableAttribute", addUnsettableAttribute, unsettableAttribute, {}}));

// A folder's default ACL reaches a new file saved there exactly as it reaches any file made there.
TEST_F(AttributeFolder, ANewFileTakesOnTheFoldersDefaultAcl) {
    const std::string acl = aclWithAUserEntry();
    ASSERT_EQ(::setxattr(folder_.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0),
              0);
    const int twin = ::open(pathOf("twin").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(twin, 0);
    ::close(twin);
    ASSERT_NE(aclOf(pathOf("twin")), "none");

    EXPECT_EQ(saveAsSaver(pathOf("counts.Sim"), {}), 0);

    EXPECT_EQ(readBytes(pathOf("counts.Sim")), simulationText(0));
    EXPECT_EQ(aclOf(pathOf("counts.Sim")), aclOf(pathOf("twin")));
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"counts.Sim", "twin"}));
}

// Carrying over works on any two open files: the second gets the first's bits, ACL and
// attributes, and loses an attribute the first lacks.
TEST_F(AttributeFolder, CarryingOverGivesOneOpenFileWhatAnotherCarries) {
    writeBytes(pathOf("from"), "1");
    writeBytes(pathOf("to"), "2");
    ASSERT_EQ(::chmod(pathOf("from").c_str(), 0640), 0);
    ASSERT_TRUE(addAclEntry(pathOf("from")));
    ASSERT_TRUE(addUserAttribute(pathOf("from")));
    ASSERT_EQ(::setxattr(pathOf("to").c_str(), "user.stale", "x", 1, 0), 0);
    const int from = ::open(pathOf("from").c_str(), O_RDONLY);
    const int to = ::open(pathOf("to").c_str(), O_WRONLY);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    struct stat facts {};
    ASSERT_EQ(::fstat(from, &facts), 0);

    bool all = false;
    EXPECT_EQ(carryOver(from, facts, to, all), 0);
    ::close(from);
    ::close(to);

    EXPECT_TRUE(all);
    EXPECT_EQ(aclOf(pathOf("to")), aclOf(pathOf("from")));
    EXPECT_EQ(userAttribute(pathOf("to")), "counted by hand");
    EXPECT_EQ(attribute(pathOf("to"), "user.stale"), "none");
    EXPECT_EQ(ownerAndGroup(pathOf("to")), ownerAndGroup(pathOf("from")));
    struct stat carried {};
    ASSERT_EQ(::stat(pathOf("to").c_str(), &carried), 0);
    EXPECT_EQ(carried.st_mode, facts.st_mode);
}

// ---- Written in place: a failure leaves the old content -------------------------------------

// Refuses the write of the new content after taking half of it, or the flush after it.
class RefusingHost : public ForwardingHost {
public:
    explicit RefusingHost(bool refuseSync) : refuseSync_(refuseSync) {}
    int write(FileHandle file, const char* data, std::size_t size) override {
        if (refuseSync_) return real_.write(file, data, size);
        real_.write(file, data, size / 2);
        return ENOSPC;
    }
    int sync(FileHandle file) override { return refuseSync_ ? ENOSPC : real_.sync(file); }

private:
    const bool refuseSync_;
};

enum class RefusedCall { Write, Flush };
void PrintTo(RefusedCall call, std::ostream* os) {
    *os << (call == RefusedCall::Flush ? "Flush" : "Write");
}

class InPlaceFailure : public InTempFolder, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(InPlaceFailure, LeavesTheOldContentWhole) {
    writeBytes(pathOf("counts.Sim"), kOldText);
    ASSERT_EQ(::link("counts.Sim", "other.Sim"), 0);  // a second name: written in place
    RefusingHost host(GetParam() == RefusedCall::Flush);
    EXPECT_EQ(saveSimulation(pathOf("counts.Sim"), 0, host), 112);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), kOldText);
    EXPECT_EQ(readBytes(pathOf("other.Sim")), kOldText);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"counts.Sim", "other.Sim"}));
}

INSTANTIATE_TEST_SUITE_P(Refused, InPlaceFailure,
                         ::testing::Values(RefusedCall::Write, RefusedCall::Flush));

// ---- A target that another program takes away during the save -------------------------------

// Removes the target just before the call that `atCreate` names reaches the machine.
class TakingAwayHost : public ForwardingHost {
public:
    explicit TakingAwayHost(bool atCreate) : atCreate_(atCreate) {}
    int checkWritable(const std::string& path) override {
        if (!atCreate_) ::unlink(path.c_str());
        return real_.checkWritable(path);
    }
    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        if (atCreate_) ::unlink(target.c_str());
        return real_.createReplacement(target, keep, replacement);
    }

private:
    const bool atCreate_;
};

enum class TakenAway { AtCheck, AtCreate };
void PrintTo(TakenAway moment, std::ostream* os) {
    *os << (moment == TakenAway::AtCreate ? "AtCreate" : "AtCheck");
}

class TargetTakenAway : public InTempFolder, public ::testing::WithParamInterface<TakenAway> {};

TEST_P(TargetTakenAway, IsSavedAsANewFile) {
    writeBytes(pathOf("counts.Sim"), kOldText);
    TakingAwayHost host(GetParam() == TakenAway::AtCreate);
    EXPECT_EQ(saveSimulation(pathOf("counts.Sim"), 0, host), 0);
    EXPECT_EQ(readBytes(pathOf("counts.Sim")), simulationText(0));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"counts.Sim"});
}

INSTANTIATE_TEST_SUITE_P(Moments, TargetTakenAway,
                         ::testing::Values(TakenAway::AtCheck, TakenAway::AtCreate));

}  // namespace
