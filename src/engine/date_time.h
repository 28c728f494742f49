#pragma once

#include <QDate>
#include <compare>
#include <cstdint>
#include <optional>

// A moment from year 1 to year 9999, in ticks of 100 ns, as game files store it. It has no time zone.
class DateTime {
public:
    enum class Kind : uint8_t { Unspecified, Utc, Local };

    // Midnight of 1 January of year 1.
    DateTime() = default;
    // The date must exist: use FromDate for one that comes from outside.
    DateTime(int p_year, int p_month, int p_day);

    static std::optional<DateTime> FromDate(int p_year, int p_month, int p_day);
    // Ticks, with the kind in the two top bits.
    static std::optional<DateTime> FromBinary(uint64_t p_bits);
    static DateTime Now();

    uint64_t ToBinary() const;
    int64_t Ticks() const { return _ticks; }
    QDate ToQDate() const;
    QDateTime ToQDateTime() const;
    int Year() const { return ToQDate().year(); }
    int Month() const { return ToQDate().month(); }
    int Day() const { return ToQDate().day(); }

    // These stop at the ends of the calendar.
    DateTime AddDays(int64_t p_days) const;
    DateTime AddMonths(int p_months) const;
    DateTime AddYears(int p_years) const { return AddMonths(12 * p_years); }

    double DaysSince(DateTime p_earlier) const;

    bool operator==(const DateTime& p_other) const { return _ticks == p_other._ticks; }
    auto operator<=>(const DateTime& p_other) const { return _ticks <=> p_other._ticks; }

private:
    DateTime(int64_t p_ticks, Kind p_kind) : _ticks(p_ticks), _kind(p_kind) {}

    int64_t _ticks = 0;
    Kind _kind = Kind::Unspecified;
};
