/*
 * Runs the store panel from opening to purchase. Purchase, event and upgrade mode share one path:
 * SetShown leads to OnShow, which takes the mode from _unitToUpgrade and has PopulateAllUnitSlots
 * build the rows. The player's choices change units held in _offers or _basket, and the rows are
 * then refreshed from them. catalogue and _offers are filled in step, so one row number serves
 * both. OnHide drops the mode, the event callback and the basket, so whatever needs them has to
 * run before the panel closes.
 */
#include "ui/battle/store/store.h"

#include "battlefield/board_events.h"
#include "content/databases.h"
#include "engine/input.h"
#include "model/display_texts.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/catalogue.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/battle/store/upgrade.h"
#include "ui/panels/panel_kit.h"
#include "ui/panels/unit_classes.h"

namespace {

// Added when a unit is made core and taken off again when it is not, so toggling twice restores
// the cost.
constexpr int kCoreUnitSurcharge = 100;

// True only if the winter option is on offer at all, and then for Finland as the buyer or for a
// unit that winter does not hurt.
bool ComesWinterFitted(const Unit& p_unit, const std::vector<const PurchaseOption*>& p_options)
{
    return std::ranges::count(p_options, &Unit::IsWinterSpecialized, &PurchaseOption::flag) > 0 &&
           (TurnState::currPlayer->Country == Countries::kFinland || p_unit.ImmuneToWinterDamage);
}

} // namespace

void StoreGO::OnCreate()
{
    instance = this;
    UIManager::Register(BattlePanel::Store, this, {}, [this] { OpenPanelInPurchaseMode(); });
    if (UIManager::instance)
        connect(UIManager::instance, &UIManager::UpgradeRequested, this, &StoreGO::OpenPanelInUpgradeMode);
    // The rows and prices belong to the player who opened the store, so a change of player closes
    // it and empties the basket.
    connect(&BoardEvents::Get(), &BoardEvents::CurrentPlayerChanged, this, [this] { SetShown(false); });
    _allUnits = StaticClass::GetAllUnits();
}

void StoreGO::OpenPanelInPurchaseMode()
{
    SetShown(false);
    SetShown(true);
}

void StoreGO::OpenPanelInEventMode(std::function<void(std::shared_ptr<Unit>)> p_take)
{
    OpenPanelInPurchaseMode();
    // Set after opening, because opening hides the panel first and OnHide clears the callback.
    _takeForEvent = std::move(p_take);
}

void StoreGO::OpenPanelInUpgradeMode(Unit& p_unit)
{
    SetShown(false);
    // Set between hiding and showing: OnHide would clear it, and OnShow needs it to choose the
    // mode. The unit must already be owned by a shared_ptr, or shared_from_this throws.
    _unitToUpgrade = p_unit.shared_from_this();
    filter = UnitClassIndex(p_unit.FilterType);
    SetShown(true);
}

void StoreGO::CloseStorePanel()
{
    PlayClick();
    SetShown(false);
}

void StoreGO::OnShow()
{
    const Player& buyer = *TurnState::currPlayer;
    InterfaceState::isUIOpen = true;
    upgradeMode = _unitToUpgrade != nullptr;
    funds = Text("txt-funds") + ": " + QString::number(buyer.MoneyAmount);
    highCommandPoints =
        PlayerSettings::GetInstance().Policies && !MenuState::isEditor ? DescribeHQPoints(buyer) : QString();

    _availableCountries = upgradeMode ? std::vector{buyer.Country} : ListSupplierCountries();
    QStringList names;
    QStringList flags;
    for (const QString& supplier : _availableCountries) {
        names << StaticClass::GetLocalizedCountry(supplier).remove(u'.');
        flags << StaticClass::GetFlagSprite(supplier);
    }
    countryNames = names;
    countryFlags = flags;
    // The list of countries has just been replaced, so an old index might point past its end when
    // the rows are built below.
    country = 0;
    filterNames = UnitClassNames();

    if (!MenuState::isEditor)
        RefreshManpowerAndIncome();
    PopulateAllUnitSlots();
}

void StoreGO::OnHide()
{
    _unitToUpgrade = nullptr;
    _takeForEvent = nullptr;
    _basket.Empty();
    InterfaceState::isUIOpen = false;
}

// Late, so that the battle's own Escape still finds the store open and leaves the menu shut.
void StoreGO::OnLateFrame()
{
    if (Input::WasPressed(KeyCode::Escape))
        CloseStorePanel();
}

bool StoreGO::IsOpenForOrders() const
{
    return IsShown() && (MenuState::isEditor || MayGiveOrders());
}

void StoreGO::SelectCountryFilter(int p_country)
{
    PlayClick();
    // The cast turns a negative index into a huge one, so a single comparison refuses both -1 and
    // an index past the end.
    if (!IsShown() || size_t(p_country) >= _availableCountries.size())
        return;
    country = p_country;
    PopulateAllUnitSlots();
}

void StoreGO::SelectFilter(int p_filter)
{
    PlayClick();
    if (!IsShown() || upgradeMode || size_t(p_filter) >= kUnitClasses.size())
        return;
    filter = p_filter;
    PopulateAllUnitSlots();
}

