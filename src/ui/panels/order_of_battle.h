/*
 * Gives QML a list of unit rows with filter, search and sort switches, and takes back commands
 * that name a unit by its number. The invokable methods are the entry points from the interface;
 * those that take a Unit or a shared pointer work on a unit that has already been found.
 */
#pragma once

#include "ui/panel.h"

class Player;
class Unit;
class UnitGO;

// Holds copies of display values and no pointer to the unit, so a row stays readable after its
// unit is gone; id is the way back to the unit.
struct OOBSlot {
    Q_GADGET
    ROW_FIELD(int, id)
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, background)
    ROW_FIELD(QString, experience)
    ROW_FIELD(QString, rank)
    ROW_FIELD(QString, health)
    ROW_FIELD(float, strength)
    ROW_FIELD(QString, hero)
    ROW_FIELD(bool, isCore)
    ROW_FIELD(bool, autoSupplies)
    ROW_FIELD(bool, canRedeploy)
    ROW_FIELD(bool, canTransfer)

    bool operator==(const OOBSlot&) const = default;
};

// The current player's units on the map. A unit is named by its ID.
class OrderOfBattleGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(OOBSlot, units)
    // "All", then the classes.
    PANEL_PROPERTY(QStringList, filterNames)
    PANEL_PROPERTY(int, filter)
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(bool, sortsByHealth)
    PANEL_PROPERTY(bool, sortsByUpkeep)
    PANEL_PROPERTY(bool, showsOnlyCore)
    PANEL_PROPERTY(bool, offersUpkeepSort)
    PANEL_PROPERTY(bool, offersCoreFilter)
    PANEL_PROPERTY(bool, autoSuppliesForAll)
    PANEL_PROPERTY(int, selectedRow)

public:
    static inline Handle<OrderOfBattleGO> instance;

    void OnCreate() override;
    void OnShow() override;
    // However it closes, the choice of a receiver that it asked for goes with it.
    void OnHide() override;

    bool PassesFilter(const Unit& p_unit) const;
    void DisbandUnit(Unit& p_unit);
    void RedeployUnit(Unit& p_unit);
    // Takes the shared pointer, as GiveUnit does, because the unit changes owner and must stay
    // alive in between.
    void TransferUnit(const std::shared_ptr<Unit>& p_unit, Player& p_receiver);

    Q_INVOKABLE void ManageOOB();
    Q_INVOKABLE void CloseOOB() { SetShown(false); }
    Q_INVOKABLE void SetFilter(int p_filter);
    Q_INVOKABLE void SetSearch(const QString& p_text);
    Q_INVOKABLE void ToggleSortByHealth() { Flip(sortsByHealth); }
    Q_INVOKABLE void ToggleSortByUpkeep() { Flip(sortsByUpkeep); }
    Q_INVOKABLE void ToggleOnlyCore() { Flip(showsOnlyCore); }
    Q_INVOKABLE void ManageAutoSuppliesForAll_Toggle();

    Q_INVOKABLE void SelectUnit(int p_id);
    Q_INVOKABLE void ManageAutoSupplies(int p_id);
    Q_INVOKABLE void Disband(int p_id);
    Q_INVOKABLE void Redeploy(int p_id);
    Q_INVOKABLE void ManageTransferPanel(int p_id);

private:
    // Takes the switch itself by reference, so the three toggles share one routine.
    void Flip(Observed<bool>& o_switch);
    void GenerateAllSlots();
    void SortUnits() const;
    // The vector shares ownership, so a unit in it stays alive even if it leaves the player's list
    // during a loop.
    std::vector<std::shared_ptr<Unit>> SortedUnits() const;
    void ShowUnits();
    void ShowSelectedUnitInOOB();
};
