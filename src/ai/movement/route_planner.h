#pragma once

#include <optional>
#include <vector>

class Tile;
class Unit;

// The computer's own search for the way to a goal that may be many turns off. It steers round units, radar and sonar.
class RoutePlanner {
public:
    RoutePlanner(const Unit& p_unit, bool p_canPerformLandings);

    // A cheap test, by areas and then by terrain alone, that spares most hopeless searches.
    bool MayReach(Tile& p_source, const Tile& p_goal) const;
    // From the first step to the goal, or nothing. Going round units makes it dear to pass through any.
    std::optional<std::vector<Tile*>> FindRoute(Tile& p_source, const Tile& p_goal, bool p_goesRoundUnits);

    // A blown bridge or an unbridged river stood in the way of the last search.
    bool WasBlockedByWater() const { return _wasBlockedByWater; }
    bool IsTrain() const { return _isTrain; }
    int WalkingCost(const Tile& p_tile) const;

private:
    enum class Passage { Open, Closed, NotFromHere };
    // Nothing if the step cannot be taken.
    using Cost = std::optional<int>;

    bool ShareAnArea(const Tile& p_source, const Tile& p_goal) const;
    Passage PassageTo(const Tile& p_from, const Tile& p_to) const;
    Passage PassageToSea(const Tile& p_from, const Tile& p_to) const;

    Cost StepCost(const Tile& p_from, const Tile& p_to);
    Cost SailingCost(const Tile& p_to) const;
    Cost FerryCost(const Tile& p_from, const Tile& p_to, bool p_isFromLandingHarbour) const;
    Cost MarchingCost(const Tile& p_from, const Tile& p_to);
    Cost TerrainCost(const Tile& p_from, const Tile& p_to);
    bool CanStandOn(const Tile& p_tile) const;

    const Unit& _unit;
    const bool _canPerformLandings;
    const bool _isPlane;
    const bool _isShip;
    const bool _isTrain;
    const bool _isFastOnRoads;
    const bool _isStoppedByObstacles;
    const bool _mayUseSea;
    const bool _crossesRivers;
    const bool _crossesMarshes;
    const bool _crossesMountains;
    bool _goesRoundUnits = false;
    bool _wasBlockedByWater = false;
};
