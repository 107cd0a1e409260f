#pragma once

#include <cstdint>

#include "platform/base/Result.h"

namespace lh {

// The game's clock value: a count of 100-ns ticks since 0001-01-01 00:00 of the Gregorian
// calendar (extended backwards), in the player's local time. Profiles store it as is.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// The last tick of 9999-12-31, where the calendar ends.
inline constexpr std::int64_t kMaxClockTicks = 3'155'378'975'999'999'999;

struct CalendarTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;  // ticks within the second, 0..9'999'999

    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// A whole span of clock time split the way the game prints it ("2d 5h 17m").
struct ElapsedTime {
    std::int64_t days = 0;
    int hours = 0;    // 0..23
    int minutes = 0;  // 0..59
    int seconds = 0;  // 0..59

    friend bool operator==(const ElapsedTime&, const ElapsedTime&) = default;
};

// The ticks of a date and time; an error names the field outside its range.
Result<std::int64_t> TicksFromCalendar(const CalendarTime& time);

// Ticks outside year 1..9999 (a corrupted profile) are first clamped into it.
CalendarTime CalendarFromTicks(std::int64_t ticks);
std::int64_t ClampClockTicks(std::int64_t ticks);

// The time of day in hours, 0 <= hour < 24.
double HourOfDay(std::int64_t ticks);
// 1 for January 1st .. 366 for December 31st of a leap year.
int DayOfYear(std::int64_t ticks);
// Whole ticks, rounded to the nearest; the result stays within the calendar.
std::int64_t AddHours(std::int64_t ticks, double hours);
// 12:00:00 of the same day.
std::int64_t NoonOfDay(std::int64_t ticks);

// The device's local date and time, and today's noon of it: what a new profile starts with.
std::int64_t LocalNowTicks();
std::int64_t TodayAtNoonLocal();

// Negative spans count as zero.
ElapsedTime SplitElapsed(std::int64_t ticks);

}  // namespace lh
