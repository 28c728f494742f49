/*
 * Decides which orders the selected unit may be given, without changing anything on the board
 * apart from EraseSupplyLine. CommandedUnit finds a unit that the local player may command,
 * IsOrderOffered tells whether an order suits that kind of unit and its ground, and IsOrderAllowed
 * joins both with the detailed conditions of the order. The helpers follow the counter's unit and
 * hex without checking them, so they rely on CommandedUnit having gone first.
 */
#include "ui/battle/hud/unit_orders.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "ui/battle/ui_manager.h"

namespace {
constexpr int kMaxTurnsUnderWater = 3;
constexpr float kLeastHealthToDive = 0.15f;

bool IsAircraft(const Unit& p_unit)
{
    return p_unit.IsFilterFighter() || p_unit.IsFilterCAS() || p_unit.IsFilterBomber();
}

bool IsNear(const UnitGO& p_unitGO, Facility p_one, Facility p_other)
{
    return MapGO::IsThereACertainTileAround(*p_unitGO.tileGO, p_one) ||
           MapGO::IsThereACertainTileAround(*p_unitGO.tileGO, p_other);
}

bool IsNearAirfield(const UnitGO& p_unitGO)
{
    return IsNear(p_unitGO, Facility::Airport, Facility::Reinforcement);
}

// Boats need a big harbour close by and aircraft an airfield. Land units must stand on a victory
// point of the current player or an ally, not at low production, and must not be aboard anything.
bool IsAtWorkshop(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const Tile& tile = *p_unitGO.tileGO->tile;
    if (unit.IsFilterBoat())
        return MapGO::IsThereACertainTileAround(*p_unitGO.tileGO, Facility::BigHarbour);
    if (IsAircraft(unit))
        return IsNearAirfield(p_unitGO);
    return tile.IsVictoryPoint && tile.ownerPlayer && tile.ownerPlayer->isAlliedWithCurrentPlayer &&
           tile.NumberOfTurnsAtLowProd == 0 && !unit.IsDropable && !unit.IsOnBoat && !unit.IsTrain && unit.MaxMP > 0;
}

// Buildings and units without an owner do not count, and neither do planes, since only the ground
// record is read.
bool HoldsEnemyTroops(const Tile* p_tile)
{
    const Unit* unit = p_tile->GroundUnit.get();
    return unit && !unit->IsFilterBuilding() && unit->OwnerPlayer && unit->OwnerPlayer->isAtWarWithCurrentPlayer;
}

bool CanUpgrade(const UnitGO& p_unitGO)
{
    // One enemy on a neighbouring hex is enough to bar the upgrade.
    return IsAtWorkshop(p_unitGO) && std::ranges::none_of(p_unitGO.tileGO->tile->neighbours, HoldsEnemyTroops);
}

bool CanUndo(const UnitGO& p_unitGO)
{
    const TileGO* previous = p_unitGO.prevTile;
    // The hex to return to must still be free on the unit's own level: a plane may go back over a
    // ground unit, but not to a hex that holds another plane.
    return p_unitGO.canUndo && previous && !(p_unitGO.unit->IsPlane() ? previous->airUnitGO : previous->groundUnitGO);
}

bool CanDrop(const TileGO& p_hex)
{
    // The ground level must be empty because the troops land on the plane's own hex.
    return !TurnState::isRaining && !p_hex.groundUnitGO && p_hex.tile->Type != TileType::kSea &&
           p_hex.tile->Type != TileType::kRiver;
}

bool CanWorkOnBridge(const Unit& p_unit, const Tile& p_tile)
{
    // Engineers may work on a bridge in either state. Partisans and paratroopers already on the
    // ground can only destroy, so a bridge that is down is nothing to them.
    const bool canSabotage = p_unit.IsPartisans || (p_unit.IsParatrooper && !p_unit.IsDropable);
    return p_tile.Bridge && p_unit.ActionPoints > 0 &&
           (p_unit.IsEngineers || (canSabotage && !p_tile.IsBridgeDestroyed));
}

bool CanDiveOrSurface(const Unit& p_unit)
{
    // The floats keep the fraction that integer division would lose: with 10 as the maximum, 2
    // points give 0.2 and pass, 1 gives 0.1 and fails. The turns under water must be 0, 1 or 2.
    const bool isFit = p_unit.NumberOfTurnsUnderWater<kMaxTurnsUnderWater&& float(p_unit.CurrHP) / float(p_unit.MaxHP)>
                           kLeastHealthToDive;
    // A submerged boat skips the fitness test, so a damaged one can still come up.
    return p_unit.ActionPoints > 0 && (p_unit.IsSubmerged || isFit);
}

bool CanEmbark(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const Tile& tile = *p_unitGO.tileGO->tile;
    if (tile.NumberOfTurnsAtLowProd != 0)
        return false;
    // In the air and at sea the order means getting off, so the place must be one where the troops
    // can land: an airport for paratroopers, a harbour for those on a boat. A real warship is not
    // IsOnBoat and is refused.
    if (unit.IsPlane())
        return !unit.CanBeRefueledOnCarrier && unit.IsParatrooper && tile.enumType == TileTypes::AIRPORT;
    if (unit.IsBoat())
        return unit.IsOnBoat && tile.enumType == TileTypes::HARBOUR;

    const bool hasTransport = (tile.Type == TileType::kAirport && unit.IsParatrooper) ||
                              tile.Type == TileType::kHarbour || tile.Type == TileType::kCity ||
                              p_unitGO.HasAvailableRailroadNearby();
    // Units that cannot move, armoured trains and buildings are never carried.
    return hasTransport && unit.MaxMP > 0 && !unit.IsArmouredTrain && !unit.IsFilterBuilding();
}

// The carrier may be on the plane's own hex or on a neighbouring one. IsOverCatapult is stricter
// about the place and accepts only the same hex.
bool IsNearCarrier(const Unit& p_plane, const Tile& p_tile)
{
    const auto holdsCarrier = [&](const Tile* p_near) {
        const Unit* ship = p_near->GroundUnit.get();
        return p_near->Type == TileType::kSea && ship && ship->IsCarrier &&
               ship->OwnerPlayer->Faction == p_plane.OwnerPlayer->Faction;
    };
    return holdsCarrier(&p_tile) || std::ranges::any_of(p_tile.neighbours, holdsCarrier);
}

bool IsOverCatapult(const Unit& p_plane, const Tile& p_tile)
{
    const Unit* ship = p_tile.GroundUnit.get();
    return p_tile.enumType == TileTypes::SEA && ship && ship->CanCatapultPlanes &&
           ship->OwnerPlayer->IsAlliedWith(*p_plane.OwnerPlayer);
}

// Land units need no particular place: their supply route decides what arrives.
bool IsWhereSuppliesCome(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const Tile& tile = *p_unitGO.tileGO->tile;
    if (unit.IsPlane()) {
        if (unit.CanBeRefueledOnCarrier)
            return IsNearCarrier(unit, tile) || IsNearAirfield(p_unitGO);
        if (unit.IsCatapultPlane)
            return IsOverCatapult(unit, tile) || IsNearAirfield(p_unitGO);
        return !unit.IsMissile && IsNearAirfield(p_unitGO);
    }
    if (unit.IsBoat()) {
        // Patrol boats can also be supplied near a city or town, other boats only near a harbour
        // or reinforcement hex.
        return !unit.IsSubmerged && (IsNear(p_unitGO, Facility::Harbour, Facility::Reinforcement) ||
                                     (unit.IsPatrolBoat && IsNear(p_unitGO, Facility::City, Facility::Town)));
    }
    return !unit.IsTrain;
}

bool CanResupply(const UnitGO& p_unitGO, bool p_isInNeed)
{
    // A unit that has spent part of its turn's action points has to wait, whatever it lacks.
    return p_isInNeed && p_unitGO.unit->ActionPoints >= Unit::kActionPointsPerTurn && IsWhereSuppliesCome(p_unitGO);
}

bool NeedsAmmo(const Unit& p_unit)
{
    // Being short is not enough: a unit marked as resupplied is refused while the mark stands.
    // NeedsFuel works the same way.
    return p_unit.CurrAmmo != p_unit.MaxAmmo && !p_unit.HasResuppliedAmmo;
}

bool NeedsFuel(const Unit& p_unit)
{
    return p_unit.CurrAutonomy != p_unit.MaxAutonomy && !p_unit.HasResuppliedFuel;
}
} // namespace