void StoreGO::PopulateAllUnitSlots()
{
    const CatalogueRequest request{upgradeMode ? _unitToUpgrade->FilterType : kUnitClasses[filter].filter,
                                   _availableCountries[country], _unitToUpgrade.get()};
    filterPictures = UnitClassPictures(filterPictures, request.country, 1500, 1869);

    _offers.clear();
    std::vector<UnitStoreSlot> rows;
    for (const auto& unit : BuildCatalogue(_allUnits, request, _basket.Units())) {
        const Offer& offer = _offers.emplace_back(Offer{unit, OptionsOfferedFor(*unit, upgradeMode)});
        // The flag is set directly, not through ToggleOption, so the cost stays as the catalogue
        // gave it. The options were listed just before, while nothing was fitted yet.
        unit->IsWinterSpecialized = !upgradeMode && ComesWinterFitted(*unit, offer.options);
        rows.push_back(SlotOf(*unit));
    }
    catalogue = std::move(rows);

    std::vector<UnitStoreSlot> lines;
    for (const auto& unit : _basket.Units())
        lines.push_back(SlotOf(*unit));
    basket = std::move(lines);

    // The rows may have moved, so the old row numbers mean nothing now. Adding to the basket
    // therefore also clears the selection.
    selectedRow = _hoveredRow = -1;
    ShowSelection();
}

void StoreGO::SelectUnit(int p_row)
{
    if (!IsShown() || !catalogue.Has(p_row))
        return;
    selectedRow = p_row;
    ShowSelection();
}

void StoreGO::HoverUnit(int p_row, bool p_isResting)
{
    // Leaving a row counts only if it is still the hovered one. If the pointer enters row 3 before
    // row 2 reports its leaving, row 3 stays.
    if (!IsShown() || (!p_isResting && p_row != _hoveredRow))
        return;
    _hoveredRow = p_isResting ? p_row : -1;
    ShowFigures();
}

void StoreGO::SetOptionUnit(const QString& p_option)
{
    PlayUISound("Option select store");
    if (const Offer* offer = IsShown() ? Selected() : nullptr) {
        for (const PurchaseOption* option : offer->options)
            if (p_option == option->name)
                ToggleOption(*option, *offer->unit);
        ShowSelection();
    }
}

void StoreGO::SetCoreUnit()
{
    PlayUISound("Option select store");
    if (!IsShown() || !offersCoreToggle)
        return;
    // ShowSelection sets offersCoreToggle only with an offer selected, so Selected() is not null
    // here.
    Unit& unit = *Selected()->unit;
    if (unit.IsMine || unit.IsMissile || unit.MaxMP == 0)
        return Toast("error-cannot be core unit");
    unit.IsCoreUnit = !unit.IsCoreUnit;
    unit.Cost += unit.IsCoreUnit ? kCoreUnitSurcharge : -kCoreUnitSurcharge;
    Toast(unit.IsCoreUnit ? "info-now a core unit" : "info-no longer core unit");
    ShowSelection();
}

void StoreGO::AddToBasket(int p_row)
{
    PlayUISound("Option select store");
    // isTooExpensive looks at this unit's cost alone. The basket as a whole is checked in BuyAll.
    if (IsOpenForOrders() && !upgradeMode && catalogue.Has(p_row) && !catalogue[p_row].isTooExpensive &&
        _basket.Add(_offers[p_row].unit))
        OnBasketGrew();
}

void StoreGO::DuplicateBasketUnit(int p_line)
{
    PlayUISound("Option select store");
    if (IsOpenForOrders() && basket.Has(p_line) && _basket.Duplicate(*_basket.Units()[p_line]))
        OnBasketGrew();
}

void StoreGO::OnBasketGrew()
{
    PopulateAllUnitSlots();
    UIManager::HideTooltip();
    if (_takeForEvent) {
        // The unit just added is taken to be the last in the basket. It is handed over before
        // closing, which empties the basket without buying.
        _takeForEvent(_basket.Units().back());
        CloseStorePanel();
    }
}

void StoreGO::RemoveUnitFromBasket(int p_line)
{
    PlayUISound("Unfield unit");
    if (!IsShown() || !basket.Has(p_line))
        return;
    _basket.Remove(p_line);
    PopulateAllUnitSlots();
}

void StoreGO::BuyAll()
{
    if (!IsOpenForOrders() || _basket.Units().empty() || (!MenuState::isEditor && !_basket.CheckAffordable()))
        return;
    PlayUISound("Purchase");
    // Has to come before closing, since OnHide empties the basket.
    _basket.BuyAll();
    CloseStorePanel();
    if (!MenuState::isEditor) {
        AnnounceArmyChanged();
        emit ModelEvents::Get().MoneyChanged();
        TurnState::currPlayer->Sync();
    }
    ReservePanelGO::instance->OfferNewUnits();
}

void StoreGO::Upgrade_Button()
{
    UIManager::HideTooltip();
    PlayClick();
    if (!IsOpenForOrders())
        return;
    if (!Selected())
        return Toast("error-no upgrade into");
    if (!CheckUpgrade(*_unitToUpgrade, *Selected()->unit))
        return;
    // Closing lets go of _unitToUpgrade and ends the mode, so the refit is done first.
    UpgradeUnit(_unitToUpgrade, *Selected()->unit, _allUnits);
    CloseStorePanel();
    AnnounceArmyChanged();
}
