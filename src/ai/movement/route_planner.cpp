/*
 * Finds the way for one unit in two stages that share the search data kept in the tiles
 * themselves. MayReach compares area numbers and then floods outward over open terrain, as judged
 * by PassageTo. FindRoute searches by cost: StepCost picks the rule for flying, sailing, ferrying,
 * rails or marching, and an empty cost bars the step. Both reset the tiles before they search, so
 * neither may run in the middle of the other.
 */
#include "ai/movement/route_planner.h"

#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/priority_queue.h"

namespace {

constexpr int kRadarContactCost = 11;
constexpr int kEmbarkationCost = 50;
constexpr int kOffTheRailsCost = 100;
constexpr int kVehicleOnIceCost = 15;

// What a unit that is seen on a hex adds to the cost of passing through it. One that is neither bars the way.
struct Toll {
    int allied;
    int enemy;

    std::optional<int> For(const std::shared_ptr<Unit>& p_occupant) const
    {
        if (!p_occupant)
            return 0;
        return IsEnemy(p_occupant) ? enemy : IsAllied(p_occupant) ? std::optional(allied) : std::nullopt;
    }
    std::optional<int> On(const Tile& p_tile) const { return p_tile.isVisible ? For(p_tile.GroundUnit) : 0; }
};

constexpr Toll kAirToll{.allied = 0, .enemy = 5};
constexpr Toll kShipToll{.allied = 5, .enemy = 10};
constexpr Toll kTrainToll{.allied = 1, .enemy = 10};
constexpr Toll kMarchToll{.allied = 1, .enemy = 5};
constexpr Toll kObstacleToll{.allied = 0, .enemy = 5};
constexpr Toll kDetourToll{.allied = 10, .enemy = 10};

// An empty cost stays empty whatever is added, so a barred step is still barred once the cost so
// far is put on top.
std::optional<int> operator+(std::optional<int> p_cost, int p_more)
{
    return p_cost ? std::optional(*p_cost + p_more) : p_cost;
}

bool HasIntactBridge(const Tile& p_tile)
{
    return p_tile.Bridge && !p_tile.IsBridgeDestroyed;
}

bool HasAlliedPontoon(const Tile& p_tile)
{
    return IsAllied(p_tile.GroundUnit) && p_tile.GroundUnit->IsPontoonBridge;
}

bool HasRails(const Tile& p_tile)
{
    using enum TileTypes;
    return p_tile.Railroad || Contains(std::array{CITY, HARBOUR, AIRPORT, FACTORY, REFINERY, TRENCH}, p_tile.enumType);
}

// Out of sight, a radar contact raises the cost from 1 to 11, so a detour of up to nine more hexes
// is cheaper than crossing it. In sight, an enemy aircraft makes it 5 + 1 = 6.
std::optional<int> FlyingCost(const Tile& p_to)
{
    if (p_to.isVisible)
        return kAirToll.For(p_to.AirUnit) + 1;
    return MapGO::radarDetections.contains(p_to.tileGO) ? kRadarContactCost : 1;
}

// The source has no parent, so it is left out of the route, and a goal that is the source itself
// gives an empty one.
std::vector<Tile*> RouteBackFrom(Tile* p_goal)
{
    std::vector<Tile*> route;
    for (Tile* tile = p_goal; tile->Search().parent; tile = tile->Search().parent)
        route.push_back(tile);
    std::ranges::reverse(route);
    return route;
}

} // namespace

// Members are initialised in the order the class declares them: _isPlane and _isFastOnRoads must
// stay ahead of _mayUseSea and _isStoppedByObstacles, which read them. The unit is held by
// reference and must outlive the planner.
RoutePlanner::RoutePlanner(const Unit& p_unit, bool p_canPerformLandings)
    : _unit(p_unit), _canPerformLandings(p_canPerformLandings), _isPlane(p_unit.IsPlane()),
      _isShip(p_unit.IsFilterBoat()), _isTrain(p_unit.IsArmouredTrain || p_unit.IsTrain),
      _isFastOnRoads(p_unit.IsTank() || p_unit.IsMechanized),
      _isStoppedByObstacles(_isFastOnRoads || p_unit.IsMotorized),
      _mayUseSea(!_isPlane && (p_unit.IsBoat() || p_canPerformLandings)), _crossesRivers(p_unit.CanMoveOnRivers()),
      _crossesMarshes(p_unit.CanMoveOnMarshes()), _crossesMountains(p_unit.CanMoveOverMountains())
{}

int RoutePlanner::WalkingCost(const Tile& p_tile) const
{
    // Halving rounds down but stops at 1: a hex of 3 costs a fast vehicle 1, and so does a hex of
    // 1.
    return _isFastOnRoads && p_tile.isRoadOrPlain ? std::max(p_tile.MPCost / 2, 1) : p_tile.MPCost;
}

