/*
 * Checks that spans and dates survive the way to text and back, that arithmetic stops at the ends
 * of the range, and how the clock turns UTC into local time. The clock is shared by the whole
 * process, so the tests that change it put the system clock back.
 */
#include "Engine/Time/DateTime.h"

#include <gtest/gtest.h>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Format/Culture.h"
#include "Engine/Time/Clock.h"

namespace Engine {
namespace {

TEST(TimeSpanTest, TextComesBackExactly) {
    // The last two are the ends of a signed 64-bit count of 100 ns ticks. The negative end is one
    // tick longer than the positive one, so it cannot be read as a positive span and then negated.
    for (const char* text :
         {"00:00:00", "1.02:03:04", "-00:00:00.0000001", "10675199.02:48:05.4775807", "-10675199.02:48:05.4775808"}) {
        EXPECT_EQ(TimeSpan::Parse(text).value().ToString(), text);
    }
    // A lone number means days, and two parts mean hours and minutes, so 1:30 is 90 minutes.
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan::Parse("1:30"), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::Parse("00:00:01.5"), TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(TimeSpan(1, 2, 3).ToString("h'h 'mm\\:ss"), "1h 02:03");
    // Among these are an hour of 24, a minute of 60, more days than the range holds, and an eighth
    // decimal, finer than a tick.
    for (const char* bad : {"", "1.5", "24:00:00", "00:60", "00:00:", "99999999", "1:00 pm", "00:00:01.12345678"}) {
        EXPECT_FALSE(TimeSpan::Parse(bad)) << bad;
    }
}

TEST(TimeSpanTest, ArithmeticStopsAtTheEnds) {
    EXPECT_EQ(TimeSpan::MAX + TimeSpan::FromDays(1), TimeSpan::MAX);
    EXPECT_EQ(TimeSpan::FromSeconds(-INFINITY), TimeSpan::MIN);
    EXPECT_EQ(TimeSpan::FromHours(1) * -2.5, TimeSpan::FromMinutes(-150));
    EXPECT_EQ(DateTime::MIN.AddDays(-1), DateTime::MIN);
    // The longest span reaches some 29,000 years past 1970, so the sum stops at the last tick of
    // the year 9999 and stays UTC.
    EXPECT_EQ((DateTime::UNIX_EPOCH + TimeSpan::MAX).ToIsoString(), "9999-12-31T23:59:59.9999999Z");
}

TEST(DateTimeTest, KnowsTheCalendar) {
    const DateTime leapDay(2024, 2, 29, 13, 5, 9, DateTimeKind::Utc);
    EXPECT_EQ(leapDay.GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.ToUnixSeconds(), 1709211909);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1709211909000), leapDay);
    // 2025 has no 29 February, so the day is drawn back to the 28th. The constructor below refuses
    // such a day instead.
    EXPECT_EQ(leapDay.AddYears(1).Date(), DateTime(2025, 2, 28));
    EXPECT_EQ(leapDay.AddMonths(-2).ToString("s"), "2023-12-29T13:05:09");
    EXPECT_EQ(leapDay.ToString("g", Culture::English()), "2/29/2024 1:05 PM");
    EXPECT_EQ(leapDay.AddDays(1).ToString("ddd, d. MMM yy", Culture::German()), "Fre, 1. Mär 24");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTimeTest, IsoTextKeepsTheMomentAndTheKind) {
    const ScopeExit restore([] { Clock::UseSystem(); });
    Clock::SetUtcOffset(TimeSpan(-3, -30, 0));
    // No suffix, Z and an offset are three kinds of time. The offset equals the clock's own,
    // -03:30, so it is written back the same.
    for (const char* text : {"0001-01-01T00:00:00", "2025-03-09T14:05:00.25Z", "2025-03-09T14:05:10-03:30",
                             "2025-03-09T14:05:00.0000001Z", "2025-03-09T14:05:00.1234567"}) {
        const DateTime time = DateTime::Parse(text).value();
        EXPECT_EQ(time.ToIsoString(), text);
        EXPECT_EQ(time.ToIsoString(), time.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK", Culture::Invariant()));
    }
    // 02:00 at +02 is midnight UTC, which is 20:30 of the day before at -03:30.
    EXPECT_EQ(DateTime::Parse("2025-03-09 02:00+02").value().ToIsoString(), "2025-03-08T20:30:00-03:30");
    for (const char* bad : {"", "2025-02-30", "2025-13-01", "0000-01-01", "2025-01-01T25:00", "2025-01-01Zx"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(ClockTest, FramesMoveOnlyAVirtualClockAndSkipsMoveEither) {
    const TimeSpan day = TimeSpan::FromDays(1);
    Clock::UseVirtual(DateTime(2030, 1, 1, 23));
    Clock::Advance(day);
    Clock::Skip(day);
    Clock::SetUtcOffset(TimeSpan::FromHours(2));
    // Both the advance and the skip count here: 1 January 23:00 plus two days. With the offset of
    // two hours it is already 01:00 on the 4th in local time.
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 3, 23));
    EXPECT_EQ(Clock::Today(), DateTime(2030, 1, 4));
    EXPECT_EQ(Clock::ToUtc(Clock::Now()), Clock::UtcNow());

    Clock::UseSystem();
    const DateTime before = Clock::UtcNow();
    Clock::Advance(day * 10);
    Clock::Skip(day);
    // One day and not eleven: the system clock ignores Advance but follows Skip. The tolerance
    // leaves room for the time that really passes between the two readings.
    EXPECT_NEAR((Clock::UtcNow() - before).TotalDays(), 1, 0.1);
    Clock::UseSystem();
}

}  // namespace
}  // namespace Engine
