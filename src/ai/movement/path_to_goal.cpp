/*
 * Turns a unit's goal into a path and then into the hex where it ends this turn. GetPathToGoal
 * plans the route; on failure it blacklists the goal and starts again through Move, up to a limit.
 * GetClickedTile later reads the stored path, works out how far the movement points go along it,
 * and picks the potential hex nearest to that spot. The path therefore has to be planned before
 * the destination is chosen.
 */
#include "ai/ai.h"
#include "ai/movement/route_planner.h"
#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"

namespace {

constexpr int kMostRetries = 14;
constexpr size_t kLongestVoyage = 100;
constexpr float kLowFuelShare = 0.15f;

void ClaimPontoons(const std::vector<Tile*>& p_route)
{
    for (const Tile* tile : p_route)
        if (const auto& unit = tile->GroundUnit; IsAllied(unit) && unit->IsPontoonBridge)
            unit->OthersNeedUsAsBridge = unit->OthersNeedUsAsBridgeNotArtificially = true;
}

// This turn's move would end on a friend's hex, and not merely because the unit queues for a harbour.
bool EndsOnAFriend(const Unit& p_unit, const std::vector<Tile*>& p_route, const RoutePlanner& p_planner)
{
    const Tile* last = nullptr;
    int spent = 0;
    for (const Tile* tile : p_route) {
        if (last && IsHarbour(*last) && IsSea(*tile) && !tile->isFrozen)
            return false;
        // With 5 movement points and steps of 2, 2 and 2, the unit ends on the second hex, because
        // the third would bring the sum to 6. If even the first step is too dear, last stays null
        // and the answer is false.
        spent += p_planner.WalkingCost(*tile);
        if (spent > p_unit.CurrMP)
            break;
        last = tile;
    }
    return last && IsAllied(last->GroundUnit);
}

bool NeedsHarbour(const Unit& p_boat)
{
    return p_boat.GetHPPercent() < 1 || p_boat.CurrAmmo == 0 ||
           float(p_boat.MaxAutonomy) * kLowFuelShare > float(p_boat.CurrAutonomy);
}

// The part of the planned path that the unit can cover this turn.
struct Leg {
    const Tile* end = nullptr;
    const Tile* harbourExit = nullptr;
};

Leg ThisTurnsLeg(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const RoutePlanner planner(unit, false);
    Leg leg;
    int spent = 0;
    for (const TileGO* hex : p_unitGO.AIpathToVP) {
        const Tile& tile = *hex->tile;
        if (unit.IsPlane()) {
            spent += 1;
        } else if (unit.IsOnBoat && !IsSea(tile)) {
            // Going ashore costs the whole allowance. With 4 points it works as the first step,
            // but after a sea step of 1 the sum is 5 and the leg ends at sea.
            spent += unit.CurrMP;
        } else {
            spent += planner.WalkingCost(tile);
            // Recorded before the budget test, so the harbour is known even when the unit has no
            // points left to sail out of it.
            if (IsSea(tile) && leg.end && IsHarbour(*leg.end))
                leg.harbourExit = leg.end;
        }
        if (spent > unit.CurrMP)
            break;
        leg.end = &tile;
    }
    return leg;
}

bool IsBehindTheLine(const Unit& p_unit, const Tile& p_tile)
{
    const auto mayHideGarrison = [](const Tile& p_near) {
        return p_near.IsVictoryPoint && !p_near.isVisible && IsEnemy(p_near.ownerPlayer);
    };
    // Tanks may enter fog and flak may stand in contact with the enemy, but neither may stop on or
    // beside a hidden enemy victory point.
    return (p_tile.isVisible || p_unit.IsTank()) && (p_unit.IsFilterAA() || !IsInContact(p_tile)) &&
           !AnyOnOrBeside(p_tile, mayHideGarrison);
}

TileGO* ChooseDestination(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const Leg leg = ThisTurnsLeg(p_unitGO);
    // An empty path also ends here, as it gives the leg no end.
    if (!leg.end || (leg.harbourExit && Contains(p_unitGO.tileGO->tile->neighbours, leg.harbourExit)))
        return nullptr;

    const bool isCautious = unit.IsCommander || IsLongRangeArtillery(unit) || unit.IsFilterAA();
    TileGO* nearest = nullptr;
    for (TileGO* hex : p_unitGO.listOfpotentialTiles) {
        const bool isHarbourTarget = leg.harbourExit && IsHarbour(*hex->tile);
        // A land unit bound for the sea takes the first harbour listed, whatever its distance and
        // without the test for cautious units.
        if (isHarbourTarget && !unit.IsOnBoat)
            return hex;
        const bool isNearer = !nearest || Distance(*hex->tile, *leg.end) < Distance(*nearest->tile, *leg.end);
        if (isNearer && (!isCautious || IsBehindTheLine(unit, *hex->tile)))
            nearest = hex;
        // A unit already on a boat looks no further than the first harbour, though a nearer hex
        // listed before it still wins.
        if (isHarbourTarget)
            break;
    }
    return nearest;
}

} // namespace