bool RoutePlanner::MayReach(Tile& p_source, const Tile& p_goal) const
{
    if (p_goal.unreachable || IsNeutralTerritory(p_goal) || !ShareAnArea(p_source, p_goal))
        return false;

    Tile::SetupAllForAStar();
    std::vector<Tile*> queue{&p_source};
    for (size_t head = 0; head < queue.size(); ++head) {
        const Tile& tile = *queue[head];
        for (Tile* next : tile.neighbours) {
            if (next->Search().visited)
                continue;
            const Passage passage = _isPlane ? Passage::Open : PassageTo(tile, *next);
            // NotFromHere leaves the hex unmarked, because another neighbour may still open it: a
            // sea hex refused from a beach can be entered later from an allied harbour. Closed
            // marks it for the rest of the flood.
            next->Search().visited = passage != Passage::NotFromHere;
            if (passage != Passage::Open || IsNeutralTerritory(*next))
                continue;
            if (next == &p_goal)
                return true;
            queue.push_back(next);
        }
    }
    return false;
}

bool RoutePlanner::ShareAnArea(const Tile& p_source, const Tile& p_goal) const
{
    // Ice at either end shuts ships out but lets land units past the area test, since it may join
    // areas that water parts.
    const bool isFrozen = p_source.isFrozen || p_goal.isFrozen;
    if (_unit.IsPatrolBoat && p_source.riverAreaIndex == p_goal.riverAreaIndex)
        return !isFrozen;
    if (_unit.IsPatrolBoat || _isShip)
        return !isFrozen && p_source.seaAreaIndex == p_goal.seaAreaIndex;
    return _isPlane || _canPerformLandings || isFrozen || p_source.landAreaIndex == p_goal.landAreaIndex;
}

RoutePlanner::Passage RoutePlanner::PassageTo(const Tile& p_from, const Tile& p_to) const
{
    if (IsSea(p_to))
        return PassageToSea(p_from, p_to);
    if (!IsRiver(p_to))
        return CanStandOn(p_to) ? Passage::Open : Passage::Closed;
    if (_crossesRivers)
        return _isShip && p_to.isFrozen ? Passage::Closed : Passage::Open;
    return p_to.isFrozen || HasIntactBridge(p_to) || HasAlliedPontoon(p_to) ? Passage::Open : Passage::Closed;
}

RoutePlanner::Passage RoutePlanner::PassageToSea(const Tile& p_from, const Tile& p_to) const
{
    if (_isShip && p_to.isFrozen)
        return Passage::NotFromHere;
    // Ice and standing bridges come before _mayUseSea, since they carry a land unit over the sea
    // whether or not it may sail.
    if (!_isShip && (p_to.isFrozen || HasIntactBridge(p_to)))
        return Passage::Open;
    if (!_isShip && !_mayUseSea)
        return Passage::NotFromHere;
    if (IsRiver(p_from))
        return _crossesRivers ? Passage::Open : Passage::Closed;
    const bool putsToSea = IsHarbour(p_from) && IsAllied(p_from.terrainOwner);
    return _isShip || IsSea(p_from) || putsToSea ? Passage::Open : Passage::NotFromHere;
}

bool RoutePlanner::CanStandOn(const Tile& p_tile) const
{
    switch (p_tile.enumType) {
    case TileTypes::RIVER: return _crossesRivers;
    case TileTypes::MARSH: return _crossesMarshes;
    case TileTypes::MOUNTAIN: return _crossesMountains;
    default: return true;
    }
}

// The estimate is in board units, some five a hex, against costs in movement points: the search is quick and greedy.
std::optional<std::vector<Tile*>> RoutePlanner::FindRoute(Tile& p_source, const Tile& p_goal, bool p_goesRoundUnits)
{
    _goesRoundUnits = p_goesRoundUnits;
    // Stays set once water has barred a step, even if the search then finds another way round.
    _wasBlockedByWater = false;
    Tile::SetupAllForAStar();
    p_source.Search().cost = 0;
    PriorityQueue<Tile*> frontier;
    frontier.Enqueue(&p_source, 0);

    while (frontier.Count() > 0) {
        Tile* tile = frontier.Dequeue();
        if (tile == &p_goal)
            return RouteBackFrom(tile);
        for (Tile* next : tile->neighbours) {
            const Cost cost = IsNeutralTerritory(*next) ? Cost() : StepCost(*tile, *next) + tile->Search().cost;
            // Only a strictly lower cost is taken up. With no negative steps, the source at 0
            // never gains a parent, which is where RouteBackFrom stops. A hex may be queued twice;
            // the older entry reads the current cost and improves nothing.
            if (!cost || *cost >= next->Search().cost)
                continue;
            next->Search().cost = *cost;
            next->Search().parent = tile;
            frontier.Enqueue(next, Distance(*next, p_goal) + float(*cost));
        }
    }
    return std::nullopt;
}

