#pragma once

#include "ui/row_model.h"

// A number on a card, with the icon and the text that say what it counts.
struct CardFigure {
    Q_GADGET
    ROW_FIELD(QString, iconName)
    ROW_FIELD(QString, nameKey)
    ROW_FIELD(QString, text)
    ROW_FIELD(bool, isLow)

    bool operator==(const CardFigure&) const = default;
};
