#pragma once

#include "ui/panel.h"

struct OrderRow {
    Q_GADGET
    ROW_FIELD(int, order)
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, icon)
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(bool, isAllowed)

    bool operator==(const OrderRow&) const = default;
};

// The buttons of the selected unit.
class ActionBar : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, hasUnit)
    // Every unit has these, always in the same places.
    PANEL_ROWS(OrderRow, common)
    // These come and go with the kind of unit and with its hex.
    PANEL_ROWS(OrderRow, special)

public:
    ActionBar() : Panel(true) {}

    void OnLateFrame() override;

    Q_INVOKABLE void Give(int p_order);
    Q_INVOKABLE void ShowHistory();
};
