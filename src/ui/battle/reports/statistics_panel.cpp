/*
 * Sorts a table of sides by the column that a key names, and colours figures by their sign. The
 * sort direction is shared by all statistics panels and flips after every ShowSorted, so a call
 * made for one table affects the next sort in another.
 */
#include "ui/battle/reports/statistics_panel.h"

namespace {
using Row = StatisticsRow;

// Text is compared by the user's locale, numbers by value; the type of kField picks the branch at
// compile time.
template <auto kField> bool IsLess(const Row& p_a, const Row& p_b)
{
    if constexpr (std::is_same_v<decltype(kField), QString Row::*>)
        return (p_a.*kField).localeAwareCompare(p_b.*kField) < 0;
    else
        return p_a.*kField < p_b.*kField;
}

struct SortColumn {
    const char* key;
    bool (*isLess)(const Row&, const Row&);
};

constexpr SortColumn kColumns[] = {
    {"Country", IsLess<&Row::country>},
    {"Country name", IsLess<&Row::countryName>},
    {"Units destroyed", IsLess<&Row::unitsDestroyed>},
    {"Units lost", IsLess<&Row::unitsLost>},
    {"Units built", IsLess<&Row::unitsBuilt>},
    {"Units ratio", IsLess<&Row::ratio>},
    {"Money spent", IsLess<&Row::moneySpent>},
    {"Money earned", IsLess<&Row::moneyEarned>},
};
} // namespace

QString FigureTone::BySign(int p_figure, QLatin1StringView p_positive, QLatin1StringView p_zero,
                           QLatin1StringView p_negative)
{
    return p_figure > 0 ? p_positive : p_figure == 0 ? p_zero : p_negative;
}

void StatisticsRow::ToneUnitCounts()
{
    using namespace FigureTone;
    tones["unitsDestroyed"] = BySign(unitsDestroyed, kGreen);
    tones["unitsLost"] = BySign(unitsLost, kRed);
    tones["unitsBuilt"] = BySign(unitsBuilt, kYellow);
}

void StatisticsPanel::ShowSorted(std::vector<StatisticsRow> p_rows, const QString& p_key)
{
    const auto column =
        std::ranges::find(kColumns, p_key, [](const SortColumn& p_column) { return QString(p_column.key); });
    const bool isKnown = column != std::end(kColumns);
    if (isKnown) {
        std::ranges::stable_sort(p_rows, [&](const Row& p_a, const Row& p_b) {
            // Descending order swaps the arguments instead of negating the result, which would
            // call equal rows less than each other and break the sort.
            return _ascending ? column->isLess(p_a, p_b) : column->isLess(p_b, p_a);
        });
    }
    rows = std::move(p_rows);
    sortKey = isKnown ? p_key : QString();
    // Recorded before the flip, so it tells the direction just used.
    isSortedAscending = _ascending;
    _ascending = !_ascending;
}