UnitGO* CommandedUnit()
{
    UnitGO* selected = MapGO::selectedUnitGO;
    // A dying unit or one without a hex may still be selected, and the callers go on to use its
    // hex.
    if (!selected || selected->isDying || !selected->tileGO || !UIManager::IsLocalHumanTurn())
        return nullptr;
    const Player* owner = selected->unit->OwnerPlayer;
    return owner && !owner->IsComputer ? selected : nullptr;
}

// Looks only at the kind of unit and the ground, not at action points or whose turn it is, so it
// can be asked of a unit that is not selected. Orders without a case are offered to all.
bool IsOrderOffered(UnitOrder p_order, const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const TileTypes ground = p_unitGO.tileGO->tile->enumType;
    switch (p_order) {
    case UnitOrder::Dive: return unit.IsSubmarine;
    case UnitOrder::Drop: return unit.IsDropable;
    case UnitOrder::Bridge: return unit.IsEngineers || unit.IsPartisans || unit.IsParatrooper;
    case UnitOrder::Embark:
        return !IsAircraft(unit) &&
               (ground == TileTypes::HARBOUR || ground == TileTypes::AIRPORT || p_unitGO.HasAvailableRailroadNearby());
    default: return true;
    }
}

bool IsOrderAllowed(UnitOrder p_order)
{
    const UnitGO* counter = CommandedUnit();
    // IsOrderOffered comes first, so CanDrop and CanDiveOrSurface need not ask again whether the
    // unit is a dropable or a submarine.
    if (!counter || counter->isMoving || !IsOrderOffered(p_order, *counter))
        return false;

    const Unit& unit = *counter->unit;
    switch (p_order) {
    case UnitOrder::Undo: return CanUndo(*counter);
    case UnitOrder::Upgrade: return CanUpgrade(*counter);
    case UnitOrder::ResupplyHP: return CanResupply(*counter, unit.CurrHP < unit.MaxHP);
    case UnitOrder::ResupplyAmmo: return CanResupply(*counter, NeedsAmmo(unit));
    case UnitOrder::ResupplyFuel: return CanResupply(*counter, NeedsFuel(unit));
    // The joint order needs both shortages. A unit short of ammunition only has to use the order
    // for ammunition.
    case UnitOrder::ResupplyAmmoAndFuel: return CanResupply(*counter, NeedsAmmo(unit) && NeedsFuel(unit));
    case UnitOrder::Embark: return CanEmbark(*counter);
    case UnitOrder::Bridge: return CanWorkOnBridge(unit, *counter->tileGO->tile);
    case UnitOrder::Dive: return CanDiveOrSurface(unit);
    case UnitOrder::Drop: return CanDrop(*counter->tileGO);
    // These need nothing beyond a unit that can be commanded and stands still.
    case UnitOrder::Sleep:
    case UnitOrder::ToReserve:
    case UnitOrder::Disband: return true;
    }
    return false;
}

void EraseSupplyLine()
{
    // The line is emptied before the signal, so that whoever redraws the overlay finds nothing
    // left to draw.
    MapGO::shownSupplyLine.clear();
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::SupplyLine);
}
