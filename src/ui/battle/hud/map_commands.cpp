/*
 * Carries out the commands that concern the whole board: stepping through the units that still
 * await orders, gliding the camera, and switching what the counters and markers show. Cycling
 * builds a fresh list from the current player's units at each press and keeps only an index,
 * _count, between presses. The chosen counter is then selected, put on top of its hex and pointed
 * out through BoardEvents signals. The waypoint methods share _isShowingAllWaypoints, which holds
 * back repeated requests for the full set.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/scenery/board_markers.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/hud/unit_orders.h"
#include "ui/battle/map/political_map.h"
#include "ui/battle/ui_manager.h"

namespace {
constexpr float kCyclingToastSeconds = 1;
constexpr float kCyclingGlideSeconds = 0.3f;
constexpr float kCentringGlideSeconds = 0.2f;

// Sleeping, skipped, spent and reserve units are passed over, and so are mines, depots and
// obstacles, although they stand in the same list of units.
bool AwaitsOrders(const Unit& p_unit)
{
    return !p_unit.IsReserve && p_unit.AsleepState == AsleepStates::NONE && p_unit.ActionPoints > 0 &&
           !p_unit.HasMoved && !p_unit.IsMine && !p_unit.IsSupplyDepot && !p_unit.IsArmourObstacle;
}

// The keys are tried in the order air, naval, ground, so air wins when several are held. With none
// held, units of every kind pass.
bool IsOfHeldKind(const Unit& p_unit)
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    if (Input::IsHeld(keys.NextUnitAir))
        return p_unit.IsPlane();
    if (Input::IsHeld(keys.NextUnitNaval))
        return p_unit.IsBoat();
    return !Input::IsHeld(keys.NextUnitGround) || (!p_unit.IsPlane() && !p_unit.IsBoat());
}

std::vector<Unit*> ListUnitsAwaitingOrders(const QString& p_filter)
{
    std::vector<Unit*> units;
    for (const auto& unit : TurnState::currPlayer->ListOfUnits) {
        // A filter from the order of battle replaces the held keys; the keys count only when the
        // filter is empty.
        if (AwaitsOrders(*unit) && (p_filter.isEmpty() ? IsOfHeldKind(*unit) : unit->FilterType == p_filter))
            units.push_back(unit.get());
    }
    return units;
}

void PointOut(TileGO& p_hex, float p_glideSeconds)
{
    emit BoardEvents::Get().CameraGlideRequested(p_hex.position, p_glideSeconds);
    emit BoardEvents::Get().HexHighlighted(p_hex);
}

// The air or ground view follows the selection, but leaves the selected hex as it finds it.
void BringForward(UnitGO& p_counter)
{
    p_counter.SelectUnit(true);
    // Selecting may not have taken effect, so the hex and the camera are left alone unless this
    // counter is now the selected one.
    if (MapGO::selectedUnitGO.Get() != &p_counter)
        return;
    if (UnitGO* other = p_counter.unit->IsPlane() ? p_counter.tileGO->groundUnitGO : p_counter.tileGO->airUnitGO)
        other->SetShown(false);
    p_counter.SetShown(true);
    PointOut(*p_counter.tileGO, kCyclingGlideSeconds);
}
} // namespace

void UIManager::CycleUnits(int p_step)
{
    PlayClick();
    if (!IsLocalHumanTurn())
        return;
    // Nothing is cycled while the selected unit is still moving, so the selection cannot change in
    // the middle of a move.
    if (UnitGO* selected = MapGO::selectedUnitGO) {
        selected->UpdateAllUnitsInfo();
        if (selected->isMoving)
            return;
    }

    const auto units = ListUnitsAwaitingOrders(IsOpen(BattlePanel::OrderOfBattle) ? orderOfBattleFilter : QString());
    if (units.empty()) {
        ShowMessage(LocalizationManager::Translate("info-no unit to loop through"), kCyclingToastSeconds);
        return;
    }

    const int last = int(units.size()) - 1;
    // _count outlives the list it was made for. With three units last is 2: a step forward from 2
    // gives 3, which wraps to 0, and a step back from 0 wraps to 2.
    _count += p_step;
    if (p_step > 0 ? _count > last : _count < 0) {
        _count = p_step > 0 ? 0 : last;
        ShowMessage(LocalizationManager::Translate("info-looped through all"), kCyclingToastSeconds);
    }
    // Units that got their orders since the last press shorten the list. If _count was 5 and three
    // units are left, a step back gives 4, which is cut to 2; without this the index would run
    // past the end.
    _count = std::min(_count, last);

    EraseSupplyLine();
    if (UnitGO* counter = units[_count]->unitGO)
        BringForward(*counter);
}

void UIManager::CenterCameraOnUnit()
{
    if (const UnitGO* selected = MapGO::selectedUnitGO)
        PointOut(*selected->tileGO, kCentringGlideSeconds);
}

void UIManager::SwapAirGroundView()
{
    MapGO::ShowHideAirGroundUnit(true);
}

void UIManager::SHowHideAllUnitsButton()
{
    PlayClick();
    MapGO::ShowHideAllUnits(!MapGO::areUnitsShown);
}

void UIManager::SwitchNATOrepresentation()
{
    PlayClick();
    isNATO = !isNATO;
    for (const auto& player : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : player->ListOfUnits) {
            // Units without a counter on the board are passed over.
            if (unit->unitGO)
                unit->unitGO->SetSprite();
        }
    }
}

void UIManager::ManageMinimap()
{
    PlayClick();
    if (PoliticalMap::instance)
        PoliticalMap::instance->TogglePoliticalMap();
}

void UIManager::ShowHideAllIconsForBuildings()
{
    areBuildingsShown = !areBuildingsShown;
    BoardMarkers::ToggleBuildingIcons();
}

void UIManager::ShowAllWaypoints()
{
    // Repeated calls do nothing until the flag is cleared, by ShowSelectedWaypoints or by the
    // board's WaypointsShown signal.
    if (std::exchange(_isShowingAllWaypoints, true))
        return;
    std::vector<Unit*> units;
    units.reserve(TurnState::currPlayer->ListOfUnits.size());
    for (const auto& unit : TurnState::currPlayer->ListOfUnits)
        units.push_back(unit.get());
    BoardMarkers::ShowWaypoints(units);
}

void UIManager::ShowSelectedWaypoints()
{
    _isShowingAllWaypoints = false;
    if (const UnitGO* selected = MapGO::selectedUnitGO)
        BoardMarkers::ShowWaypoints({selected->unit.get()});
    else
        BoardMarkers::ShowWaypoints({});
}
