/*
 * Puts units on the editor's board, opens the store and the reserve, and toggles the states of
 * units by tile. A unit waits in DeploymentState::selectedUnit until SpawnUnit finds no refusal
 * for the given tile and hands it to MapGO::PutOnBoard. PlaceLoadedUnits applies the same ground
 * rules to units that already stand on the map's tiles. The refusal helpers return a translation
 * key or null, and Tell turns such a key into a toast.
 */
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

// Why the ground of the tile cannot carry the unit; null when it can.
const char* RefusalOfGround(const Unit& p_unit, const Tile& p_tile)
{
    const bool isSea = p_tile.Type == TileType::kSea;
    // A boat needs sea, save that a patrol boat may also stand on a river; units that are neither
    // boats nor armoured trains pass every test here.
    if (p_unit.IsBoat() && !isSea && !(p_unit.IsPatrolBoat && p_tile.Type == TileType::kRiver))
        return "error-invalid spawn tile ship";
    if (p_unit.IsArmouredTrain && !p_tile.Railroad)
        return "error-invalid spawn tile train";
    return nullptr;
}

// Why the unit cannot stand on the tile; null when it can.
const char* RefusalToPlace(const Unit& p_unit, const Tile& p_tile)
{
    if (const char* refusal = RefusalOfGround(p_unit, p_tile))
        return refusal;
    // Planes and other units fill separate slots, so a plane can be put over an occupied ground
    // slot and the reverse.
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
    // Equal means that both slots are filled or both are empty, and neither case has a lone unit.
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
    // The chosen palette tile and the tile of the panel are both let go, so Populate below marks
    // no row as chosen.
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
    // A refused unit stays selected, so another tile can be tried.
    if (const char* refusal = RefusalToPlace(*unit, o_tile))
        return Tell(refusal, kRefusalSeconds);
    unit->IsReserve = false;
    MapGO::PutOnBoard(unit, *o_tile.tileGO).SetSprite();
    // The unit is deployed once: with the selection empty, the next call returns at the first
    // check.
    DeploymentState::selectedUnit.reset();
    MapGO::selectedUnitGO = nullptr;
}

// A file may put a unit where the editor would not: a ship on land, a train off the rails. Its side keeps it in the
// reserve, to be placed again; a unit of no side is left out. Buildings stand where play built them.
void MapEditorGO::PlaceLoadedUnits()
{
    const GameData& game = GameData::GetInstance();
    QStringList moved;
    QStringList dropped;
    for (const auto& tile : CurrentMap().TilesTable) {
        for (std::shared_ptr<Unit>* slot : {&tile->GroundUnit, &tile->AirUnit}) {
            // This copy keeps the unit alive after its slot is emptied below.
            const std::shared_ptr<Unit> unit = *slot;
            if (!unit || !RefusalOfGround(*unit, *tile))
                continue;
            slot->reset();
            Player* side = game.FindPlayerByName(unit->OwnerName);
            // A side of that name is not enough; its list must hold this very unit, else the unit
            // counts as dropped.
            const bool isKept = side && std::ranges::find(side->ListOfUnits, unit) != side->ListOfUnits.end();
            (isKept ? moved : dropped) << unit->GetUnitName() + QString(" (%1, %2)").arg(tile->PosX).arg(tile->PosY);
            // A kept unit stays a kill goal if it was one; only a dropped one is struck from that
            // list.
            if (isKept)
                unit->IsReserve = true;
            else
                CurrentMap().listOfUnitsThatNeedToBeKilled.erase(unit);
        }
    }
    QStringList report;
    if (!moved.isEmpty())
        report << LocalizationManager::Translate("info-loaded units to reserve") + moved.join(", ");
    if (!dropped.isEmpty())
        report << LocalizationManager::Translate("info-loaded units dropped") + dropped.join(", ");
    if (!report.isEmpty())
        ShowMessage(report.join("\n\n"), false);
}

void MapEditorGO::PlaceOrChooseUnitAt(Tile& o_tile)
{
    // The lone unit is chosen before anything is placed, so the choice falls on the unit that
    // stood there and not on the one being put down.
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
            // The flag and the map's list change together: the condition above flips IsKillGoal
            // and takes the new value, so on inserts and off erases.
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
        // Taken before the slots change; the reference stays valid because moving a shared_ptr
        // hands over the object without relocating it.
        Unit& unit = *o_from;
        unit.IsDropable = p_isAirborne;
        unit.Type = p_isAirborne ? UnitType::kPlane : UnitType::kInfantry;
        UnitGO* counter = unit.unitGO;
        TileGO& hex = *counter->tileGO;
        // The hex's counters change places together with the tile's slots, so model and board
        // agree; the checks below have made sure that the target slot is empty.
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
    // Every switch starts the count of turns afresh, in both directions.
    submarine->NumberOfTurnsUnderWater = 0;
    submarine->IsSubmerged = !submarine->IsSubmerged;
    Redraw(*submarine);
    Tell(submarine->IsSubmerged ? "info-submarine submerged" : "info-submarine surfaced", kNoticeSeconds);
}