RoutePlanner::Cost RoutePlanner::StepCost(const Tile& p_from, const Tile& p_to)
{
    if (_isPlane)
        return FlyingCost(p_to);

    const bool isLandingHarbour =
        _canPerformLandings && p_from.IsVictoryPoint && IsHarbour(p_from) && IsAllied(p_from.ownerPlayer);
    // Tested before marching, which would refuse open sea without a bridge. A sonar contact bars
    // the hex outright, where radar only makes it dearer.
    if (_isShip || (IsSea(p_from) && !p_from.Bridge) || (isLandingHarbour && IsSea(p_to))) {
        if (MapGO::sonarDetections.contains(p_to.tileGO))
            return std::nullopt;
        return _isShip ? SailingCost(p_to) : FerryCost(p_from, p_to, isLandingHarbour);
    }
    if (_isTrain)
        return kTrainToll.On(p_to) + (HasRails(p_to) ? p_to.MPCost : kOffTheRailsCost);
    return MarchingCost(p_from, p_to);
}

RoutePlanner::Cost RoutePlanner::SailingCost(const Tile& p_to) const
{
    const bool isInlandWater = p_to.Bridge || IsRiver(p_to) || p_to.enumType == TileTypes::CITY;
    if (p_to.isFrozen || !(IsSea(p_to) || IsHarbour(p_to) || (_unit.IsPatrolBoat && isInlandWater)))
        return std::nullopt;
    return kShipToll.On(p_to) + p_to.MPCost;
}

// Waiting for a friend to clear the hex costs a turn's movement, and two on a beach or a quay.
RoutePlanner::Cost RoutePlanner::FerryCost(const Tile& p_from, const Tile& p_to, bool p_isFromLandingHarbour) const
{
    if (!CanStandOn(p_to))
        return std::nullopt;
    const int turn = _unit.MaxMP;
    // With a MaxMP of 6, a friend in the way adds 6 at sea and 12 for a step from sea to land.
    // Leaving the harbour adds 50, and 12 more if another unit holds the quay.
    const Toll toll{.allied = IsSea(p_from) && !IsSea(p_to) ? 2 * turn : turn, .enemy = kShipToll.enemy};
    const Cost cost = toll.On(p_to) + p_to.MPCost;
    if (!p_isFromLandingHarbour)
        return cost;
    const bool isQuayTaken = p_from.GroundUnit && p_from.GroundUnit.get() != &_unit;
    return cost + kEmbarkationCost + (isQuayTaken ? 2 * turn : 0);
}

RoutePlanner::Cost RoutePlanner::MarchingCost(const Tile& p_from, const Tile& p_to)
{
    const Cost cost = TerrainCost(p_from, p_to);
    if (!cost || !p_to.isVisible || !p_to.GroundUnit)
        return cost;
    if (IsSea(p_to) && !p_to.isFrozen)
        return kMarchToll.On(p_to) + *cost;
    if (p_to.GroundUnit->IsArmourObstacle && _isStoppedByObstacles)
        return kObstacleToll.On(p_to) + *cost;
    // TerrainCost lets a unit that cannot cross rivers onto an open one only over an allied
    // pontoon, so the unit seen there is the bridge and costs no toll.
    const bool isOnPontoon = IsRiver(p_to) && !_crossesRivers && !p_to.isFrozen;
    return isOnPontoon ? cost : (_goesRoundUnits ? kDetourToll : kMarchToll).On(p_to) + *cost;
}

RoutePlanner::Cost RoutePlanner::TerrainCost(const Tile& p_from, const Tile& p_to)
{
    const auto blockedByWater = [this] {
        _wasBlockedByWater = true;
        return Cost();
    };
    // Comes first so that a blown bridge bars sea and river alike, even to units that cross
    // rivers.
    if (p_to.IsBridgeDestroyed && !p_to.isFrozen && !_unit.IsPontoonBridge)
        return blockedByWater();

    const int points = WalkingCost(p_to);
    if (IsSea(p_to)) {
        if (p_to.isFrozen)
            return points + (_isFastOnRoads ? kVehicleOnIceCost : 0);
        return (p_from.Bridge ? p_to.Bridge : HasIntactBridge(p_to)) ? Cost(points) : Cost();
    }
    if (!IsRiver(p_to))
        return CanStandOn(p_to) ? Cost(points) : Cost();
    if (p_to.isFrozen)
        return points;
    // Entering an empty river takes all the movement the unit has left: with a CurrMP of 4 the
    // step costs 4, whatever the hex's own MPCost.
    if (_crossesRivers)
        return p_to.GroundUnit ? kMarchToll.For(p_to.GroundUnit) + points : Cost(_unit.CurrMP);
    return HasAlliedPontoon(p_to) ? Cost(0) : blockedByWater();
}
