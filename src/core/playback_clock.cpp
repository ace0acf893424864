#include "core/playback_clock.h"

#include <algorithm>

#include "core/day_playback.h"

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

PlaybackClock::PlaybackClock() : endMillis_(kDayMillis) {}

bool PlaybackClock::isFinished() const { return dayMillis_ >= endMillis_; }

void PlaybackClock::setEnd(std::int64_t endMillis) {
    const bool finished = isFinished();
    endMillis_ = std::max<std::int64_t>(endMillis, 0);
    if (finished || dayMillis_ > endMillis_) {
        dayMillis_ = endMillis_;
        carry_ = 0;
    }
}

// Day time = real time * rate * 2^step, in whole integers: the part below one day millisecond
// is carried to the next step, so many short frames add up to exactly the same day time as one
// long one.
void PlaybackClock::advance(std::chrono::nanoseconds real) {
    if (paused_ || isFinished() || real.count() <= 0) return;
    const std::int64_t numerator = speedStep_ >= 0 ? std::int64_t{1} << speedStep_ : 1;
    const std::int64_t denominator =
        kNanosPerSecond * (speedStep_ < 0 ? std::int64_t{1} << -speedStep_ : 1);
    const std::int64_t scaled = real.count() * kDayMillisPerSecond * numerator + carry_;
    dayMillis_ = std::min(dayMillis_ + scaled / denominator, endMillis_);
    carry_ = isFinished() ? 0 : scaled % denominator;
}

void PlaybackClock::seekTo(std::int64_t dayMillis) {
    dayMillis_ = std::clamp<std::int64_t>(dayMillis, 0, endMillis_);
    carry_ = 0;
}

void PlaybackClock::restart() {
    dayMillis_ = 0;
    carry_ = 0;
    paused_ = false;
}

void PlaybackClock::slower() {
    speedStep_ = std::max(speedStep_ - 1, kSlowestStep);
    carry_ = 0;
}

void PlaybackClock::faster() {
    speedStep_ = std::min(speedStep_ + 1, kFastestStep);
    carry_ = 0;
}

std::string PlaybackClock::speedText() const {
    if (speedStep_ < 0) return "1/" + std::to_string(1 << -speedStep_) + "x";
    return std::to_string(1 << speedStep_) + "x";
}
