/*
 * Lists the current player's core units that are not in reserve, and selects one and moves the
 * camera to it on request. Showing the panel builds the rows and hiding it clears them. While it
 * is open, news of redeployed or changed core units rebuilds them a little later.
 */
#include "ui/battle/hud/core_units.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/helpers.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/battle/ui_manager.h"

void CoreUnits::OnCreate()
{
    instance = this;
    connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, this, [this] { SetShown(false); });

    // Not at once: rebuilding sorts the side's list, which whoever brings the news may be walking.
    const auto rebuildIfOpen = [this] {
        if (!IsShown())
            return;
        // The panel may be closed before the delayed call runs, hence the second check.
        Invoke(0, [this] {
            if (IsShown())
                GenerateCoreUnitsSlots();
        });
    };
    connect(&ModelEvents::Get(), &ModelEvents::UnitRedeployed, this, rebuildIfOpen);
    connect(&BoardEvents::Get(), &BoardEvents::CoreUnitsChanged, this, rebuildIfOpen);
}

void CoreUnits::ManageCoreUnitsPanel()
{
    PlayClick();
    if (UIManager::IsLocalHumanTurn())
        SetShown(!IsShown());
}

void CoreUnits::GenerateCoreUnitsSlots()
{
    // Sorting works on a copy, so a realtime game's own list keeps its order.
    auto units = TurnState::currPlayer->ListOfUnits;
    // Dearest first, and at equal cost the least experienced first: cost 300 with 10 XP comes
    // before 300 with 50 XP, and both before 200.
    std::ranges::stable_sort(units, [](const auto& p_a, const auto& p_b) {
        return p_a->Cost != p_b->Cost ? p_a->Cost > p_b->Cost : p_a->XP < p_b->XP;
    });
    // The side keeps this order, except in a realtime room, where the others' copies of it keep theirs.
    if (!StaticClass::IsRealtimeMultiplayer())
        TurnState::currPlayer->ListOfUnits = units;

    std::vector<CoreUnitRow> listed;
    for (const auto& unit : units) {
        if (unit->IsCoreUnit && !unit->IsReserve) {
            listed.push_back({unit->ID, StaticClass::GetUnitBackground(*unit), StaticClass::GetUnitSprite(*unit),
                              unit->CustomName.isEmpty() ? unit->Name : unit->CustomName});
        }
    }
    rows = std::move(listed);
}

void CoreUnits::CenterCameraOnCoreUnit(int p_unitID)
{
    PlayClick();
    const auto unit = UIManager::IsLocalHumanTurn() ? TurnState::currPlayer->FindUnit(p_unitID) : nullptr;
    if (!unit || !unit->IsOnBoard() || (MapGO::selectedUnitGO && MapGO::selectedUnitGO->isMoving))
        return;
    unit->unitGO->SelectUnit(true);
    // The selection may not have taken effect, and then the camera stays where it is.
    if (MapGO::selectedUnitGO.Get() == unit->unitGO)
        UIManager::CenterCameraOnUnit();
}
