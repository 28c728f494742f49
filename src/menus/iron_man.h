#pragma once

#include "ui/panel.h"

struct RequirementRow {
    Q_GADGET
    ROW_FIELD(QString, text)
    ROW_FIELD(bool, isMet)

    bool operator==(const RequirementRow&) const = default;
};

// What the iron-man badge says of the game that is being set up.
class IronmanTooltip : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, isIronMan)
    PANEL_ROWS(RequirementRow, requirements)

public:
    static inline Handle<IronmanTooltip> instance;

    void OnCreate() override { instance = this; }
    void RefreshValidations();
};
