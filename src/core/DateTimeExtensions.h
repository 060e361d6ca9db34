#pragma once

#include "platform/DateTime.h"

namespace sp {

// Days of the week as DateTime::DayOfWeek() counts them.
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

struct DateTimeExtensions {
    // The same calendar date at 00:00.
    static DateTime StartOfDay(DateTime date) { return date.Date(); }
    // Midnight of the most recent firstDay on or before date.
    static DateTime StartOfWeek(DateTime date, DayOfWeek firstDay) {
        int back = (7 + date.DayOfWeek() - static_cast<int>(firstDay)) % 7;
        return date.Date() - TimeSpan::FromTicks(back * TimeSpan::TicksPerDay);
    }
};

} // namespace sp
