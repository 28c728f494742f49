/*
 * Turns pointer strokes and taps on the board into changes to the map's tiles. PaintAt and TapAt
 * find the hex, choose the value a flag mode will write, and call SetTile, which applies the paint
 * mode to the tiles under the brush. In tile placing the way-joining steps run first, because they
 * rename the palette tile that PaintTile then copies. The stroke's memory (last painted tile,
 * previous way tile and its piece) lasts until EndStroke; without that reset a new road would join
 * on to the old one.
 */
#include "battlefield/map_go.h"
#include "battlefield/unit_go.h"
#include "editor/brush.h"
#include "editor/map_editor.h"
#include "editor/road_joining.h"
#include "engine/input.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/unit.h"

namespace {

constexpr QLatin1StringView kAutoRoadFilters[] = {TileFilter::kRoad,     TileFilter::kCoast, TileFilter::kDesertRoad,
                                                  TileFilter::kRailroad, TileFilter::kRiver, TileFilter::kDesertRiver};

bool CanFreeze(const Tile& p_tile)
{
    return p_tile.Type == TileType::kRiver || p_tile.Type == TileType::kSea || p_tile.Bridge;
}

void Redraw(Tile& p_tile)
{
    p_tile.SetRuntimeOptimizations();
    emit ModelEvents::Get().TileChanged(p_tile);
}

// Takes the unit out of its side's list and of the scenario's goals, and its counter off the board.
void RemoveUnit(std::shared_ptr<Unit>& o_slot)
{
    // This copy keeps the unit alive to the end of the function, after its list entry and its slot
    // have let go of it.
    const std::shared_ptr<Unit> unit = o_slot;
    if (!unit)
        return;
    Map& map = CurrentMap();
    if (Player* owner = unit->OwnerPlayer) {
        auto& units = owner->ListOfUnits;
        const auto listed = std::ranges::find(units, unit->ID, [](const auto& p_unit) { return p_unit->ID; });
        if (listed != units.end()) {
            if (unit->IsKillGoal)
                map.listOfUnitsThatNeedToBeKilled.erase(unit);
            // Gives one purchase back where MaxPurchaseTime is above 0. The count stops at 0: 2
            // becomes 1, and 0 stays 0.
            if (int32_t* bought = owner->PurchasedUnits.Find(unit->Name); bought && unit->MaxPurchaseTime > 0)
                *bought = std::max(*bought - 1, 0);
            units.erase(listed);
        }
    }
    if (unit->unitGO)
        MapGO::RemoveFromBoard(*unit->unitGO);
    o_slot.reset();
}

} // namespace

void MapEditorGO::RemoveUnits(Tile& o_tile)
{
    RemoveUnit(o_tile.AirUnit);
    RemoveUnit(o_tile.GroundUnit);
}

void MapEditorGO::PaintAt(int p_x, int p_y, bool p_isPress)
{
    Tile* tile = hasBoard ? CurrentMap().FindTile(p_x, p_y) : nullptr;
    if (p_isPress) {
        _isStroke = true;
        _lastPainted = nullptr;
    }
    // A drag reports the same hex many times, so it is painted again only on a new press or after
    // the pointer has moved to another tile.
    if (!tile || (!p_isPress && tile == _lastPainted))
        return;
    _lastPainted = tile;
    // The press fixes the value for the whole drag as the opposite of the first tile's flag.
    // Starting on a false tile writes true everywhere, also on tiles already true, rather than
    // flipping each one.
    if (p_isPress && paintMode == PaintMode::CAN_SEASON_CHANGE)
        setTileValueBoolean = !tile->SeasonNeverChanges;
    if (p_isPress && paintMode == PaintMode::CAN_FREEZE)
        setTileValueBoolean = !tile->CanFreezeInWinter;
    if (EditorState::selectedTile || paintMode != PaintMode::TILE_PLACING)
        SetTile(*tile, IsAutoRoadFilter());
}

void MapEditorGO::EndStroke()
{
    _isStroke = false;
    _lastPainted = nullptr;
    previousTile = nullptr;
    previousTileRoad = QString();
}

void MapEditorGO::TapAt(int p_x, int p_y)
{
    Tile* tile = hasBoard ? CurrentMap().FindTile(p_x, p_y) : nullptr;
    if (!tile)
        return;
    // PaintTile dereferences the palette tile unchecked, so a tap without one must leave here, as
    // PaintAt does with its own test.
    if (paintMode == PaintMode::TILE_PLACING && !EditorState::selectedTile)
        return PlaceOrChooseUnitAt(*tile);
    if (paintMode == PaintMode::CAN_SEASON_CHANGE)
        setTileValueBoolean = !tile->SeasonNeverChanges;
    if (paintMode == PaintMode::CAN_FREEZE)
        setTileValueBoolean = !tile->CanFreezeInWinter;
    SetTile(*tile, false);
}

