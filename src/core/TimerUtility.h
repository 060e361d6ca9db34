#pragma once

#include "platform/DateTime.h"
#include "platform/StaticState.h"

#include <cstdint>
#include <string>

namespace sp {

// The game's one clock: the device's UTC time corrected by its difference to the backend's
// time, so that moving the device's clock does not move the game's days; and conversions
// between dates, Unix seconds and countdown texts.
class TimerUtility {
public:
    static constexpr DateTime unixEpoch = DateTime::UnixEpoch();
    // Device UTC minus server time at the last synchronisation; not saved (0 until the backend answers).
    static inline TimeSpan serverTimeUtcOffset{};

    // Device UTC now minus serverTimeUtcOffset.
    static DateTime CurrentTime();
    static void SetServerDateTime(DateTime serverTime);
    static int64_t CurrentTs() { return ConvertToTimestamp(CurrentTime()); }

    // Whole seconds since the Unix epoch (truncated toward zero).
    static int64_t ConvertToTimestamp(DateTime date) { return ConvertToTimestamp(date - unixEpoch); }
    // The span's whole seconds (truncated toward zero).
    static int64_t ConvertToTimestamp(TimeSpan span) { return span.ticks / TimeSpan::TicksPerSecond; }
    static DateTime ConvertToDateTime(int64_t unixSeconds) {
        return unixEpoch + TimeSpan::FromTicks(unixSeconds * TimeSpan::TicksPerSecond);
    }
    // The span's seconds rounded up.
    static int64_t GetRoundedTotalSeconds(TimeSpan span);
    // Midnight of the current (corrected) day.
    static DateTime BeginningOfDay() { return CurrentTime().Date(); }

    // Countdown text of the two largest units: "1h 2m", "1d 1h" (with days), "25h", "59s"; the
    // smaller unit is left out when it is 0; negative seconds give the empty text.
    static std::string FormatSeconds(int64_t seconds, bool formatWithDays);
    static std::string FormatSeconds(double seconds, bool formatWithDays) {
        return FormatSeconds(static_cast<int64_t>(seconds), formatWithDays);
    }
    static std::string FormatSeconds(int seconds, bool formatWithDays) {
        return FormatSeconds(static_cast<int64_t>(seconds), formatWithDays);
    }

    // Seconds since the Unix epoch with their fraction, exact to the tick ("1773144000.25").
    static std::string GetTimestampWithDecimals(DateTime date);

private:
    static inline StaticReset reset_{[] { serverTimeUtcOffset = TimeSpan{}; }};
};

} // namespace sp
