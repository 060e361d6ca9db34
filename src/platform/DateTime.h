#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace sp {

// A span of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan{static_cast<int64_t>(s * TicksPerSecond)};
    }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }

    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

// A UTC date and time in ticks of 100 ns since 0001-01-01 00:00:00.
struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    static constexpr DateTime FromTicks(int64_t t) { return DateTime{t}; }
    // Proleptic Gregorian calendar; month 1..12, day 1..31.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static constexpr DateTime UnixEpoch() { return DateTime{UnixEpochTicks}; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks % TimeSpan::TicksPerDay) / TimeSpan::TicksPerHour); }
    int Minute() const {
        return static_cast<int>((ticks % TimeSpan::TicksPerHour) / TimeSpan::TicksPerMinute);
    }
    int Second() const {
        return static_cast<int>((ticks % TimeSpan::TicksPerMinute) / TimeSpan::TicksPerSecond);
    }
    int Millisecond() const {
        return static_cast<int>((ticks % TimeSpan::TicksPerSecond) / TimeSpan::TicksPerMillisecond);
    }
    // 0 = Sunday ... 6 = Saturday (0001-01-01 was a Monday).
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    // Midnight of the same calendar date.
    constexpr DateTime Date() const { return DateTime{ticks - ticks % TimeSpan::TicksPerDay}; }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan{ticks % TimeSpan::TicksPerDay}; }

    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }

    // "yyyy-MM-ddTHH:mm:ss.fffZ"
    std::string ToIso8601() const;
    // Accepts "yyyy-MM-ddTHH:mm:ss[.fraction](Z|±hh:mm)" and converts to UTC; false when malformed.
    static bool TryParseIso8601(const std::string& text, DateTime& out);

    constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
    constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
    constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    constexpr auto operator<=>(const DateTime&) const = default;
};

} // namespace sp
