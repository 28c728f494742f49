/*
 * Turns the selected offer, the basket and the unit being upgraded into the texts, figures and
 * prices on the panel. SlotOf makes the row for catalogue, basket and old unit alike.
 * ShowSelection refreshes everything that depends on the choice and ends in ShowPrice and
 * ShowFigures, while hovering runs ShowFigures alone. ShowPrice is more than display in upgrade
 * mode, because UpgradePrice also refreshes the old unit's costs.
 */
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/store/catalogue.h"
#include "ui/battle/store/pricing.h"
#include "ui/battle/store/purchase_options.h"
#include "ui/battle/store/store.h"
#include "ui/battle/store/upgrade.h"
#include "ui/panels/panel_kit.h"

namespace {

// An amount of 1234 becomes 123 by whole division and then 1.23, shown in k. Zero is written
// without the unit.
QString ManpowerText(int p_manpower)
{
    if (!PlayerSettings::GetInstance().Manpower)
        return {};
    // In thousands, to the nearest ten below.
    return p_manpower == 0
               ? "0"
               : StaticClass::GetNumberText(p_manpower / 10 / 100.0) + " k"; // NOLINT(bugprone-integer-division)
}

QString ServiceDate(const Unit& p_unit)
{
    // If year and month make no valid date, the year alone is shown.
    const auto date = DateTime::FromDate(p_unit.ProductionYear, p_unit.ProductionMonth, 1);
    return date ? StaticClass::GetLocalizedShortDate(*date) : QString::number(p_unit.ProductionYear);
}

// The turns are passed in because an upgrade has its own production time, which depends on the old
// unit.
std::vector<UnitFigure> StoreFigures(const Unit& p_unit, int p_productionTurns)
{
    std::vector<UnitFigure> figures = FiguresOfKind(p_unit);
    if (PlayerSettings::GetInstance().ProductionTakesTime)
        figures.push_back({"factory", "txt-production time", p_productionTurns, true});
    if (PlayerSettings::GetInstance().Upkeep)
        figures.push_back(UpkeepFigure(p_unit));
    return figures;
}

// Pairs the figures by position, so both lists need the same figures in the same order, and
// p_others must not be shorter. With 5 here and 8 there the lead is 1, and the verdict is 1, or -1
// where lower is better. Equal values give 0.
void Compare(std::vector<UnitFigure>& o_figures, const std::vector<UnitFigure>& p_others)
{
    for (size_t i = 0; i < o_figures.size(); ++i) {
        UnitFigure& figure = o_figures[i];
        const int lead = (p_others[i].value > figure.value) - (p_others[i].value < figure.value);
        figure.compared = QString::number(p_others[i].value);
        figure.verdict = figure.isLowerBetter ? -lead : lead;
    }
}

const char* UpgradeTextKey(const Unit& p_old, const Unit* p_new)
{
    if (p_new && p_new->Name == p_old.Name)
        return "btn-update unit";
    return p_new && p_new->Cost < p_old.Cost ? "btn-downgrade unit" : "btn-upgrade unit";
}

} // namespace

UnitStoreSlot StoreGO::SlotOf(const Unit& p_unit) const
{
    const Player& buyer = *TurnState::currPlayer;
    const int limit = p_unit.MaxPurchaseTime;
    const int bought = buyer.PurchasedUnits.ValueOr(p_unit.Name);
    const int inBasket = _basket.CountLimited(p_unit.Name);
    // Refitting a unit to its own kind adds none to the count, so with 2 of 2 bought its row is
    // still not marked as full.
    const bool isOwnKind = _unitToUpgrade && _unitToUpgrade->Name == p_unit.Name;
    const int purse = IsPaidInHQPoints(p_unit) ? buyer.HighCommandPoints : buyer.MoneyAmount;
    return {.name = p_unit.Name,
            .picture = StaticClass::GetUnitSprite(p_unit),
            .background = StaticClass::GetUnitBackground(p_unit, buyer.Country),
            .price = p_unit.Cost,
            .isPaidInHQPoints = IsPaidInHQPoints(p_unit),
            .manpower = ManpowerText(p_unit.manpowerCost),
            .limit = limit >= 1 ? QString("%1/%2").arg(bought + inBasket).arg(limit) : QString(),
            .isLimitReached = limit >= 1 && (inBasket >= limit || (bought >= limit && !isOwnKind)),
            .isTooExpensive = !upgradeMode && !MenuState::isEditor && p_unit.Cost > purse,
            .isCore = p_unit.IsCoreUnit,
            .options = FittedOptionPictures(p_unit),
            .abilities = AbilityPictures(p_unit),
            .deploymentRuleKey = DeploymentRuleKey(p_unit)};
}

