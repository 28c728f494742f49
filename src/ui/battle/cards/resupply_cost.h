#pragma once

#include "ui/battle/cards/card_figure.h"
#include "ui/panel.h"

// What a resupply order would heal and cost, while the pointer rests on its button.
class ResupplyCostGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(CardFigure, lines)

public:
    // Orders are values of UnitOrder.
    Q_INVOKABLE bool IsResupply(int p_order) const;
    Q_INVOKABLE void Show(int p_order);
    Q_INVOKABLE void Close(int p_order);

private:
    int _order = -1;
};
