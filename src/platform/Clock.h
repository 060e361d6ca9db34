#pragma once

#include "platform/DateTime.h"

#include <cmath>

namespace sp {

// The device's clocks: UTC wall time and a monotonic seconds counter for frame times.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual double MonotonicSeconds() const = 0;
};

class SystemClock : public Clock {
public:
    DateTime UtcNow() const override;
    double MonotonicSeconds() const override;
};

// A clock that moves only when told: tests and headless simulated play step it frame by frame.
// Advancing moves both the wall time and the monotonic counter.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromParts(2026, 1, 15, 12, 0, 0)) : utc_(start) {}

    // The seconds since the last SetUtc are summed as seconds and rounded to the tick only when
    // read, so that many short frames add up to the same wall time as one long one.
    DateTime UtcNow() const override {
        return utc_ + TimeSpan::FromTicks(std::llround(sinceSet_ * TimeSpan::TicksPerSecond));
    }
    double MonotonicSeconds() const override { return monotonic_; }

    void Advance(double seconds) {
        monotonic_ += seconds;
        sinceSet_ += seconds;
    }
    // Moves the wall clock only (a player changing the device's clock).
    void SetUtc(DateTime now) {
        utc_ = now;
        sinceSet_ = 0;
    }

private:
    DateTime utc_;
    double sinceSet_ = 0.0;
    double monotonic_ = 0.0;
};

} // namespace sp
