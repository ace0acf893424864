// The playback's clock: the day's time in milliseconds, driven by real time at a chosen speed,
// paused or playing, and stopped at its end: the day's end, or later, once the street has emptied
// (setEnd). The default speed plays one hour in two seconds; Slower and Faster halve and double
// it, from a quarter to sixteen times the default.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class PlaybackClock {
public:
    // Speeds as powers of two of the default.
    static constexpr int kSlowestStep = -2;
    static constexpr int kFastestStep = 4;
    // Day milliseconds per real second at the default speed: one hour in two seconds.
    static constexpr std::int64_t kDayMillisPerSecond = 1'800'000;

    PlaybackClock();

    std::int64_t dayMillis() const { return dayMillis_; }
    // Where the clock stops: kDayMillis unless set.
    std::int64_t endMillis() const { return endMillis_; }
    // Moves the end (not before the start). A finished clock stays finished, at the new end.
    void setEnd(std::int64_t endMillis);
    bool isPaused() const { return paused_; }
    bool isFinished() const;
    // Playing: neither paused nor at the end.
    bool isRunning() const { return !paused_ && !isFinished(); }

    // Moves the day on by `real` time at the current speed; nothing while paused.
    void advance(std::chrono::nanoseconds real);
    void setPaused(bool paused) { paused_ = paused; }
    // Moves straight to that moment (between the start and the end).
    void seekTo(std::int64_t dayMillis);
    // Back to the start of hour 1, playing; the speed stays.
    void restart();

    int speedStep() const { return speedStep_; }
    void slower();
    void faster();
    // "1/4x", "1/2x", "1x", "2x" ... "16x".
    std::string speedText() const;

private:
    std::int64_t dayMillis_ = 0;
    std::int64_t endMillis_;
    std::int64_t carry_ = 0;  // what a step left below one day millisecond, in its own units
    int speedStep_ = 0;
    bool paused_ = false;
};
