/*
 * Finds a unit's way to a target hex and shows it as a line on the map. GetPathToTile runs a
 * RouteSearch from the counter's hex, which leaves costs and parents in the tiles' own search
 * notes, so a second search overwrites the first. The parents are then followed back from the
 * target and reversed into currentPath. That path leaves out the starting hex and stays empty when
 * the target can't be reached. Drawing is a separate step that copies the path into
 * MapGO::unitMovePath and signals the change.
 */
#include "battlefield/movement/route.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/movement/priority_queue.h"
#include "model/hex_grid.h"

namespace {

// An A* search. Its rules differ on purpose from those of the reachable area, which is stricter with ships and trains.
class RouteSearch {
public:
    RouteSearch(const Unit& p_unit, Tile& p_target, bool p_ignoresBudget)
        : _mover(p_unit), _relations(p_unit.OwnerPlayer), _kind(KindOf(p_unit)), _target(p_target),
          _ignoresBudget(p_ignoresBudget)
    {}

    // On success the tiles' parents lead from the target back to the start.
    bool RunFrom(Tile& p_start)
    {
        Tile::SetupAllForAStar();
        // Since no way back to the start can cost less than 0, Relax gives it no parent, and the
        // walk back in GetPathToTile ends there.
        p_start.Search().cost = 0;
        _open.Enqueue(&p_start, 0);
        while (_open.Count() > 0) {
            Tile* tile = _open.Dequeue();
            if (tile == &_target)
                return true;
            for (Tile* next : tile->neighbours)
                Relax(*tile, *next);
        }
        return false;
    }

private:
    enum class Kind { Plane, Boat, Carried, Rail, Land };

    // The order decides mixed cases: a train aboard a boat is Carried, not Rail, and so keeps to
    // the sea.
    static Kind KindOf(const Unit& p_unit)
    {
        if (p_unit.IsPlane())
            return Kind::Plane;
        if (p_unit.IsFilterBoat())
            return Kind::Boat;
        if (p_unit.IsOnBoat)
            return Kind::Carried;
        return p_unit.IsArmouredTrain || p_unit.IsTrain ? Kind::Rail : Kind::Land;
    }

    void Relax(Tile& p_from, Tile& p_to)
    {
        const int costSoFar = p_from.Search().cost;
        TileSearch& notes = p_to.Search();
        if (notes.cost <= costSoFar)
            return;
        const int step = StepCost(p_to);
        if (step == Mover::kClosed || costSoFar + step >= notes.cost)
            return;

        int cost = costSoFar + step;
        const bool isOnLand = _kind == Kind::Rail || _kind == Kind::Land;
        // Entering a zone of control uses up the budget. With a budget of 6, a step of 1 from cost
        // 2 is booked as 6 instead of 3, and a further step of 1 makes 7, which only a search that
        // ignores the budget takes up.
        if (isOnLand && cost < _mover.budget && _mover.EntersZoneOfControl(p_to, step))
            cost = _mover.budget;
        if (cost >= notes.cost)
            return;

        // The cost is noted even when over budget, so that dearer ways to this tile are turned
        // away early; as it isn't queued, the tile leads nowhere.
        notes.cost = cost;
        if (cost > _mover.budget && !_ignoresBudget)
            return;
        notes.parent = &p_from;
        _open.Enqueue(&p_to, static_cast<float>(cost + StaticClass::GetHeuristicDistance(_target, p_to)));
    }

    int StepCost(const Tile& p_tile)
    {
        // A barring unit counts only on a visible tile, so a route may lead through one that isn't
        // visible.
        const Unit* occupant = (_kind == Kind::Plane ? p_tile.AirUnit : p_tile.GroundUnit).get();
        if (!_relations.MayEnterTerritory(p_tile) || (p_tile.isVisible && _relations.IsBarredBy(occupant)))
            return Mover::kClosed;

        switch (_kind) {
        case Kind::Plane: return 1;
        case Kind::Boat: return CostIf(!p_tile.isFrozen && IsNavigable(p_tile), p_tile);
        case Kind::Carried:
            // The target alone may be something other than sea, which lets the unit land at the
            // end of its route.
            return CostIf(!p_tile.isFrozen && (p_tile.enumType == TileTypes::SEA || &p_tile == &_target), p_tile);
        case Kind::Rail: return CostIf(CarriesTrains(p_tile) && !(p_tile.Bridge && p_tile.IsBridgeDestroyed), p_tile);
        case Kind::Land: return LandCost(p_tile);
        }
        return Mover::kClosed;
    }

    static int CostIf(bool p_isOpen, const Tile& p_tile) { return p_isOpen ? p_tile.MPCost : Mover::kClosed; }

    bool IsNavigable(const Tile& p_tile)
    {
        const TileTypes type = p_tile.enumType;
        const bool isPatrolBoat = _mover.unit.IsPatrolBoat;
        if (type == TileTypes::SEA || (isPatrolBoat && (type == TileTypes::RIVER || p_tile.Bridge)))
            return true;
        const bool isPort = type == TileTypes::HARBOUR || (isPatrolBoat && type == TileTypes::CITY);
        return isPort && (!p_tile.ownerPlayer || _relations.IsAlly(p_tile.ownerPlayer));
    }

    int LandCost(const Tile& p_tile)
    {
        if (!_mover.CanWalkOn(p_tile))
            return Mover::kClosed;
        if (p_tile.IsBridgeDestroyed && !p_tile.isFrozen)
            return _mover.unit.IsAmphibious || _mover.unit.IsEngineers ? _mover.BrokenBridgeCost() : Mover::kClosed;
        if (p_tile.enumType == TileTypes::RIVER && !p_tile.isFrozen) {
            if (_relations.HasAlliedPontoon(p_tile))
                return 0;
            // Crossing takes the whole budget, so within it a river can be entered only while
            // nothing has been spent: after one hex of cost 1, a budget of 6 would need 7.
            return _mover.crossesRivers ? _mover.budget : Mover::kClosed;
        }
        return _mover.LandCost(p_tile);
    }

    const Mover _mover;
    Relations _relations;
    const Kind _kind;
    const Tile& _target;
    const bool _ignoresBudget;
    PriorityQueue<Tile*> _open;
};

void ShowMovementPath(const UnitGO& p_counter)
{
    const std::vector<TileGO*>& route = p_counter.currentPath;
    if (route.empty() || !Contains(p_counter.listOfpotentialTiles, route.back())) {
        HideMovementPath();
        return;
    }
    MapGO::unitMovePath.assign(1, p_counter.tileGO);
    MapGO::unitMovePath.insert(MapGO::unitMovePath.end(), route.begin(), route.end());
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::MovePath);
}

} // namespace

void HideMovementPath()
{
    if (MapGO::unitMovePath.empty())
        return;
    MapGO::unitMovePath.clear();
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::MovePath);
}

void UnitGO::GetPathToTile(Tile& p_targetTile, bool p_waypointPath, bool p_drawPath)
{
    currentPath.clear();
    if (RouteSearch(*unit, p_targetTile, p_waypointPath).RunFrom(*tileGO->tile)) {
        for (Tile* tile = &p_targetTile; tile->Search().parent; tile = tile->Search().parent)
            currentPath.push_back(tile->tileGO);
        std::ranges::reverse(currentPath);
    }
    if (p_drawPath)
        ShowMovementPath(*this);
}
