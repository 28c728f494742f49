/*
 * Picks goals for units that come down from the air or land from the sea. A drop runs three
 * searches in a fixed order, and a later one counts only when those before it gave no verdict: on
 * an enemy victory point, beside an enemy, then beside a victory point. The first two accept only
 * visible hexes, the last one fogged hexes too. A sea landing works outward from the enemy points
 * in sorted order and records the chosen one in the shared search.
 */
#include "ai/goals/goal_search.h"

#include <QScopedValueRollback>

namespace {

constexpr int kWidestBeachhead = 2;

bool IsDropZone(const Unit& p_unit, const Tile& p_tile)
{
    if (p_tile.GroundUnit || p_tile.AirUnit)
        return false;
    return p_tile.enumType == TileTypes::MOUNTAIN ? p_unit.CanMoveOverMountains() : !IsSea(p_tile) && !IsRiver(p_tile);
}

bool IsScoutedDropZone(const Unit& p_unit, const Tile& p_tile)
{
    return p_tile.isVisible && IsDropZone(p_unit, p_tile);
}

Verdict DropOnVP(GoalSearch& p_search)
{
    return FirstOf(p_search.reach, [&](const Tile& p_tile) {
        return p_search.IsEnemyVP(p_tile) && IsScoutedDropZone(p_search.unit, p_tile);
    });
}

// Notes the enemies that it could destroy once on the ground, and answers with those that it could only damage.
Targets SurveyTargets(GoalSearch& p_search)
{
    // The flag is off for the whole survey and gets its old value back on return, before
    // dropBeside looks for zones.
    const QScopedValueRollback onTheGround(p_search.unit.IsDropable, false);
    const auto isDropZone = [&](const Tile& p_tile) { return IsScoutedDropZone(p_search.unit, p_tile); };
    Targets damaged;
    HexSet met;
    for (const Tile* tile : p_search.reach) {
        if (p_search.IsEnemyVP(*tile))
            continue;
        for (Tile* next : tile->neighbours) {
            // Insert fails for an enemy already met from another hex, so none is noted twice.
            if (!next->isVisible || !HasEnemyTroops(*next) || !met.Insert(*next) ||
                !FirstOf(next->neighbours, isDropZone))
                continue;
            if (const int damage = p_search.DamageTo(*next->GroundUnit); !p_search.NoteKill(*next->GroundUnit, damage))
                damaged.push_back({next, damage});
        }
    }
    return damaged;
}

Verdict DropBesideEnemy(GoalSearch& p_search)
{
    const auto dropBeside = [&](const Tile& p_target) {
        return FirstOf(AttackPositions(p_search.unit, p_target), [&](const Tile& p_tile) {
            return p_search.CanReach(p_tile) && !p_tile.unreachable && IsScoutedDropZone(p_search.unit, p_tile);
        });
    };
    // The survey fills p_search.kills, so it has to run before the loop below reads them.
    const Targets damaged = SurveyTargets(p_search);
    for (const Target& target : BestFirst(p_search.kills))
        if (Tile* zone = dropBeside(*target.tile))
            return zone;
    return ApproachBest(damaged, dropBeside);
}

Verdict DropBesideVP(GoalSearch& p_search)
{
    if (p_search.unit.IsDefensive)
        return Verdict::StayIf(true);

    Tile* best = nullptr;
    std::pair<float, bool> bestRank;
    HexSet met;
    for (const Tile* point : p_search.reach) {
        if (!p_search.IsEnemyVP(*point))
            continue;
        for (Tile* zone : point->neighbours) {
            if (zone->unreachable || !IsDropZone(p_search.unit, *zone) || !met.Insert(*zone))
                continue;
            // Pairs compare distance first, then visibility, with false below true: (3, false)
            // beats (3, true), which beats (4, false). At equal distance a fogged zone wins.
            if (const std::pair rank(Distance(*point, p_search.here), zone->isVisible); !best || rank < bestRank) {
                best = zone;
                bestRank = rank;
            }
        }
    }
    return best;
}

bool IsAtFightingDistance(const Unit& p_unit, float p_distance)
{
    return IsLongRangeArtillery(p_unit) ? p_distance > GoalSearch::kBeyondOneHex
                                        : p_distance <= GoalSearch::kDistancePerRange * float(p_unit.Range);
}

} // namespace

Verdict FindDropGoal(GoalSearch& p_search)
{
    return FirstVerdict<DropOnVP, DropBesideEnemy, DropBesideVP>(p_search);
}

Verdict FindSeaLandingGoal(GoalSearch& p_search)
{
    for (Tile* point : p_search.enemyVPs.Sorted()) {
        // A point in the sea is passed over. A wider radius is tried only when the narrower one
        // left no beach.
        for (int radius = 0; radius <= kWidestBeachhead && !IsSea(*point); ++radius) {
            std::vector<Tile*> beaches = Around(*point, radius);
            std::erase_if(beaches, [&](const Tile* p_tile) {
                return !IsStagingGround(p_search.unit, *p_tile, *point) ||
                       !IsAtFightingDistance(p_search.unit, Distance(*point, *p_tile));
            });
            if (beaches.empty())
                continue;
            p_search.approachedVP = point;
            // The list is not empty here, so the iterator can be dereferenced. Of two beaches
            // equally near to the unit, a sea hex wins.
            return *std::ranges::min_element(beaches, {}, [&](const Tile* p_tile) {
                return std::pair(Distance(p_search.here, *p_tile), !IsSea(*p_tile));
            });
        }
    }
    return {};
}
