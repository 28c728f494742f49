#pragma once

#include "battlefield/battle_state.h"
#include "ui/panel.h"

struct DeploySlot {
    Q_GADGET
    ROW_FIELD(int, id)
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, background)
    // Empty at the first level.
    ROW_FIELD(QString, insignia)
    // 0 once it is ready.
    ROW_FIELD(int, turnsLeft)
    ROW_FIELD(QStringList, options)
    ROW_FIELD(QStringList, abilities)
    ROW_FIELD(bool, isCore)
    ROW_FIELD(bool, isSelected)
    ROW_FIELD(bool, canTransfer)
    ROW_FIELD(bool, canUpgrade)

    bool operator==(const DeploySlot&) const = default;
};

// The current player's units that are off the map. A unit is named by its ID.
class ReservePanelGO : public Panel, public DeploymentState {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(DeploySlot, units)

public:
    static inline Handle<ReservePanelGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    Q_INVOKABLE void ManageReserveMenu();
    // After a purchase: opens the panel if there is something to deploy.
    void OfferNewUnits();

    Q_INVOKABLE void GetUnit(int p_id);
    Q_INVOKABLE void ManageTransferPanel(int p_id);
    Q_INVOKABLE void DisbandUnit(int p_id);
    Q_INVOKABLE void UpgradeUnit(int p_id);

private:
    void GenerateButtonsList();
    void SelectNextUnitToDeploy();

    // The unit that the list shows as chosen; the board may drop the choice at any time.
    const Unit* _shownChoice = nullptr;
};
