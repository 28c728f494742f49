#pragma once

#include "ui/panel.h"

#include <QVariantMap>

// The theme's names for the colours that figures take.
namespace FigureTone {
inline constexpr QLatin1StringView kPlain{"text"};
inline constexpr QLatin1StringView kGreen{"good"};
inline constexpr QLatin1StringView kRed{"bad"};
inline constexpr QLatin1StringView kYellow{"brightBrass"};
inline constexpr QLatin1StringView kGrey{"faintText"};

QString BySign(int p_figure, QLatin1StringView p_positive, QLatin1StringView p_zero = kPlain,
               QLatin1StringView p_negative = kPlain);
} // namespace FigureTone

// One side's figures, for a turn or for the whole game.
struct StatisticsRow {
    Q_GADGET
    ROW_FIELD(QString, countryName)
    ROW_FIELD(QString, flag)
    ROW_FIELD(int, unitsDestroyed)
    ROW_FIELD(int, unitsLost)
    ROW_FIELD(int, unitsBuilt)
    ROW_FIELD(QString, ratioText)
    ROW_FIELD(QString, moneySpentText)
    ROW_FIELD(int, moneyEarned)
    // From the name of a field to its tone.
    ROW_FIELD(QVariantMap, tones)

    QString country;
    float ratio = 0;
    int moneySpent = 0;

    // Both tables colour the three counts of units alike.
    void ToneUnitCounts();

    bool operator==(const StatisticsRow&) const = default;
};

// A table of the sides, sorted by a click on a column's head.
class StatisticsPanel : public Panel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    PANEL_ROWS(StatisticsRow, rows)
    // Empty while the rows stand in no column's order.
    PANEL_PROPERTY(QString, sortKey)
    PANEL_PROPERTY(bool, isSortedAscending)

protected:
    explicit StatisticsPanel(bool p_isShown = false) : Panel(p_isShown) { _ascending = false; }

    // A key that names no column leaves the order alone. Either way the next sort runs in the other direction.
    void ShowSorted(std::vector<StatisticsRow> p_rows, const QString& p_key);

private:
    static inline bool _ascending = false;
};
