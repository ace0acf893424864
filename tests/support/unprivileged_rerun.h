// Permissions do not bind the superuser, and CI runs the tests as root. A test case about a
// permission therefore runs itself again, as the unprivileged user 65534 (through setpriv), when
// it finds itself running as root, and passes or fails as that run does. POSIX only.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "temp_folder.h"

// Whether this case was handed to an unprivileged run (its result is recorded here); false when
// the process is unprivileged already and the case is to run its own body.
inline bool ranUnprivileged() {
    if (::geteuid() != 0) return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    // The other user may not reach the build folder (a checkout in root's home), so it runs a
    // copy of this program from a fresh folder of its own.
    std::error_code ignored;
    const std::filesystem::path folder = makeFreshFolder("traffic-unprivileged-");
    const std::filesystem::path copy = folder / "test";
    std::filesystem::copy_file("/proc/self/exe", copy, ignored);
    // Readable and runnable by the other user, writable by no one but root.
    const auto runnable = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                          std::filesystem::perms::others_exec;
    std::filesystem::permissions(folder, runnable, ignored);
    std::filesystem::permissions(copy, runnable, ignored);
    const std::string self = copy.string();
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        ADD_FAILURE() << "no pipe for the unprivileged run";
        return true;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::dup2(pipe[1], STDERR_FILENO);
        // The root-owned folder the case started in is no place for the other user.
        if (::chdir("/tmp") != 0) ::_exit(126);
        ::execlp("setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                 self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    std::string output;
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    std::filesystem::remove_all(folder, ignored);
    if (!waited) {
        ADD_FAILURE() << "the unprivileged run could not be started";
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // A filter that matched nothing would pass too: the case must have run, and passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    return true;
}
