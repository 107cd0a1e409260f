/*
 * Converts between calendar fields and ticks, a 64-bit count of ten-millionths of a second from
 * midnight on 0001-01-01. DaysFromCivil and CivilFromDays are inverses that handle the date, while
 * the time of day is division and remainder. TicksFromCalendar answers a field out of range with
 * an error; the functions that take ticks clamp them instead. The count carries no time zone:
 * LocalNowTicks reads the local wall clock and stores its fields as they stand.
 */
#include "platform/kits/sky/ClockTicks.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace lh {

namespace {

bool IsLeapYear(int year) {
    // A century is a leap year only when 400 divides it: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be known to lie in 1..12.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 by the era arithmetic of the proleptic Gregorian calendar: years
// are counted from March so that the leap day falls at the end of the counted year.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;  // y >= 0 for years 1..9999
    const int yearOfEra = y - era * 400;
    const int monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The fraction yields the days before each month counted from March: 0 for March, 31 for
    // April, 61 for May. January and February come last, so the leap day shifts no other month.
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t kMarchFirstOfYearZero = 306;  // 0000-03-01 is day -306
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - kMarchFirstOfYearZero;
}

struct CivilDate {
    int year, month, day;
};

CivilDate CivilFromDays(std::int64_t days) {
    // Moves the origin back to 0000-03-01, undoing the last step of DaysFromCivil. Day 0 becomes
    // 306, which comes out as January 1 of year 1.
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const int dayOfEra = static_cast<int>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day ending
    // the fourth year: 1460 - 1 = 1459 gives year 3, where a bare division would give 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February belong to the counted year that began the March before, so their
    // calendar year is one higher.
    const int year = static_cast<int>(era * 400) + yearOfEra + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

}  // namespace

Result<std::int64_t> TicksFromCalendar(const CalendarTime& t) {
    struct Check {
        const char* name;
        int value, low, high;
    };
    const Check checks[] = {{"year", t.year, 1, 9999},   {"month", t.month, 1, 12},
                            {"hour", t.hour, 0, 23},     {"minute", t.minute, 0, 59},
                            {"second", t.second, 0, 59}, {"fraction", t.fraction, 0, 9'999'999}};
    for (const Check& check : checks) {
        if (check.value < check.low || check.value > check.high) {
            return Error{fmt::format("{} {} is outside {}..{}", check.name, check.value, check.low,
                                     check.high)};
        }
    }
    // Only safe to ask after the loop has checked the month, which DaysInMonth uses as an index.
    const int monthDays = DaysInMonth(t.year, t.month);
    if (t.day < 1 || t.day > monthDays) {
        return Error{fmt::format("day {} is outside 1..{} of {:04}-{:02}", t.day, monthDays, t.year,
                                 t.month)};
    }
    return DaysFromCivil(t.year, t.month, t.day) * kTicksPerDay + t.hour * kTicksPerHour +
           t.minute * kTicksPerMinute + t.second * kTicksPerSecond + t.fraction;
}

std::int64_t ClampClockTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, kMaxClockTicks);
}

CalendarTime CalendarFromTicks(std::int64_t ticks) {
    ticks = ClampClockTicks(ticks);
    const CivilDate date = CivilFromDays(ticks / kTicksPerDay);
    const std::int64_t inDay = ticks % kTicksPerDay;
    return {.year = date.year,
            .month = date.month,
            .day = date.day,
            .hour = static_cast<int>(inDay / kTicksPerHour),
            .minute = static_cast<int>(inDay / kTicksPerMinute % 60),
            .second = static_cast<int>(inDay / kTicksPerSecond % 60),
            .fraction = static_cast<int>(inDay % kTicksPerSecond)};
}

double HourOfDay(std::int64_t ticks) {
    return static_cast<double>(ClampClockTicks(ticks) % kTicksPerDay) /
           static_cast<double>(kTicksPerHour);
}

int DayOfYear(std::int64_t ticks) {
    const std::int64_t days = ClampClockTicks(ticks) / kTicksPerDay;
    // Subtracts January 1 of the same year and adds one, so that day itself is 1, not 0.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

std::int64_t AddHours(std::int64_t ticks, double hours) {
    ticks = ClampClockTicks(ticks);
    // NaN would pass through std::clamp, and converting it to an integer is undefined. Infinite
    // hours leave the time unchanged too.
    if (!std::isfinite(hours)) return ticks;
    // Clamped to the calendar's span first, the sum cannot overflow.
    const double limit = static_cast<double>(kMaxClockTicks);
    const double added =
        std::clamp(std::round(hours * static_cast<double>(kTicksPerHour)), -limit, limit);
    return ClampClockTicks(ticks + static_cast<std::int64_t>(added));
}

std::int64_t NoonOfDay(std::int64_t ticks) {
    ticks = ClampClockTicks(ticks);
    // Drops the time of day, then adds twelve hours, so every moment of a day gives the same
    // result.
    return ticks - ticks % kTicksPerDay + 12 * kTicksPerHour;
}

std::int64_t LocalNowTicks() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The standard lets to_time_t round or truncate, so this remainder could be negative; it is
    // clamped into one second below.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto fraction =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            sinceSecond)
            .count();
    const CalendarTime time{
        .year = local.tm_year + 1900,
        .month = local.tm_mon + 1,
        .day = local.tm_mday,
        .hour = local.tm_hour,
        .minute = local.tm_min,
        .second = std::min(local.tm_sec, 59),  // a leap second
        .fraction = static_cast<int>(std::clamp<std::int64_t>(fraction, 0, kTicksPerSecond - 1))};
    const auto ticks = TicksFromCalendar(time);
    // Fields the calendar check rejects give 0, the start of the calendar, instead of an error.
    return ticks ? ticks.value() : 0;
}

std::int64_t TodayAtNoonLocal() {
    return NoonOfDay(LocalNowTicks());
}

ElapsedTime SplitElapsed(std::int64_t ticks) {
    // A negative span counts as none. Days are left unbounded while the smaller units wrap: 90061
    // seconds split into 1 day, 1 hour, 1 minute and 1 second.
    ticks = std::max<std::int64_t>(ticks, 0);
    return {.days = ticks / kTicksPerDay,
            .hours = static_cast<int>(ticks / kTicksPerHour % 24),
            .minutes = static_cast<int>(ticks / kTicksPerMinute % 60),
            .seconds = static_cast<int>(ticks / kTicksPerSecond % 60)};
}

}  // namespace lh