void StoreGO::ShowSelection()
{
    const Offer* offer = Selected();
    std::vector<OptionButton> buttons;
    if (offer) {
        const Unit& unit = *offer->unit;
        // A toggle may have changed the price and the pictures, so the chosen row is made anew
        // before selected copies it.
        catalogue.Set(selectedRow, SlotOf(unit));
        for (const PurchaseOption* option : offer->options)
            buttons.push_back({option->name, PictureOf(*option, unit), option->tooltipKey, unit.*option->flag});
    }
    options = std::move(buttons);
    selected = offer ? catalogue[selectedRow] : UnitStoreSlot{.name = Text("txt-none")};
    offersCoreToggle = offer && CurrentMap().IsCampaign;
    ShowPrice();
    ShowFigures();
}

// In upgrade mode the figures are the old unit's, and the chosen one is compared with it while nothing else is.
void StoreGO::ShowFigures()
{
    const Unit* chosen = Selected() ? Selected()->unit.get() : nullptr;
    const Unit* hovered = catalogue.Has(_hoveredRow) ? _offers[_hoveredRow].unit.get() : nullptr;
    const Unit* shown = upgradeMode ? _unitToUpgrade.get() : chosen;
    // When upgrading, a hovered unit takes precedence over the chosen one. When buying, the chosen
    // unit is itself on show, so only a hovered one can be compared with it.
    const Unit* other = hovered || !upgradeMode ? hovered : chosen;

    usedFrom = Text("txt-used from") + (shown ? ServiceDate(*shown) : "???");
    // With no unit to show, a default one supplies the rows.
    std::vector<UnitFigure> rows = shown ? StoreFigures(*shown, shown->TurnToProduce) : StoreFigures(Unit(), 0);
    if (shown && other && upgradeMode)
        Compare(rows, StoreFigures(*other, other->GetUpgradeTurnProduction(*shown, shown->TurnToProduce)));
    else if (shown && other && other->Name != shown->Name)
        Compare(rows, StoreFigures(*other, other->TurnToProduce));
    figures = std::move(rows);
}

void StoreGO::ShowPrice()
{
    int price = _basket.Total();
    if (upgradeMode) {
        const Unit* chosen = Selected() ? Selected()->unit.get() : nullptr;
        // With nothing chosen the old unit is priced against itself, which gives 0. The call also
        // refreshes its cost, so it comes before SlotOf reads that cost.
        price = UpgradePrice(*_unitToUpgrade, chosen ? *chosen : *_unitToUpgrade);
        upgradeFrom = SlotOf(*_unitToUpgrade);
        // Shows the effect on the player's money, so the sign is turned round: a price of 120
        // reads -120, and a price of -50 reads +50.
        total = !chosen ? QString() : (price < 0 ? "+" : "") + QString::number(-price);
        buyTextKey = UpgradeTextKey(*_unitToUpgrade, chosen);
    } else {
        total = basket.Count() ? QString::number(price) : QString();
        buyTextKey = "btn-buy all units";
    }
    isTotalTooHigh = !MenuState::isEditor && price > TurnState::currPlayer->MoneyAmount;
    isRefund = price < 0;
}