bool MapEditorGO::IsAutoRoadFilter() const
{
    return std::ranges::find(kAutoRoadFilters, filter) != std::end(kAutoRoadFilters);
}

void MapEditorGO::SetTile(Tile& p_centre, bool p_isAutoRoad)
{
    if (paintMode == PaintMode::TILE_PLACING) {
        if (p_isAutoRoad)
            JoinWays(p_centre);
        if (selectedTileName.contains(QLatin1StringView("Road")) && previousTile)
            ConnectRoadToCityOnEnd(p_centre);
    }
    for (Tile* tile : TilesUnderBrush(CurrentMap(), p_centre, brushSize)) {
        switch (paintMode) {
        case PaintMode::CAN_FREEZE:
            // A tile that cannot freeze keeps its old flag but is still marked.
            if (CanFreeze(*tile))
                tile->CanFreezeInWinter = setTileValueBoolean;
            MarkForPaintMode(*tile);
            break;
        case PaintMode::CAN_SEASON_CHANGE:
            if (tile->Season != Seasons::kDesert)
                tile->SeasonNeverChanges = setTileValueBoolean;
            MarkForPaintMode(*tile);
            break;
        case PaintMode::UNIT_REMOVAL: RemoveUnits(*tile); break;
        case PaintMode::TILE_PLACING: PaintTile(*tile); break;
        }
    }
}

void MapEditorGO::PaintTile(Tile& o_tile)
{
    const Tile& chosen = *EditorState::selectedTile;
    o_tile.Type = chosen.Type;
    o_tile.FilterType = chosen.FilterType;
    o_tile.MPCost = chosen.MPCost;
    o_tile.DamageModificator = chosen.DamageModificator;
    o_tile.MoneyProductionPerTurn = chosen.MoneyProductionPerTurn;
    o_tile.MoneyReward = chosen.MoneyReward;
    o_tile.Name = chosen.Name;
    o_tile.IsReinforcementTile = chosen.IsReinforcementTile;
    o_tile.Railroad = chosen.Railroad;
    o_tile.IsOfficial = chosen.IsOfficial;
    o_tile.Bridge = chosen.Bridge;
    o_tile.Manpower = chosen.Manpower;
    o_tile.OccupiedManpower = chosen.OccupiedManpower;
    o_tile.Season = season;
    o_tile.IsBridgeDestroyed = false;
    o_tile.isFrozen = false;
    // Has to follow the copying of Type and Bridge, which CanFreeze reads: a freezable river
    // painted over with unbridged land loses the flag.
    if (o_tile.CanFreezeInWinter && !CanFreeze(o_tile))
        o_tile.CanFreezeInWinter = false;
    Redraw(o_tile);
}

void MapEditorGO::JoinWays(Tile& p_tile)
{
    const std::optional<WayKind> kind = WayKindOf(selectedTileName);
    if (!kind) {
        if (selectedTileName.contains(QLatin1StringView("Coast")))
            StaticClass::SetAutoCoasts(p_tile);
        return;
    }
    if (!previousTile) {
        previousTile = &p_tile;
        return;
    }
    if (previousTile == &p_tile)
        return;
    Tile& previous = *previousTile;
    const auto direction = DragDirectionBetween({previous.PosX, previous.PosY}, {p_tile.PosX, p_tile.PosY});
    if (!direction)
        return;
    // The piece behind is bent towards the new hex first, then the bent piece is looked up again
    // for the new hex. Dragging NE from Road1 makes the old hex Road13 and the new one Road4,
    // which continues as Road4 while the drag stays NE. If no bend exists, both hexes and
    // previousTile are left alone.
    const std::optional<QString> turned = JoinedPiece(*kind, previous.Name, *direction);
    if (!turned)
        return;
    previous.Name = *turned;
    Redraw(previous);
    const QString straight = JoinedPiece(*kind, *turned, *direction).value_or(*turned);
    p_tile.Name = straight;
    EditorState::selectedTile->Name = straight;
    previousTileRoad = straight;
    previousTile = &p_tile;
}

void MapEditorGO::ConnectRoadToCityOnEnd(Tile& p_tile)
{
    if (Input::IsHeld(KeyCode::LeftControl))
        return;
    std::vector<Tile*> around{&p_tile};
    around.insert(around.end(), p_tile.neighbours.begin(), p_tile.neighbours.end());
    // Neighbours are tried to the end without stopping, so with several towns around, the last one
    // that has a joint decides the piece.
    for (const Tile* tile : around) {
        if (tile->Type != TileType::kCity && tile->Type != TileType::kHarbour)
            continue;
        const auto direction = DragDirectionBetween({previousTile->PosX, previousTile->PosY}, {tile->PosX, tile->PosY});
        if (!direction)
            continue;
        if (const auto joint = CityJoint(previousTileRoad, *direction))
            EditorState::selectedTile->Name = *joint;
    }
}
