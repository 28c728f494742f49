#pragma once

#include "ui/row_model.h"

class Unit;

struct UnitFigure {
    Q_GADGET
    ROW_FIELD(QString, iconName)
    ROW_FIELD(QString, nameKey)
    ROW_FIELD(int, value)
    ROW_FIELD(bool, isLowerBetter)
    // Another unit's figure, and whether that is better (1) or worse (-1).
    ROW_FIELD(QString, compared)
    ROW_FIELD(int, verdict)

    bool operator==(const UnitFigure&) const = default;
};

// The ten figures of a unit's fighting worth.
std::vector<UnitFigure> FiguresOfKind(const Unit& p_unit);
// Worked out on a copy, since asking for it prices the unit afresh.
UnitFigure UpkeepFigure(Unit p_unit);
