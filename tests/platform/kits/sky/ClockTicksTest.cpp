/*
 * Checks the conversion between calendar dates and a 64-bit tick count, and the arithmetic built
 * on it. Ticks start at 0 with the first moment of year 1, and ten million of them make a second.
 * Conversion from a date can fail and returns a result that must be tested before its value is
 * read, while conversion from ticks clamps instead. Most tests build their input from a date and
 * compare calendar fields again at the end, so they lean on the two conversions being right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/kits/sky/ClockTicks.h"

namespace lh {
namespace {

// A date and its tick count, used in both directions. Fields left out keep their defaults, so a
// year of 1 alone means midnight on its first of January.
struct DateCase {
    CalendarTime time;
    std::int64_t ticks;
};

// Expected counts come from an independent calendar implementation.
const DateCase kDates[] = {
    {{.year = 1}, 0},
    {{.year = 1, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59},
     315'359'990'000'000},
    {{.year = 4, .month = 2, .day = 29}, 997'056'000'000'000},
    {{.year = 1600, .month = 2, .day = 29, .hour = 6}, 504'646'200'000'000'000},
    {{.year = 1900, .month = 2, .day = 28, .hour = 23}, 599'317'020'000'000'000},
    {{.year = 1900, .month = 3, .day = 1}, 599'317'056'000'000'000},
    {{.year = 1970, .month = 1, .day = 1}, 621'355'968'000'000'000},
    {{.year = 2000, .month = 1, .day = 1}, 630'822'816'000'000'000},
    {{.year = 2000, .month = 2, .day = 29, .hour = 12}, 630'874'224'000'000'000},
    {{.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 30}, 638'396'622'000'000'000},
    {{.year = 2024,
      .month = 2,
      .day = 29,
      .hour = 23,
      .minute = 59,
      .second = 59,
      .fraction = 9'999'999},
     638'448'479'999'999'999},
    {{.year = 9999,
      .month = 12,
      .day = 31,
      .hour = 23,
      .minute = 59,
      .second = 59,
      .fraction = 9'999'999},
     kMaxClockTicks},
};

TEST(ClockTicks, DatesConvertBothWays) {
    for (const DateCase& date : kDates) {
        SCOPED_TRACE(date.ticks);
        const auto ticks = TicksFromCalendar(date.time);
        // The assertion ends the test on a failed conversion, so value() is never read from an
        // error.
        ASSERT_TRUE(ticks.ok()) << ticks.error().message;
        EXPECT_EQ(ticks.value(), date.ticks);
        EXPECT_EQ(CalendarFromTicks(date.ticks), date.time);
    }
}

TEST(ClockTicks, EveryDayOfTwoCenturiesRoundTrips) {
    // The last tick of each day, where an off-by-one in the day count would show first.
    std::int64_t ticks =
        TicksFromCalendar({.year = 1895, .month = 12, .day = 31}).value() + kTicksPerDay - 1;
    // Starting at the end of 1895, the 75,000 days reach into 2101. They pass 1900 and 2100, which
    // have no leap day, and 2000, which has one.
    CalendarTime previous = CalendarFromTicks(ticks);
    for (int i = 0; i < 75'000; ++i) {
        ticks += kTicksPerDay;
        const CalendarTime time = CalendarFromTicks(ticks);
        const auto back = TicksFromCalendar(time);
        ASSERT_TRUE(back.ok()) << back.error().message;
        ASSERT_EQ(back.value(), ticks);
        // A round trip alone would not notice a day number skipped or repeated the same way in
        // both directions, so each day must follow the one before or start a month.
        ASSERT_TRUE(time.day == previous.day + 1 || time.day == 1)
            << time.year << "-" << time.month;
        previous = time;
    }
}

// The whole message is compared, including the range allowed for that month: 1900 gets 28 days in
// February because it divides by 100 but not by 400.
TEST(ClockTicks, ImpossibleDatesAreRejectedByName) {
    struct Case {
        CalendarTime time;
        std::string message;
    };
    const Case cases[] = {
        {{.year = 2023, .month = 2, .day = 29}, "day 29 is outside 1..28 of 2023-02"},
        {{.year = 1900, .month = 2, .day = 29}, "day 29 is outside 1..28 of 1900-02"},
        {{.year = 2024, .month = 4, .day = 31}, "day 31 is outside 1..30 of 2024-04"},
        {{.year = 2024, .month = 13, .day = 1}, "month 13 is outside 1..12"},
        {{.year = 0, .month = 1, .day = 1}, "year 0 is outside 1..9999"},
        {{.year = 2024, .month = 1, .day = 1, .hour = 24}, "hour 24 is outside 0..23"},
        {{.year = 2024, .month = 1, .day = 1, .second = -1}, "second -1 is outside 0..59"},
    };
    for (const Case& c : cases) {
        const auto ticks = TicksFromCalendar(c.time);
        ASSERT_FALSE(ticks.ok()) << c.message;
        EXPECT_EQ(ticks.error().message, c.message);
    }
}

TEST(ClockTicks, ValuesBeyondTheCalendarAreClamped) {
    // Anything below 0 becomes the very first moment, which is also what a default CalendarTime
    // holds.
    EXPECT_EQ(CalendarFromTicks(-5), CalendarTime{});
    EXPECT_EQ(CalendarFromTicks(std::numeric_limits<std::int64_t>::max()).year, 9999);
    EXPECT_EQ(ClampClockTicks(kMaxClockTicks + 1), kMaxClockTicks);
}

TEST(ClockTicks, DayOfYearCountsLeapDays) {
    struct Case {
        CalendarTime date;
        // Counted from 1, whatever the hour. March 1 is 31 + 28 + 1 = 60 in a common year and 61
        // in a leap year.
        int day;
    };
    const Case cases[] = {
        {{.year = 2024, .month = 1, .day = 1, .hour = 23}, 1},
        {{.year = 2023, .month = 3, .day = 1}, 60},
        {{.year = 2024, .month = 3, .day = 1}, 61},
        {{.year = 1900, .month = 3, .day = 1}, 60},
        {{.year = 2000, .month = 3, .day = 1}, 61},
        {{.year = 2023, .month = 12, .day = 31}, 365},
        {{.year = 2024, .month = 12, .day = 31, .hour = 12}, 366},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfYear(TicksFromCalendar(c.date).value()), c.day)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

TEST(ClockTicks, HourOfDayIsFractional) {
    const auto ticks =
        TicksFromCalendar(
            {.year = 2024, .month = 5, .day = 5, .hour = 18, .minute = 45, .second = 36})
            .value();
    // 45 minutes are 0.75 of an hour and 36 seconds are 0.01, which gives 18.76.
    EXPECT_DOUBLE_EQ(HourOfDay(ticks), 18.76);
}

TEST(ClockTicks, AddingHoursCrossesDaysAndYears) {
    const std::int64_t lateOnNewYearsEve =
        TicksFromCalendar({.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 30}).value();
    struct Case {
        // May be negative, fractional or absurd. 24 * 60 + 1 hours are 60 days and one hour, which
        // leads past February 29 to 00:30 on March 1. A count of 1e12 hours would not fit in
        // 64-bit ticks, so it must stop at the end of the calendar, and NaN must leave the time as
        // it was.
        double hours;
        CalendarTime expected;
    };
    const Case cases[] = {
        {1, {.year = 2024, .month = 1, .day = 1, .hour = 0, .minute = 30}},
        {-24, {.year = 2023, .month = 12, .day = 30, .hour = 23, .minute = 30}},
        {0.25, {.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 45}},
        {24 * 60 + 1, {.year = 2024, .month = 3, .day = 1, .hour = 0, .minute = 30}},
        {1e12, CalendarFromTicks(kMaxClockTicks)},
        {-1e12, CalendarTime{}},
        {std::nan(""), CalendarFromTicks(lateOnNewYearsEve)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarFromTicks(AddHours(lateOnNewYearsEve, c.hours)), c.expected) << c.hours;
    }
}

TEST(ClockTicks, NoonIsTheMiddleOfTheSameDay) {
    const std::int64_t morning =
        TicksFromCalendar({.year = 2024, .month = 2, .day = 29, .hour = 7, .second = 3}).value();
    // The seconds of the morning must be dropped as well, not only the hour replaced.
    EXPECT_EQ(CalendarFromTicks(NoonOfDay(morning)),
              (CalendarTime{.year = 2024, .month = 2, .day = 29, .hour = 12}));

    const std::int64_t now = LocalNowTicks();
    const std::int64_t noon = TodayAtNoonLocal();
    EXPECT_DOUBLE_EQ(HourOfDay(noon), 12.0);
    // Noon is at most 12 hours from any moment of its day. The extra minute covers midnight
    // passing between the two clock readings, which would make noon that of the next day.
    EXPECT_LE(std::abs(noon - now), 12 * kTicksPerHour + kTicksPerMinute);
}

TEST(ClockTicks, ElapsedTimeSplitsIntoDaysHoursMinutes) {
    // The 42 ticks are far less than a second and must vanish from the result without rounding it
    // up.
    const std::int64_t span =
        2 * kTicksPerDay + 5 * kTicksPerHour + 17 * kTicksPerMinute + 3 * kTicksPerSecond + 42;
    EXPECT_EQ(SplitElapsed(span),
              (ElapsedTime{.days = 2, .hours = 5, .minutes = 17, .seconds = 3}));
    // A negative span counts as no time at all.
    EXPECT_EQ(SplitElapsed(-kTicksPerHour), ElapsedTime{});
}

}  // namespace
}  // namespace lh
