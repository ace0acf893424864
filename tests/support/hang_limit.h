// The one time limit of the tests: how long a test waits for a piece of work or an event (a
// child's answer, a window, a dialog, a state) before it calls it a hang. It catches work that
// never ends, never slowness: it is far above any honest wait in any build, on a loaded machine
// with the tests running side by side. Whether something is fast enough is for the benchmarks.
#pragma once

#include <chrono>

namespace hang_limit_detail {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kSlowdown = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
inline constexpr int kSlowdown = 3;
#else
inline constexpr int kSlowdown = 1;
#endif
#else
inline constexpr int kSlowdown = 1;
#endif
}  // namespace hang_limit_detail

// A minute, and three under the sanitizers, which run the same work several times slower.
inline constexpr std::chrono::seconds kHangLimit{60 * hang_limit_detail::kSlowdown};
// The same in the milliseconds that Qt's waits take.
inline constexpr int kHangLimitMs = static_cast<int>(std::chrono::milliseconds(kHangLimit).count());
