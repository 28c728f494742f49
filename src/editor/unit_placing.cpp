#include "battlefield/battle_state.h"
#include "battlefield/map_go.h"
#include "battlefield/unit_go.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"

namespace {

constexpr float kRefusalSeconds = 2;
constexpr float kNoticeSeconds = 1;

void Tell(const char* p_key, float p_seconds)
{
    emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate(p_key), p_seconds);
}

// Why the unit cannot stand on the tile; null when it can.
const char* RefusalToPlace(const Unit& p_unit, const Tile& p_tile)
{
    const bool isSea = p_tile.Type == TileType::kSea;
    if (p_unit.IsBoat() && !isSea && !(p_unit.IsPatrolBoat && p_tile.Type == TileType::kRiver))
        return "error-invalid spawn tile ship";
    if (p_unit.IsArmouredTrain && !p_tile.Railroad)
        return "error-invalid spawn tile train";
    const bool isTaken = p_unit.IsPlane() ? bool(p_tile.AirUnit) : bool(p_tile.GroundUnit);
    if (isTaken && !MapEditorMenu::isLoadedMapEditor)
        return "error-invalid spawn tile busy";
    if (p_unit.TileBuilding)
        return "error-invalid spawn unit type";
    return nullptr;
}

// The one unit of a tile that holds exactly one.
Unit* LoneUnitOn(const Tile& p_tile)
{
    if (bool(p_tile.GroundUnit) == bool(p_tile.AirUnit))
        return nullptr;
    return p_tile.GroundUnit ? p_tile.GroundUnit.get() : p_tile.AirUnit.get();
}

void Redraw(Unit& p_unit)
{
    if (p_unit.unitGO)
        p_unit.unitGO->SetSprite();
}

} // namespace

// The store sells to the selected side for nothing, and what it sells waits in that side's reserve.
void MapEditorGO::ManageStoreMenu()
{
    PlayClick();
    if (!TurnState::currPlayer || !StoreGO::instance)
        return Tell("error-no player selected", kRefusalSeconds);
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    selectedPlacedTile.reset();
    isTilePanelShown = false;
    if (StoreGO::instance->IsShown())
        StoreGO::instance->CloseStorePanel();
    else
        StoreGO::instance->OpenPanelInPurchaseMode();
    Populate();
    ShowTools();
}

void MapEditorGO::ManageReserveMenu()
{
    if (!TurnState::currPlayer || !ReservePanelGO::instance)
        return Tell("error-no player selected", kRefusalSeconds);
    // A unit chosen in the reserve goes where the next click lands, so the palette lets go.
    selectedTileName = QString();
    EditorState::selectedTile.reset();
    ReservePanelGO::instance->ManageReserveMenu();
    Populate();
    ShowTools();
}

void MapEditorGO::SpawnUnit(Tile& o_tile)
{
    const std::shared_ptr<Unit> unit = DeploymentState::selectedUnit;
    if (!unit || !o_tile.tileGO)
        return;
    if (const char* refusal = RefusalToPlace(*unit, o_tile))
        return Tell(refusal, kRefusalSeconds);
    unit->IsReserve = false;
    MapGO::PutOnBoard(unit, *o_tile.tileGO).SetSprite();
    DeploymentState::selectedUnit.reset();
    MapGO::selectedUnitGO = nullptr;
}

void MapEditorGO::PlaceOrChooseUnitAt(Tile& o_tile)
{
    if (Unit* lone = LoneUnitOn(o_tile))
        selectedUnitForRename = lone->shared_from_this();
    SpawnUnit(o_tile);
}

void MapEditorGO::ManageLittleIconOverUnit(Tile& o_tile, bool p_isGoal)
{
    Map& map = CurrentMap();
    for (const auto& unit : {o_tile.AirUnit, o_tile.GroundUnit}) {
        if (!unit)
            continue;
        if (!p_isGoal) {
            unit->IsDefensive = !unit->IsDefensive;
        } else if ((unit->IsKillGoal = !unit->IsKillGoal)) {
            map.listOfUnitsThatNeedToBeKilled.insert(unit, false);
        } else {
            map.listOfUnitsThatNeedToBeKilled.erase(unit);
        }
        Redraw(*unit);
    }
}

void MapEditorGO::ChangeParatrooperState(Tile& o_tile)
{
    const auto move = [](std::shared_ptr<Unit>& o_from, std::shared_ptr<Unit>& o_to, bool p_isAirborne) {
        Unit& unit = *o_from;
        unit.IsDropable = p_isAirborne;
        unit.Type = p_isAirborne ? UnitType::kPlane : UnitType::kInfantry;
        UnitGO* counter = unit.unitGO;
        TileGO& hex = *counter->tileGO;
        std::swap(hex.groundUnitGO, hex.airUnitGO);
        o_to = std::move(o_from);
        counter->SetSprite();
    };
    if (o_tile.GroundUnit && o_tile.GroundUnit->IsParatrooper && !o_tile.AirUnit && o_tile.GroundUnit->unitGO) {
        move(o_tile.GroundUnit, o_tile.AirUnit, true);
        Tell("info-paratroopers airborne", kNoticeSeconds);
    } else if (o_tile.AirUnit && o_tile.AirUnit->IsParatrooper && !o_tile.GroundUnit && o_tile.AirUnit->unitGO) {
        move(o_tile.AirUnit, o_tile.GroundUnit, false);
        Tell("info-paratroopers grounded", kNoticeSeconds);
    }
}

void MapEditorGO::ChangeSubmarineState(Tile& o_tile)
{
    Unit* submarine = o_tile.GroundUnit.get();
    if (!submarine || !submarine->IsSubmarine)
        return;
    submarine->NumberOfTurnsUnderWater = 0;
    submarine->IsSubmerged = !submarine->IsSubmerged;
    Redraw(*submarine);
    Tell(submarine->IsSubmerged ? "info-submarine submerged" : "info-submarine surfaced", kNoticeSeconds);
}
