/*
 * Shows what a resupply order would cost the selected unit. Show picks the lines for the order
 * under the pointer and opens the card; Close empties it and erases the supply line. Both compare
 * or store the order in _order, which tells whose card is open.
 */
#include "ui/battle/cards/resupply_cost.h"

#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "localisation/localization_manager.h"
#include "model/player_settings.h"
#include "ui/battle/hud/unit_orders.h"

namespace {
CardFigure CostLine(const char* p_icon, int p_cost, const Unit& p_unit)
{
    // The fraction is cut off, so 87.9 reads as 87%.
    const QString rate = QString::number(Truncate(p_unit.SupplyPercentage)) + "% " +
                         LocalizationManager::Translate("tooltip-resupply rate");
    // A cost of 120 appears as -120, followed by the rate in brackets.
    return {p_icon, {}, QString::number(-p_cost) + " (" + rate + ')', false};
}

std::vector<CardFigure> HealingLines(const Unit& p_unit)
{
    // The same figure is shown as the gain and used for the manpower cost, so the two agree.
    const int healed = p_unit.GetHealableHP();
    std::vector<CardFigure> lines{{"health", {}, '+' + QString::number(healed), false},
                                  CostLine("money", p_unit.GetResupplyHPCost(), p_unit)};
    // Manpower is listed only when it is both switched on and finite.
    if (const PlayerSettings& settings = PlayerSettings::GetInstance(); settings.Manpower && settings.FiniteManpower)
        lines.push_back(CostLine("manpower", p_unit.GetResupplyManpowerCost(healed), p_unit));
    return lines;
}

std::vector<CardFigure> LinesFor(UnitOrder p_order, const Unit& p_unit)
{
    switch (p_order) {
    case UnitOrder::ResupplyHP: return HealingLines(p_unit);
    case UnitOrder::ResupplyAmmo: return {CostLine("money", p_unit.GetResupplyAmmoCost(), p_unit)};
    case UnitOrder::ResupplyFuel: return {CostLine("money", p_unit.GetResupplyFuelCost(), p_unit)};
    // Takes ammo and fuel together. Show has already turned away orders that are no resupply.
    default: return {CostLine("money", p_unit.GetResupplyAmmoAndFuelCost(), p_unit)};
    }
}
} // namespace

bool ResupplyCostGO::IsResupply(int p_order) const
{
    using enum UnitOrder;
    const auto order = UnitOrder(p_order);
    return order == ResupplyHP || order == ResupplyAmmo || order == ResupplyFuel || order == ResupplyAmmoAndFuel;
}

void ResupplyCostGO::Show(int p_order)
{
    // Stored before the early return, as Close ignores an order other than the stored one and
    // would leave the previous card open.
    _order = p_order;
    UnitGO* counter = MapGO::selectedUnitGO;
    if (!counter || counter->isMoving || !IsResupply(p_order))
        return Close(p_order);
    counter->CalculateSupplyRoute(true);
    lines = LinesFor(UnitOrder(p_order), *counter->unit);
    SetShown(true);
}

// The pointer may enter the next button before it has left the last.
void ResupplyCostGO::Close(int p_order)
{
    // If the pointer enters B before leaving A, Show(B) runs first and the late Close(A) finds B
    // stored, so B's card stays.
    if (p_order != _order)
        return;
    EraseSupplyLine();
    lines.Clear();
    SetShown(false);
}
