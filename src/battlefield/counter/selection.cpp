/*
 * Selects and unselects units and keeps the overlays that belong to the selection. SelectUnit
 * clears what the previous unit left, stores itself in MapGO::selectedUnitGO and only then asks
 * for paths and figures. The hex lists are shared through MapGO, and each is emptied together with
 * an event that names its overlay. Neither selecting nor unselecting does anything while time
 * stands still.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/player.h"
#include "model/shares.h"
#include "model/turn_state.h"

namespace {

constexpr float kImprovedHQGain = 0.3f;
constexpr float kImprovedRadarGain = 0.5f;

void Erase(std::vector<TileGO*>& o_hexes, BoardOverlay p_overlay)
{
    // An empty list was not on display, so no event is sent for it.
    if (o_hexes.empty())
        return;
    o_hexes.clear();
    emit BoardEvents::Get().OverlayChanged(p_overlay);
}

bool IsPaused()
{
    return Scheduler::TimeScale() == 0;
}

bool IsAnotherMembers(const Unit& p_unit)
{
    if (!StaticClass::IsRealtimeMultiplayer())
        return false;
    const Player* local = GameData::GetInstance().FindLocalPlayer();
    // If no local player is found, the unit counts as someone else's and cannot be selected.
    return !local || p_unit.OwnerPlayer->Nickname != local->Nickname;
}

bool ShowsRadius(const Unit& p_unit)
{
    // A range of 1 shows nothing, except for artillery and boats. A unit aboard a boat shows none
    // unless it is a commander.
    const bool isRanged = p_unit.Range >= 2 || p_unit.IsFilterArtillery() || p_unit.IsFilterBoat();
    return isRanged && !p_unit.IsMine && (!p_unit.IsOnBoat || p_unit.IsCommander);
}

int ShownRadius(const Unit& p_unit)
{
    if (p_unit.IsCommander && p_unit.OwnerHasPolicy(Policies::Improved_HQ))
        return p_unit.Range + ShareOf(p_unit.Range, kImprovedHQGain);
    if (p_unit.IsRADAR && p_unit.OwnerHasPolicy(Policies::Improved_radars))
        return p_unit.Range + ShareOf(p_unit.Range, kImprovedRadarGain);
    return p_unit.Range;
}

} // namespace

void UnitGO::SelectUnit(bool p_playAnimation)
{
    UnitGO* previous = MapGO::selectedUnitGO;
    if (IsPaused() || DeploymentState::selectedUnit || unit->IsDead || unit->CurrHP < 1 ||
        (previous && previous->isMoving) || IsAnotherMembers(*unit))
        return;

    Erase(MapGO::unitMovePath, BoardOverlay::MovePath);
    if (previous)
        previous->RemoveFogOfWarAroundUnit();
    // Must be set before ShowHideAirGroundUnit, which takes the air or ground view from the
    // selected unit.
    MapGO::selectedUnitGO = this;
    emit BoardEvents::Get().UnitHoverEnded();
    MapGO::ShowHideAirGroundUnit(false);
    // A computer's unit does become the selected one, but its waypoints, paths and figures are
    // kept back.
    if (unit->OwnerPlayer->IsComputer)
        return;

    emit BoardEvents::Get().WaypointsShown(*unit);
    ShowPotentialPaths();
    ShowSelectedUnitStats();
    emit BoardEvents::Get().CounterSelected(*this, p_playAnimation);
}

void MapGO::UnselectUnit()
{
    if (IsPaused())
        return;
    if (DeploymentState::selectedUnit) {
        RemoveFogOfWarAroundVictoryPoint();
        DeploymentState::selectedUnit.reset();
    }
    ClearTargetedUnits();
    DestroyPotentialTilesAboveMap();

    // While the selected unit moves, it stays selected and keeps its path and supply line. Only
    // the targets and the potential hexes are cleared.
    if (!selectedUnitGO || !selectedUnitGO->isMoving) {
        Erase(shownSupplyLine, BoardOverlay::SupplyLine);
        Erase(unitMovePath, BoardOverlay::MovePath);
        if (selectedUnitGO) {
            selectedUnitGO->canUndo = false;
            selectedUnitGO->RemoveFogOfWarAroundUnit();
        }
        selectedUnitGO = nullptr;
    }
    emit BoardEvents::Get().SelectionCleared();
}

void UnitGO::ShowSelectedUnitStats()
{
    const Player& owner = *unit->OwnerPlayer;
    if (!owner.IsComputer && owner.IsPlaying && (TurnState::currPlayer->IsComputer || !IsAnotherMembers(*unit)))
        emit BoardEvents::Get().SelectedUnitShown(*this);
}

void UnitGO::OpenStatsMenu()
{
    emit BoardEvents::Get().UnitHistoryRequested(*this);
}

void UnitGO::ShowRangedRadius()
{
    // A radius already on display is left as it is, so ClearCommanderTiles has to run before
    // another unit's can appear.
    if (!MapGO::radiusTiles.empty() || !ShowsRadius(*unit))
        return;
    MapGO::isRadiusOfCommand = unit->IsCommander || (unit->IsRADAR && unit->MaxMP == 0);
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*tileGO->tile, ShownRadius(*unit))) {
        // Commanders and fixed radars cover their own hex too. For other units the radius leaves
        // it out.
        if (MapGO::isRadiusOfCommand || tile != tileGO->tile)
            MapGO::radiusTiles.push_back(tile->tileGO);
    }
    if (!MapGO::radiusTiles.empty())
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::Radius);
}

void MapGO::ClearTargetedUnits()
{
    Erase(listOfTargetedUnit, BoardOverlay::Targets);
}

void MapGO::ClearCommanderTiles()
{
    Erase(radiusTiles, BoardOverlay::Radius);
}
