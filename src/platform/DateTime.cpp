#include "platform/DateTime.h"

#include <chrono>
#include <cstdio>

namespace sp {

namespace {
using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t DaysToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

year_month_day CivilDate(int64_t ticks) {
    int64_t days = ticks / TimeSpan::TicksPerDay - DaysToUnixEpoch;
    return year_month_day{sys_days{std::chrono::days{days}}};
}

bool ReadInt(const std::string& s, size_t& pos, size_t digits, int& out) {
    if (pos + digits > s.size()) return false;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    out = value;
    return true;
}

bool Expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
} // namespace

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    sys_days sd{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    int64_t days = sd.time_since_epoch().count() + DaysToUnixEpoch;
    int64_t t = days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
                s * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
    return DateTime{t};
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks).day()));
}

int DateTime::DayOfYear() const {
    DateTime jan1 = FromParts(Year(), 1, 1);
    return static_cast<int>((ticks - jan1.ticks) / TimeSpan::TicksPerDay) + 1;
}

std::string DateTime::ToIso8601() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", Year(), Month(), Day(), Hour(),
                  Minute(), Second(), Millisecond());
    return buf;
}

bool DateTime::TryParseIso8601(const std::string& s, DateTime& out) {
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!ReadInt(s, p, 4, y) || !Expect(s, p, '-') || !ReadInt(s, p, 2, mo) || !Expect(s, p, '-') ||
        !ReadInt(s, p, 2, d))
        return false;
    if (p >= s.size() || (s[p] != 'T' && s[p] != 't' && s[p] != ' ')) return false;
    ++p;
    if (!ReadInt(s, p, 2, h) || !Expect(s, p, ':') || !ReadInt(s, p, 2, mi) || !Expect(s, p, ':') ||
        !ReadInt(s, p, 2, sec))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 60) return false;
    if (!year_month_day{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}}.ok())
        return false;
    int64_t fraction = 0;
    if (p < s.size() && s[p] == '.') {
        ++p;
        int64_t scale = TimeSpan::TicksPerSecond;
        size_t start = p;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            scale /= 10;
            fraction += (s[p] - '0') * scale;
            ++p;
        }
        if (p == start) return false;
    }
    int64_t offsetTicks = 0;
    if (p < s.size() && (s[p] == 'Z' || s[p] == 'z')) {
        ++p;
    } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        int sign = s[p] == '-' ? -1 : 1;
        ++p;
        int oh = 0, om = 0;
        if (!ReadInt(s, p, 2, oh) || !Expect(s, p, ':') || !ReadInt(s, p, 2, om)) return false;
        offsetTicks = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
    } else {
        return false;
    }
    if (p != s.size()) return false;
    out = FromParts(y, mo, d, h, mi, sec);
    out.ticks += fraction - offsetTicks;
    return true;
}

} // namespace sp
