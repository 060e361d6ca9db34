#include "core/TimerUtility.h"

#include "platform/Engine.h"

namespace sp {

DateTime TimerUtility::CurrentTime() {
    return Engine::Current().clock().UtcNow() - serverTimeUtcOffset;
}

void TimerUtility::SetServerDateTime(DateTime serverTime) {
    serverTimeUtcOffset = Engine::Current().clock().UtcNow() - serverTime;
}

int64_t TimerUtility::GetRoundedTotalSeconds(TimeSpan span) {
    int64_t whole = span.ticks / TimeSpan::TicksPerSecond;
    return span.ticks % TimeSpan::TicksPerSecond > 0 ? whole + 1 : whole;
}

std::string TimerUtility::FormatSeconds(int64_t seconds, bool formatWithDays) {
    int64_t days = 0, hours = 0, minutes = 0;
    if (formatWithDays && seconds >= 86400) {
        days = seconds / 86400;
        seconds %= 86400;
    }
    if (seconds >= 3600) {
        hours = seconds / 3600;
        seconds %= 3600;
    }
    if (seconds >= 60) {
        minutes = seconds / 60;
        seconds %= 60;
    }
    auto pair = [](int64_t large, char largeUnit, int64_t small, char smallUnit) {
        std::string text = std::to_string(large);
        text += largeUnit;
        if (small > 0) {
            text += ' ';
            text += std::to_string(small);
            text += smallUnit;
        }
        return text;
    };
    if (formatWithDays && days > 0) return pair(days, 'd', hours, 'h');
    if (hours > 0) return pair(hours, 'h', minutes, 'm');
    if (minutes > 0) return pair(minutes, 'm', seconds, 's');
    return seconds < 0 ? std::string() : std::to_string(seconds) + "s";
}

std::string TimerUtility::GetTimestampWithDecimals(DateTime date) {
    int64_t ticks = (date - unixEpoch).ticks;
    bool negative = ticks < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    constexpr uint64_t perSecond = TimeSpan::TicksPerSecond;
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / perSecond);
    if (uint64_t fraction = magnitude % perSecond) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 7 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.';
        text += digits;
    }
    return text;
}

} // namespace sp
