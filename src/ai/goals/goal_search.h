#pragma once

#include "ai/tactics/hex_tests.h"
#include "battlefield/nearest_points.h"
#include "engine/containers.h"

#include <functional>
#include <optional>

// What one step of the search for a goal says: a hex to head for, that the unit stays, or nothing, which leaves the
// choice to the next step.
class Verdict {
public:
    Verdict() = default;
    // Null says nothing.
    Verdict(Tile* p_goal) : _goal(p_goal), _isFinal(p_goal != nullptr) {}

    static Verdict StayIf(bool p_stays)
    {
        Verdict verdict;
        verdict._isFinal = p_stays;
        return verdict;
    }

    explicit operator bool() const { return _isFinal; }
    Tile* Goal() const { return _goal; }

private:
    Tile* _goal = nullptr;
    bool _isFinal = false;
};

// Runs the steps, each with the same arguments, until one has something to say.
template <auto... Steps> Verdict FirstVerdict(auto&... p_arguments)
{
    Verdict verdict;
    ((verdict = Steps(p_arguments...)) || ...);
    return verdict;
}

// A hex, and what it is worth: the damage to be done there, its production or the price of the unit on it.
struct Target {
    Tile* tile;
    int value;
    Unit* unit = nullptr;
};
using Targets = std::vector<Target>;

// Ties keep their order.
Targets BestFirst(Targets p_targets);

// The first hex that p_approach finds for a target of some worth, trying the best first.
template <class Approach> Tile* ApproachBest(const Targets& p_targets, Approach p_approach)
{
    for (const Target& target : BestFirst(p_targets)) {
        if (target.value == 0)
            break;
        if (Tile* goal = p_approach(*target.tile))
            return goal;
    }
    return nullptr;
}

// The enemy's victory points that a unit may aim at. Most searches only ask whether a hex is one of them, or whether
// there are any, so each point is tested only when that is asked, and they are ranked only as far as a search asks:
// nearest first; of those equally near the primary objectives first, and otherwise in the order of the enemy's points.
// They are ranked ring by ring of the cells around the unit, so that the nearest cost what lies around it.
class AimPoints {
public:
    using Test = std::function<bool(const Tile&)>;

    AimPoints() = default;
    // The filed points are all of these, in their order.
    AimPoints(const OrderedSet<TileGO*>& p_points, const NearestPoints& p_filed, const TileGO& p_from, Test p_mayAimAt)
        : _points(&p_points), _filed(&p_filed), _from(&p_from), _mayAimAt(std::move(p_mayAimAt))
    {}

    bool Contains(const Tile& p_tile) const
    {
        return _points && p_tile.tileGO && _points->contains(p_tile.tileGO) && _mayAimAt(p_tile);
    }
    bool empty() const
    {
        return !_points ||
               std::ranges::none_of(*_points, [this](const TileGO* p_hex) { return _mayAimAt(*p_hex->tile); });
    }
    const std::vector<Tile*>& Sorted() const
    {
        List();
        return _sorted;
    }
    std::vector<Tile*>& Sorted()
    {
        List();
        return _sorted;
    }
    // The one of this rank in the sorted list, or null past its end.
    Tile* Ranked(size_t p_rank) const;

private:
    void List() const;
    // One more in the sorted list; false once it is complete.
    bool RankNext() const;

    const OrderedSet<TileGO*>* _points = nullptr;
    const NearestPoints* _filed = nullptr;
    const TileGO* _from = nullptr;
    Test _mayAimAt;
    mutable std::vector<Tile*> _sorted;
    mutable bool _isListed = false;
    // The rings of cells walked so far, and the rank keys of the points found there that are not yet in the list.
    mutable int _rings = 0;
    mutable bool _areAllWalked = false;
    mutable std::vector<uint64_t> _found;
};

// One unit's search for the hex that it should head for this turn.
struct GoalSearch {
    static constexpr float kDistancePerRange = 5.2f;
    static constexpr float kBeyondOneHex = 6;

    GoalSearch(UnitGO& p_unitGO, bool p_areWeWinning);

    bool CanReach(const Tile& p_tile) const { return reachSet.Contains(p_tile); }
    bool IsEnemyVP(const Tile& p_tile) const { return p_tile.IsVictoryPoint && enemyVPs.Contains(p_tile); }
    Tile* FirstReachable(const auto& p_tiles) const
    {
        return FirstOf(p_tiles, [this](const Tile& p_tile) { return CanReach(p_tile); });
    }
    std::vector<Tile*> ReachRichestFirst() const;
    // Each hex within range of one of these once, in the order in which it is first met. None is blacklisted.
    std::vector<Tile*> OccupiedWithinRangeOf(const std::vector<Tile*>& p_positions) const;

    int DamageTo(Unit& p_target) const { return ExpectedDamage(unit, p_target); }
    // Notes a target that this damage would destroy, and answers whether it would.
    bool NoteKill(Unit& p_target, int p_damage);

    Unit& unit;
    Tile& here;
    const bool areWeWinning;
    std::vector<Tile*> reach;
    HexSet reachSet;
    // Those that it may aim at.
    AimPoints enemyVPs;
    // By the price of the unit.
    Targets kills;

    // The goal must be used just as it is.
    bool ignoreOrder = false;
    // The enemy victory point beside which the goal lies.
    Tile* approachedVP = nullptr;
};

Tile* FindRepairGoal(const GoalSearch& p_search);
Verdict FindShipGoal(GoalSearch& p_search);
Verdict FindFighterGoal(GoalSearch& p_search);
Verdict FindBomberGoal(GoalSearch& p_search);
Verdict FindGroundGoal(GoalSearch& p_search);
Verdict FindDropGoal(GoalSearch& p_search);
Verdict FindSeaLandingGoal(GoalSearch& p_search);

// When nothing nearer calls.
Verdict FlyTowardsEnemyVPs(GoalSearch& p_search);
Verdict MarchTowardsEnemyVPs(GoalSearch& p_search);

// The hexes from which to attack a target: the most open first for tanks, the best cover first for all others.
std::vector<Tile*> AttackPositions(const Unit& p_unit, const Tile& p_target, const Tile* p_preferred = nullptr);
// Whether a ground unit that is heading for a victory point could take up position on the hex.
bool IsStagingGround(const Unit& p_unit, const Tile& p_tile, const Tile& p_victoryPoint);
