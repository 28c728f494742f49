/*
 * Offers the selected unit's orders as rows of buttons and passes a pressed one on to UIManager.
 * In each late frame the two button tables are filtered and described for the commanded unit, so
 * the rows follow its state without any events. The interface hands back the order number of a
 * row, and Give turns it into the matching call.
 */
#include "ui/battle/hud/action_bar.h"

#include "battlefield/unit_go.h"
#include "ui/battle/hud/unit_orders.h"
#include "ui/battle/ui_manager.h"

#include <span>

namespace {
// The name also serves as the icon, unless IconOf picks another for the state of the unit.
struct OrderButton {
    UnitOrder order;
    const char* name;
    const char* tooltipKey;
};

constexpr OrderButton kCommonButtons[] = {
    {UnitOrder::Undo, "undo", "tooltip-undo button"},
    {UnitOrder::ResupplyHP, "resupply-health", "tooltip-heal button"},
    {UnitOrder::ResupplyAmmo, "resupply-ammo", "tooltip-resupply ammo button"},
    {UnitOrder::ResupplyFuel, "resupply-fuel", "tooltip-resupply fuel button"},
    {UnitOrder::ResupplyAmmoAndFuel, "resupply-all", "tooltip-resupply ammo and fuel button"},
    {UnitOrder::Upgrade, "upgrade", "tooltip-upgrade unit button"},
    {UnitOrder::Sleep, "sleep", "tooltip-sleep button"},
    {UnitOrder::ToReserve, "reserve", "tooltip-redeploy unit"},
    {UnitOrder::Disband, "disband", "tooltip-disband unit"},
};

constexpr OrderButton kSpecialButtons[] = {
    {UnitOrder::Embark, "embark", "tooltip-embark button"},
    {UnitOrder::Bridge, "bridge", "tooltip-bridge button"},
    {UnitOrder::Dive, "dive", "tooltip-submarine button"},
    {UnitOrder::Drop, "parachute", "tooltip-paradrop button"},
};

// A unit already in transport can only leave it, so that is tested before the hex. A paratrooper
// gets the air icon on an airport but the sea icon in a harbour, and whatever is left falls to
// rail, other units on an airport included.
const char* TransportIcon(const Unit& p_unit, const Tile& p_tile)
{
    if (p_unit.IsTrain || p_unit.IsOnBoat || p_unit.IsDropable)
        return "disembark";
    if (p_unit.IsParatrooper && p_tile.enumType == TileTypes::AIRPORT)
        return "embark-air";
    return p_tile.enumType == TileTypes::HARBOUR ? "embark-sea" : "embark-rail";
}

// A button that toggles shows what it will do next.
const char* IconOf(const OrderButton& p_button, const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    switch (p_button.order) {
    case UnitOrder::Sleep:
        return unit.AsleepState == AsleepStates::NONE   ? "skip"
               : unit.AsleepState == AsleepStates::SKIP ? "sleep"
                                                        : "awake";
    case UnitOrder::Dive: return unit.IsSubmerged ? "surface" : "dive";
    // Reads the unit's hex, so this order may only be offered to a counter that stands on one.
    case UnitOrder::Embark: return TransportIcon(unit, *p_counter.tileGO->tile);
    default: return p_button.name;
    }
}

// An order that is not offered gets no row, while one that is offered but not allowed keeps its
// row with isAllowed false. The rows follow the order of the table.
std::vector<OrderRow> Describe(std::span<const OrderButton> p_buttons, const UnitGO& p_counter)
{
    std::vector<OrderRow> rows;
    for (const OrderButton& button : p_buttons) {
        if (IsOrderOffered(button.order, p_counter)) {
            rows.push_back({int(button.order), button.name, IconOf(button, p_counter), button.tooltipKey,
                            IsOrderAllowed(button.order)});
        }
    }
    return rows;
}
} // namespace

void ActionBar::OnLateFrame()
{
    const UnitGO* counter = CommandedUnit();
    hasUnit = counter != nullptr;
    // Without a commanded unit the old rows stay as they were, and hasUnit alone tells that they
    // don't count.
    if (counter) {
        common = Describe(kCommonButtons, *counter);
        special = Describe(kSpecialButtons, *counter);
    }
}

// The number must be the one that Describe put into the row. A value without a case here does
// nothing, so a new order needs both a row in a table and a case. The four resupply orders share
// one call, which receives the order to tell them apart.
void ActionBar::Give(int p_order)
{
    UIManager& ui = *UIManager::instance;
    switch (const auto order = UnitOrder(p_order)) {
    case UnitOrder::Undo: return ui.Undo();
    case UnitOrder::Upgrade: return ui.OpenUpgradePanel_Button();
    case UnitOrder::ResupplyHP:
    case UnitOrder::ResupplyAmmo:
    case UnitOrder::ResupplyFuel:
    case UnitOrder::ResupplyAmmoAndFuel: return ui.Resupply(order);
    case UnitOrder::Sleep: return ui.ManageUnitSleep();
    case UnitOrder::ToReserve: return ui.SendSelectedUnitBackToReserve();
    case UnitOrder::Disband: return ui.DisbandSelectedUnit();
    case UnitOrder::Embark: return ui.EmbarkDisembark();
    case UnitOrder::Bridge: return ui.BlowUpRepairBridge();
    case UnitOrder::Dive: return ui.DiveGoToSurface();
    case UnitOrder::Drop: return ui.DropParatroopers();
    }
}

void ActionBar::ShowHistory()
{
    UIManager::instance->OpenUnitStatsPanel();
}
