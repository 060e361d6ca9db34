#include "core/TimerUtility.h"
#include "core/DateTimeExtensions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

TEST(TimerUtility, FormatSecondsShowsTheTwoLargestUnits) {
    struct Case {
        double seconds;
        bool days;
        const char* text;
    };
    const Case cases[] = {
        {3725, false, "1h 2m"}, {3600, false, "1h"}, {90000, true, "1d 1h"},      {90000, false, "25h"},
        {59, false, "59s"},     {0, false, "0s"},    {60, false, "1m"},           {61, false, "1m 1s"},
        {-5, false, ""},        {-5, true, ""},      {3599, false, "59m 59s"},    {3601, false, "1h"},
        {86400, true, "1d"},    {86459, true, "1d"}, {90000 + 60, true, "1d 1h"}, {3725, true, "1h 2m"},
        {59.9, false, "59s"},   {-0.5, false, "0s"}, {360000, true, "4d 4h"},     {360000, false, "100h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerUtility::FormatSeconds(c.seconds, c.days), c.text)
            << c.seconds << (c.days ? " with days" : "");
    EXPECT_EQ(TimerUtility::FormatSeconds(int64_t{3725}, false), "1h 2m");
    EXPECT_EQ(TimerUtility::FormatSeconds(61, false), "1m 1s");
}

TEST(TimerUtility, ConversionsTruncateTowardZero) {
    DateTime epoch = TimerUtility::unixEpoch;
    EXPECT_EQ(epoch, DateTime::FromParts(1970, 1, 1));
    EXPECT_EQ(TimerUtility::ConvertToTimestamp(DateTime::FromParts(1970, 1, 1, 0, 0, 1, 900)), 1);
    EXPECT_EQ(TimerUtility::ConvertToTimestamp(epoch - TimeSpan::FromSeconds(1.9)), -1);
    EXPECT_EQ(TimerUtility::ConvertToTimestamp(TimeSpan::FromSeconds(59.99)), 59);
    EXPECT_EQ(TimerUtility::ConvertToTimestamp(TimeSpan::FromSeconds(-59.99)), -59);
    EXPECT_EQ(TimerUtility::ConvertToDateTime(1773144000), DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    EXPECT_EQ(TimerUtility::ConvertToTimestamp(TimerUtility::ConvertToDateTime(-86400)), -86400);
    // Rounded up, as whole seconds of a wait.
    EXPECT_EQ(TimerUtility::GetRoundedTotalSeconds(TimeSpan::FromSeconds(1.1)), 2);
    EXPECT_EQ(TimerUtility::GetRoundedTotalSeconds(TimeSpan::FromSeconds(1)), 1);
    EXPECT_EQ(TimerUtility::GetRoundedTotalSeconds(TimeSpan::FromTicks(1)), 1);
    EXPECT_EQ(TimerUtility::GetRoundedTotalSeconds(TimeSpan::FromSeconds(-1.5)), -1);
    EXPECT_EQ(TimerUtility::GetRoundedTotalSeconds(TimeSpan{}), 0);
}

TEST(TimerUtility, TimestampWithDecimalsIsExactToTheTick) {
    DateTime at = TimerUtility::ConvertToDateTime(1773144000);
    EXPECT_EQ(TimerUtility::GetTimestampWithDecimals(at), "1773144000");
    EXPECT_EQ(TimerUtility::GetTimestampWithDecimals(at + TimeSpan::FromTicks(2'500'000)), "1773144000.25");
    EXPECT_EQ(TimerUtility::GetTimestampWithDecimals(at + TimeSpan::FromTicks(1)), "1773144000.0000001");
    EXPECT_EQ(
        TimerUtility::GetTimestampWithDecimals(TimerUtility::unixEpoch - TimeSpan::FromTicks(12'500'000)),
        "-1.25");
}

TEST(TimerUtility, TheServerOffsetCorrectsTheDeviceClock) {
    DateTime device = DateTime::FromParts(2026, 3, 10, 23, 30, 0);
    TestWorld w(1, device);
    EXPECT_EQ(TimerUtility::CurrentTime(), device); // before the first synchronisation
    EXPECT_EQ(TimerUtility::CurrentTs(), TimerUtility::ConvertToTimestamp(device));

    // The device runs one hour ahead of the server.
    DateTime server = device - TimeSpan::FromHours(1);
    TimerUtility::SetServerDateTime(server);
    EXPECT_EQ(TimerUtility::serverTimeUtcOffset, TimeSpan::FromHours(1));
    EXPECT_EQ(TimerUtility::CurrentTime(), server);
    // Between synchronisations the corrected clock moves with the device clock.
    w.RunFor(10); // 600 frames
    EXPECT_EQ(TimerUtility::CurrentTime(), server + TimeSpan::FromSeconds(10));

    // The device's clock shows the next day at 00:30; the game's day changes at the server's midnight.
    w.clock.SetUtc(DateTime::FromParts(2026, 3, 11, 0, 30, 0));
    EXPECT_EQ(TimerUtility::BeginningOfDay(), DateTime::FromParts(2026, 3, 10));
    w.clock.SetUtc(DateTime::FromParts(2026, 3, 11, 1, 0, 0));
    EXPECT_EQ(TimerUtility::BeginningOfDay(), DateTime::FromParts(2026, 3, 11));
}

TEST(TimerUtility, EveryWorldStartsWithoutAnOffset) {
    {
        TestWorld w;
        TimerUtility::SetServerDateTime(w.clock.UtcNow() - TimeSpan::FromDays(3));
    }
    TestWorld w;
    EXPECT_EQ(TimerUtility::serverTimeUtcOffset, TimeSpan{});
    EXPECT_EQ(TimerUtility::CurrentTime(), w.clock.UtcNow());
}

TEST(DateTimeExtensions, StartOfDayAndStartOfWeek) {
    DateTime tuesday = DateTime::FromParts(2026, 3, 10, 17, 45, 12, 250);
    ASSERT_EQ(tuesday.DayOfWeek(), static_cast<int>(DayOfWeek::Tuesday));
    EXPECT_EQ(DateTimeExtensions::StartOfDay(tuesday), DateTime::FromParts(2026, 3, 10));
    struct Case {
        DayOfWeek first;
        DateTime start;
    };
    const Case cases[] = {
        {DayOfWeek::Monday, DateTime::FromParts(2026, 3, 9)},
        {DayOfWeek::Tuesday, DateTime::FromParts(2026, 3, 10)}, // on the day itself: its midnight
        {DayOfWeek::Wednesday, DateTime::FromParts(2026, 3, 4)},
        {DayOfWeek::Sunday, DateTime::FromParts(2026, 3, 8)},
        {DayOfWeek::Saturday, DateTime::FromParts(2026, 3, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeExtensions::StartOfWeek(tuesday, c.first), c.start) << static_cast<int>(c.first);
    // Across a year's end.
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(DateTime::FromParts(2026, 1, 1, 8), DayOfWeek::Monday),
              DateTime::FromParts(2025, 12, 29));
}

} // namespace
} // namespace sp::test