void AI::GetPathToGoal()
{
    // The blacklist has to survive the retries, or the same goal could be picked again, so it is
    // cleared only before the first attempt.
    if (_pathingCount == 0)
        ClearUnreachable();
    UnitGO& counter = *MapGO::selectedUnitGO;
    if (PlanPath(counter))
        return;

    MarkUnreachable(*counter.goal);
    if (_vpGOFromNeighbourGoal)
        MarkUnreachable(*_vpGOFromNeighbourGoal);
    _lastUnitIDusingUnreachable = counter.unit->ID;
    // Starting from 0 with 4 enemy points, the first three failures retry and the fourth gives up.
    // With 20 points the limit is 14 retries.
    if (++_pathingCount <= kMostRetries && _pathingCount < int(_enemyVPsGO.size()))
        Move();
}

bool AI::PlanPath(UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    Tile& source = *p_unitGO.tileGO->tile;
    const Tile& goal = *p_unitGO.goal->tile;
    // Cleared first, so a failed plan does not leave an old path behind.
    p_unitGO.AIpathToVP.clear();

    RoutePlanner planner(unit, _canPerformLandings);
    if (!planner.MayReach(source, goal))
        return false;
    auto route = planner.FindRoute(source, goal, false);
    if (route && !unit.IsPlane() && !unit.IsBoat() && !planner.IsTrain() && EndsOnAFriend(unit, *route, planner)) {
        ClaimPontoons(*route);
        // The second result replaces the first even if it is empty, in which case the goal counts
        // as unreachable.
        route = planner.FindRoute(source, goal, true);
    }
    if (!route) {
        _engineersNeeded |= planner.WasBlockedByWater();
        return false;
    }

    // A voyage of more than 100 hexes still counts as planned, so there is no retry, but the path
    // stays empty and the boat gets no destination from it.
    if (!unit.IsBoat() || route->size() <= kLongestVoyage) {
        ClaimPontoons(*route);
        for (const Tile* tile : *route)
            p_unitGO.AIpathToVP.push_back(tile->tileGO);
    }
    return true;
}

void AI::GetClickedTile()
{
    UnitGO& counter = *MapGO::selectedUnitGO;
    // A boat in need that already has a harbour around it chooses its own hex and so stays where
    // it is.
    if (counter.unit->IsBoat() && NeedsHarbour(*counter.unit) &&
        MapGO::IsThereACertainTileAround(*counter.tileGO, Facility::Harbour)) {
        _tileGOForMovement = counter.tileGO;
    } else if (TileGO* destination = ChooseDestination(counter)) {
        _tileGOForMovement = destination;
        // The move is quick only if both its start and its end lie in fog.
        counter.isQuickMove = destination->isInFogOfWar && counter.tileGO->isInFogOfWar;
    }
}
