/*
 * Converts between calendar dates, a packed 64-bit form and a count of ticks. Whole days pass
 * through QDate's Julian day number, shifted so that 1 January of year 1 is day 0; the time of day
 * is what remains after dividing the ticks by a day.
 */
#include "engine/date_time.h"

#include <algorithm>

namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerDay = kTicksPerMillisecond * 1000 * 60 * 60 * 24;
constexpr int64_t kJulianDayOfYearOne = 1'721'426;
constexpr int64_t kDaysInCalendar = 3'652'059;
constexpr int kLastYear = 9999;
constexpr int kKindShift = 62;

int64_t TicksAtMidnight(QDate p_date)
{
    return (p_date.toJulianDay() - kJulianDayOfYearOne) * kTicksPerDay;
}

} // namespace

// A day that does not exist throws.
DateTime::DateTime(int p_year, int p_month, int p_day)
    : DateTime(FromDate(p_year, p_month, p_day).value()) // NOLINT(bugprone-unchecked-optional-access)
{}

std::optional<DateTime> DateTime::FromDate(int p_year, int p_month, int p_day)
{
    if (p_year < 1 || p_year > kLastYear || !QDate::isValid(p_year, p_month, p_day))
        return std::nullopt;
    return DateTime(TicksAtMidnight(QDate(p_year, p_month, p_day)), Kind::Unspecified);
}

std::optional<DateTime> DateTime::FromBinary(uint64_t p_bits)
{
    // With the top two bits masked off the count cannot be negative, so only its upper end is
    // checked.
    const auto ticks = int64_t(p_bits & ((uint64_t(1) << kKindShift) - 1));
    if (ticks >= kDaysInCalendar * kTicksPerDay)
        return std::nullopt;
    // Two bits can also hold 3, which is no Kind: it is read as Local, and ToBinary then writes 2.
    return DateTime(ticks, std::min(Kind(p_bits >> kKindShift), Kind::Local));
}

DateTime DateTime::Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {TicksAtMidnight(now.date()) + now.time().msecsSinceStartOfDay() * kTicksPerMillisecond, Kind::Local};
}

uint64_t DateTime::ToBinary() const
{
    return uint64_t(_ticks) | uint64_t(_kind) << kKindShift;
}

QDate DateTime::ToQDate() const
{
    return QDate::fromJulianDay(kJulianDayOfYearOne + _ticks / kTicksPerDay);
}

QDateTime DateTime::ToQDateTime() const
{
    // Ticks short of a whole millisecond are dropped.
    return {ToQDate(), QTime::fromMSecsSinceStartOfDay(int(_ticks % kTicksPerDay / kTicksPerMillisecond))};
}

DateTime DateTime::AddDays(int64_t p_days) const
{
    // Only the day is clamped. The time of day is carried over, even at the ends of the calendar.
    const int64_t day = std::clamp<int64_t>(_ticks / kTicksPerDay + p_days, 0, kDaysInCalendar - 1);
    return {day * kTicksPerDay + _ticks % kTicksPerDay, _kind};
}

DateTime DateTime::AddMonths(int p_months) const
{
    const QDate date = ToQDate();
    // QDate shortens the day to fit the month: 31 January plus one month is 28 February in a
    // common year, so 28 days are added.
    return AddDays(date.daysTo(date.addMonths(p_months)));
}

double DateTime::DaysSince(DateTime p_earlier) const
{
    return double(_ticks - p_earlier._ticks) / kTicksPerDay;
}
