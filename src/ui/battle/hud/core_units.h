#pragma once

#include "ui/panel.h"

struct CoreUnitRow {
    Q_GADGET
    ROW_FIELD(int, id)
    ROW_FIELD(QString, background)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, name)

    bool operator==(const CoreUnitRow&) const = default;
};

// The core units that the current player has on the map.
class CoreUnits : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(CoreUnitRow, rows)

public:
    static inline Handle<CoreUnits> instance;

    void OnCreate() override;
    void OnShow() override { GenerateCoreUnitsSlots(); }
    void OnHide() override { rows.Clear(); }

    Q_INVOKABLE void ManageCoreUnitsPanel();
    Q_INVOKABLE void CenterCameraOnCoreUnit(int p_unitID);
    // Also leaves the player's own list sorted, dearest first.
    void GenerateCoreUnitsSlots();
};
