/*
 * Decides whether a boat or plane should break off for repair or supplies, and where it should go.
 * A null goal means that it carries on. Planes take the nearest base by straight distance and then
 * check whether their condition or fuel calls for it. Boats search the water by movement cost,
 * because the length of the voyage decides whether a fit boat may stay out. That search keeps its
 * costs in the tiles themselves, so two searches cannot be interleaved.
 */
#include "ai/goals/goal_search.h"
#include "battlefield/map_go.h"
#include "model/turn_state.h"

#include <deque>

namespace {

constexpr float kPlaneRepairStrength = 0.5f;
constexpr float kPlaneRepairStrengthInRain = 0.75f;
constexpr float kDistancePerFuel = 6;
constexpr float kBoatRepairStrength = 0.6f;
constexpr float kBerthKeptBelowStrength = 0.9f;
constexpr int kBoatFuelReserve = 10;

Tile* NearestAirBase(const Unit& p_plane, const Tile& p_from)
{
    Tile* nearest = nullptr;
    const auto consider = [&](Tile* p_base) {
        if (!nearest || Distance(p_from, *p_base) < Distance(p_from, *nearest))
            nearest = p_base;
    };
    for (const TileGO* hex : MapGO::listOfAllVps) {
        Tile& point = *hex->tile;
        if (point.unreachable || !(point.enumType == TileTypes::AIRPORT || point.IsReinforcementTile) ||
            !IsIntact(point) || !IsAllied(point.ownerPlayer))
            continue;
        // An occupied base still serves through the open hexes around it.
        if (!point.AirUnit)
            consider(&point);
        else
            for (Tile* next : point.neighbours)
                if (IsOpenSky(*next))
                    consider(next);
    }
    if (p_plane.CanBeRefueledOnCarrier)
        for (const auto& unit : TurnState::currPlayer->ListOfUnits)
            if (unit->IsCarrier && !unit->IsDead && unit->unitGO)
                consider(unit->unitGO->tileGO->tile);
    return nearest;
}

bool MustReturnToBase(const Unit& p_plane, float p_distanceToBase)
{
    // In rain the distance plays no part: one spent round, three quarters strength or less, or
    // under half the fuel is enough.
    if (TurnState::isRaining)
        return p_plane.CurrAmmo < p_plane.MaxAmmo || p_plane.GetHPPercent() <= kPlaneRepairStrengthInRain ||
               p_plane.CurrAutonomy < p_plane.MaxAutonomy / 2;
    // Adds one more full move to the way home, so that the plane turns back before that move would
    // strand it. With 5 fuel it can cover 30; a base at 20 and a move worth 12 make 32, so it
    // returns.
    const float flight = p_distanceToBase + float(p_plane.CurrMP) * GoalSearch::kDistancePerRange;
    return p_plane.GetHPPercent() <= kPlaneRepairStrength || flight > float(p_plane.CurrAutonomy) * kDistancePerFuel ||
           (p_plane.CurrAmmo == 0 && p_plane.MaxAmmo >= 1);
}

bool IsOutOfAmmunition(const Unit& p_unit)
{
    return p_unit.CurrAmmo == 0 && !p_unit.IsCommander;
}

bool IsNavigable(const Unit& p_boat, const Tile& p_tile)
{
    // Only a visible unit blocks the way, so the route does not give away what the fog hides.
    if (p_tile.isVisible && p_tile.GroundUnit && !IsAllied(p_tile.GroundUnit))
        return false;
    if (IsSea(p_tile))
        return true;
    const bool isInlandWater = IsRiver(p_tile) || p_tile.enumType == TileTypes::CITY || p_tile.Bridge;
    return (IsHarbour(p_tile) || (p_boat.IsPatrolBoat && isInlandWater)) && p_tile.HasOwnerPlayer() &&
           IsAllied(p_tile.terrainOwner);
}

bool IsPortFor(const Unit& p_boat, const Tile& p_tile)
{
    // A convoy may not use a port with its own OwnerName; it has to reach one of an ally.
    return (IsHarbour(p_tile) || (p_boat.IsPatrolBoat && p_tile.enumType == TileTypes::CITY)) &&
           IsAllied(p_tile.ownerPlayer) && !(p_boat.IsConvoy && p_tile.OwnerName == p_boat.OwnerName);
}

bool IsBerthFor(const Unit& p_boat, const Tile& p_tile)
{
    if (!(IsSea(p_tile) || (p_boat.IsPatrolBoat && IsRiver(p_tile))) || !IsNavigable(p_boat, p_tile))
        return false;
    const auto& moored = p_tile.GroundUnit;
    // An allied ship keeps its berth while it is below 0.9 strength or out of ammunition. One at
    // 0.95 with rounds left does not rule the berth out.
    return !IsAllied(moored) || !(moored->GetHPPercent() < kBerthKeptBelowStrength || IsOutOfAmmunition(*moored));
}

// The cheapest berth, or null. The best berth's cost only ever falls, so the search of the whole sea can be given up
// as soon as that cost is no more than p_nearEnough, at which the boat stays out.
Tile* FindBerthBeyond(const Unit& p_boat, Tile& p_from, int p_nearEnough)
{
    Tile::SetupAllForAStar();
    p_from.Search().cost = 0;
    std::deque<Tile*> queue{&p_from};
    Tile* best = nullptr;
    for (; !queue.empty(); queue.pop_front()) {
        Tile& tile = *queue.front();
        // Cleared before the neighbours are visited, so that a tile can queue again if a cheaper
        // way to it turns up later.
        tile.Search().OnQueue = false;
        for (Tile* next : tile.neighbours) {
            const int cost = tile.Search().cost + next->MPCost;
            if (!IsNavigable(p_boat, *next) || cost >= next->Search().cost)
                continue;
            next->Search().cost = cost;
            // A tile already waiting needs no second entry, since its lowered cost is read when
            // its turn comes.
            if (std::exchange(next->Search().OnQueue, true))
                continue;
            queue.push_back(next);
            if (IsPortFor(p_boat, *next))
                for (Tile* berth : next->neighbours)
                    if (IsBerthFor(p_boat, *berth) && (!best || berth->Search().cost < best->Search().cost))
                        best = berth;
        }
        if (best && best->Search().cost <= p_nearEnough)
            return nullptr;
    }
    return best;
}

Tile* FindBerth(const Unit& p_boat, Tile& p_from)
{
    const bool isFit = !p_boat.IsConvoy && p_boat.GetHPPercent() >= kBoatRepairStrength && !IsOutOfAmmunition(p_boat);
    if (isFit && p_boat.CurrAutonomy >= p_boat.MaxAutonomy)
        return nullptr;

    // A boat beside an undefended enemy point that it can take does not leave for repairs.
    const auto isPrize = [&](const Tile& p_tile) {
        return p_tile.Capturable && p_tile.IsVictoryPoint && IsEnemy(p_tile.ownerPlayer) && !p_tile.GroundUnit &&
               (IsSea(p_tile) || !p_boat.IsFilterBoat());
    };
    const auto isAlliedHarbour = [](const TileGO* p_hex) {
        return IsHarbour(*p_hex->tile) && IsAllied(p_hex->tile->ownerPlayer);
    };
    if (FirstOf(p_from.neighbours, isPrize) || std::ranges::none_of(MapGO::listOfAllVps, isAlliedHarbour))
        return nullptr;
    // A fit boat with 30 fuel stays out if a berth costs 20 or less. An unfit boat passes -1,
    // which no sum of non-negative costs can meet, so it takes a berth at whatever distance.
    return FindBerthBeyond(p_boat, p_from, isFit ? p_boat.CurrAutonomy - kBoatFuelReserve : -1);
}

} // namespace

Tile* FindRepairGoal(const GoalSearch& p_search)
{
    const Unit& unit = p_search.unit;
    if (unit.IsBoat())
        return FindBerth(unit, p_search.here);
    // A plane that has already attacked this turn gets no repair goal here.
    if (!unit.IsPlane() || unit.IsParatrooper || unit.IsMissile || unit.HasAttacked)
        return nullptr;
    Tile* base = NearestAirBase(unit, p_search.here);
    return base && MustReturnToBase(unit, Distance(p_search.here, *base)) ? base : nullptr;
}
