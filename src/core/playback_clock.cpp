#include "core/playback_clock.h"

#include <algorithm>

#include "core/day_playback.h"

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

PlaybackClock::PlaybackClock() : endMillis_(kDayMillis) {}

bool PlaybackClock::Finished() const { return dayMillis_ >= endMillis_; }

void PlaybackClock::SetEnd(std::int64_t endMillis) {
    const bool finished = Finished();
    endMillis_ = std::max<std::int64_t>(endMillis, 0);
    if (finished || dayMillis_ > endMillis_) {
        dayMillis_ = endMillis_;
        carry_ = 0;
    }
}

// Day time = real time * rate * 2^step, in whole integers: the part below one day millisecond
// is carried to the next step, so many short frames add up to exactly the same day time as one
// long one.
void PlaybackClock::Advance(std::chrono::nanoseconds real) {
    if (paused_ || Finished() || real.count() <= 0) return;
    const std::int64_t numerator = speedStep_ >= 0 ? std::int64_t{1} << speedStep_ : 1;
    const std::int64_t denominator =
        kNanosPerSecond * (speedStep_ < 0 ? std::int64_t{1} << -speedStep_ : 1);
    const std::int64_t scaled = real.count() * kDayMillisPerSecond * numerator + carry_;
    dayMillis_ = std::min(dayMillis_ + scaled / denominator, endMillis_);
    carry_ = Finished() ? 0 : scaled % denominator;
}

void PlaybackClock::SeekTo(std::int64_t dayMillis) {
    dayMillis_ = std::clamp<std::int64_t>(dayMillis, 0, endMillis_);
    carry_ = 0;
}

void PlaybackClock::Restart() {
    dayMillis_ = 0;
    carry_ = 0;
    paused_ = false;
}

void PlaybackClock::Slower() {
    speedStep_ = std::max(speedStep_ - 1, kSlowestStep);
    carry_ = 0;
}

void PlaybackClock::Faster() {
    speedStep_ = std::min(speedStep_ + 1, kFastestStep);
    carry_ = 0;
}

std::string PlaybackClock::SpeedText() const {
    if (speedStep_ < 0) return "1/" + std::to_string(1 << -speedStep_) + "x";
    return std::to_string(1 << speedStep_) + "x";
}
