// Runs a piece of work in a child process and waits for its answer no longer than the hang
// limit, so that work that hangs (an open that waits for a FIFO's other end, a read that never
// ends) fails its test instead of stalling the whole run. The limit says nothing about speed.
#pragma once

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <type_traits>

#include "hang_limit.h"

// Whether `fd` has something to read (or its writer has gone) within the hang limit.
inline bool readableInTime(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n == 1) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

// What `work` returned (a number, or any plain struct of facts), or nothing when it did not
// answer within the hang limit (the child is killed) or the child died before it could answer.
template <class Work>
auto resultWithin(Work&& work) -> std::optional<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    static_assert(std::is_trivially_copyable_v<Result>, "the answer goes through a pipe");
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Result result = work();
        const ssize_t sent = ::write(channel[1], &result, sizeof result);
        ::_exit(sent == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    ::close(channel[1]);
    std::optional<Result> answer;
    if (child > 0 && readableInTime(channel[0])) {
        Result result{};
        if (::read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result)) {
            answer = result;
        }
    }
    ::close(channel[0]);
    if (child > 0) {
        if (!answer) ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return answer;
}

// Waits for `child` to stop or to end, as waitpid with WUNTRACED does, but no longer than the
// hang limit: a child that has done neither by then is killed. True with its status when it
// stopped or ended in time.
inline bool stoppedOrEndedInTime(pid_t child, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WUNTRACED | WNOHANG);
        if (done == child) return true;
        if (done < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return false;
        }
        const timespec pause{0, 1'000'000};  // 1 ms between looks
        ::nanosleep(&pause, nullptr);
    }
}
