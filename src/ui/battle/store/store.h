/*
 * Publishes the store's state to QML as properties and rows, and keeps the units behind them in
 * private fields. QML calls back with row numbers or option names, which are checked against the
 * current rows or offers before a unit is changed. One panel serves both buying and upgrading, and
 * upgradeMode decides which of the two Buy performs.
 */
#pragma once

#include "ui/battle/store/basket.h"
#include "ui/panel.h"
#include "ui/panels/unit_figures.h"

struct PurchaseOption;

// A snapshot that SlotOf takes of one unit. It does not follow later changes to the unit, so the
// row has to be set again after each toggle.
struct UnitStoreSlot {
    Q_GADGET
    Q_CLASSINFO("QML.Element", "anonymous")
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, background)
    ROW_FIELD(int, price)
    ROW_FIELD(bool, isPaidInHQPoints)
    // Empty without the manpower rule, and without a limit.
    ROW_FIELD(QString, manpower)
    ROW_FIELD(QString, limit)
    ROW_FIELD(bool, isLimitReached)
    ROW_FIELD(bool, isTooExpensive)
    ROW_FIELD(bool, isCore)
    ROW_FIELD(QStringList, options)
    ROW_FIELD(QStringList, abilities)
    ROW_FIELD(QString, deploymentRuleKey)

    bool operator==(const UnitStoreSlot&) const = default;
};

// Its name is what SetOptionUnit expects back, and isOn is the unit's flag at the time
// ShowSelection ran.
struct OptionButton {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, tooltipKey)
    ROW_FIELD(bool, isOn)

    bool operator==(const OptionButton&) const = default;
};

// Where the current player buys units, or picks what one of its units is to become.
class StoreGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, upgradeMode)
    PANEL_PROPERTY(QString, funds)
    // Empty without the policies rule.
    PANEL_PROPERTY(QString, highCommandPoints)
    PANEL_PROPERTY(QStringList, countryNames)
    PANEL_PROPERTY(QStringList, countryFlags)
    PANEL_PROPERTY(int, country)
    PANEL_PROPERTY(QStringList, filterNames)
    PANEL_PROPERTY(QStringList, filterPictures)
    PANEL_PROPERTY(int, filter)
    PANEL_ROWS(UnitStoreSlot, catalogue)
    // -1 for none.
    PANEL_PROPERTY(int, selectedRow)
    PANEL_PROPERTY(UnitStoreSlot, selected)
    PANEL_PROPERTY(UnitStoreSlot, upgradeFrom)
    PANEL_PROPERTY(QString, usedFrom)
    PANEL_ROWS(UnitFigure, figures)
    PANEL_ROWS(OptionButton, options)
    PANEL_PROPERTY(bool, offersCoreToggle)
    PANEL_ROWS(UnitStoreSlot, basket)
    PANEL_PROPERTY(QString, total)
    PANEL_PROPERTY(bool, isTotalTooHigh)
    PANEL_PROPERTY(bool, isRefund)
    PANEL_PROPERTY(QString, buyTextKey)

public:
    static inline Handle<StoreGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnLateFrame() override;

    void OpenPanelInPurchaseMode();
    // For the scenario editor: the first unit chosen goes to p_take, and is not bought.
    void OpenPanelInEventMode(std::function<void(std::shared_ptr<Unit>)> p_take);
    void OpenPanelInUpgradeMode(Unit& p_unit);
    Q_INVOKABLE void CloseStorePanel();

    // Takes an index into countryNames. Like SelectFilter, it rebuilds the rows and so clears the
    // selection.
    Q_INVOKABLE void SelectCountryFilter(int p_country);
    Q_INVOKABLE void SelectFilter(int p_filter);
    Q_INVOKABLE void SelectUnit(int p_row);
    // Compares that unit with the chosen one while the pointer rests on it.
    Q_INVOKABLE void HoverUnit(int p_row, bool p_isResting);
    Q_INVOKABLE void SetOptionUnit(const QString& p_option);
    Q_INVOKABLE void SetCoreUnit();

    Q_INVOKABLE void AddToBasket(int p_row);
    // Takes a line of the basket, not a row of the catalogue.
    Q_INVOKABLE void DuplicateBasketUnit(int p_line);
    Q_INVOKABLE void RemoveUnitFromBasket(int p_line);
    // Buys the basket, or makes the upgrade.
    Q_INVOKABLE void Buy() { upgradeMode ? Upgrade_Button() : BuyAll(); }

private:
    // The options are listed once, before any is fitted, so the buttons stay put while the player
    // toggles them.
    struct Offer {
        std::shared_ptr<Unit> unit;
        std::vector<const PurchaseOption*> options;
    };

    bool IsOpenForOrders() const;
    // Null when no row is selected. The pointer leads into _offers, so it must not be kept across
    // PopulateAllUnitSlots, which clears that vector.
    Offer* Selected() { return catalogue.Has(selectedRow) ? &_offers[selectedRow] : nullptr; }
    UnitStoreSlot SlotOf(const Unit& p_unit) const;
    void PopulateAllUnitSlots();
    void ShowSelection();
    void ShowFigures();
    void ShowPrice();
    void OnBasketGrew();
    void BuyAll();
    void Upgrade_Button();

    UnitList _allUnits;
    // Runs parallel to countryNames and countryFlags, and country is an index into all three.
    std::vector<QString> _availableCountries;
    std::vector<Offer> _offers;
    Basket _basket;
    int _hoveredRow = -1;
    // Set only for upgrade mode, and null otherwise. It also keeps the unit alive while the panel
    // is open.
    std::shared_ptr<Unit> _unitToUpgrade;
    // Empty except in event mode.
    std::function<void(std::shared_ptr<Unit>)> _takeForEvent;
};
