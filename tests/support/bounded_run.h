// Runs a piece of work in a child process and waits for it a limited time, so that work that
// hangs (an open that waits for a FIFO's other end, a read that never ends) fails its test at
// once instead of stalling the whole run.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>

// What `work` returned, or nothing when it did not finish within `limit` (the child is killed)
// or the child died before it could answer.
inline std::optional<int> ResultWithin(std::chrono::milliseconds limit,
                                       const std::function<int()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const int result = work();
        const ssize_t sent = ::write(channel[1], &result, sizeof result);
        ::_exit(sent == sizeof result ? 0 : 1);
    }
    ::close(channel[1]);
    std::optional<int> answer;
    pollfd ready{channel[0], POLLIN, 0};
    if (child > 0 && ::poll(&ready, 1, static_cast<int>(limit.count())) == 1) {
        int result = 0;
        if (::read(channel[0], &result, sizeof result) == sizeof result) answer = result;
    }
    ::close(channel[0]);
    if (child > 0) {
        if (!answer) ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return answer;
}
