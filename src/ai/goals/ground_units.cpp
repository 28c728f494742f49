/*
 * Chooses where a ground unit heads. FindGroundGoal runs its steps from the most pressing to the
 * least: victory points to defend or take, holding the present hex, falling back, then fighting,
 * or landing for a unit on a boat. In the fight, SurveyTargets fills the list of kills first,
 * since the steps after it read that list, and merely damaged targets are tried last. If nothing
 * gives a verdict the unit may leave its defensive stance, and MarchTowardsEnemyVPs can send it
 * towards distant points.
 */
#include "ai/goals/goal_search.h"
#include "ai/tactics/defence.h"
#include "ai/tactics/threats.h"

#include <QScopedValueRollback>

namespace {

constexpr float kFallBackStrength = 0.5f;
constexpr int kWidestApproach = 2;

bool IsRearEchelon(const Unit& p_unit)
{
    return p_unit.IsCommander || p_unit.IsSupplyDepot;
}

Verdict DefendRicherVP(GoalSearch& p_search)
{
    if (IsRearEchelon(p_search.unit))
        return {};
    // The unit moves only for strictly more production: from 5 to 8, but not from 5 to 5. It
    // leaves a primary objective only for another primary one.
    const Tile& here = p_search.here;
    return FirstOf(p_search.reach, [&](const Tile& p_tile) {
        return p_tile.Capturable && p_tile.IsVictoryPoint && !IsSea(p_tile) && !p_tile.GroundUnit &&
               IsAllied(p_tile.ownerPlayer) && (p_tile.PrimaryObjective || !here.PrimaryObjective) &&
               here.MoneyProductionPerTurn < p_tile.MoneyProductionPerTurn && HasEnemyWithin(p_tile, 3, true, true);
    });
}

Verdict CaptureVPWithinReach(GoalSearch& p_search)
{
    if (IsRearEchelon(p_search.unit) || IsLongRangeArtillery(p_search.unit))
        return {};
    // The richest point in reach wins. The test for an enemy victory point comes last because it
    // runs the whole aiming test.
    return FirstOf(p_search.ReachRichestFirst(), [&](const Tile& p_tile) {
        return p_tile.isVisible && !IsSea(p_tile) && !p_tile.GroundUnit && p_search.IsEnemyVP(p_tile);
    });
}

Verdict Hold(GoalSearch& p_search)
{
    const Unit& unit = p_search.unit;
    const Tile& here = p_search.here;
    // A victory point is held only while a computer player owns it; any other hex must be a
    // trench.
    const bool isWorthHolding =
        here.IsVictoryPoint ? here.ownerPlayer && here.ownerPlayer->IsComputer : here.IsWW1TrenchTile();
    if (!here.Capturable || !isWorthHolding)
        return {};
    const bool isWantedElsewhere = unit.IsParatrooper || IsRearEchelon(unit) || unit.IsOnBoat || unit.IsArmouredTrain ||
                                   unit.IsEngineers || unit.IsFilterArtillery() || unit.IsTank();
    // The kinds wanted elsewhere stay only if an enemy is near. Otherwise this gives no verdict,
    // and the later steps may move them.
    return Verdict::StayIf(!isWantedElsewhere || HasEnemyWithin(here, 2, false, true));
}

// How near the enemy may come before the unit falls back; 0 if it stands its ground.
int WaryRadius(const Unit& p_unit)
{
    if (IsRearEchelon(p_unit))
        return 3;
    // Asked before the artillery test, so a gun at half strength or less watches 2 hexes rather
    // than 1, and a weakened armoured train falls back too.
    if (p_unit.GetHPPercent() <= kFallBackStrength)
        return 2;
    return IsLongRangeArtillery(p_unit) && !p_unit.IsArmouredTrain ? 1 : 0;
}

std::optional<Vec2> EnemyCentre(const GoalSearch& p_search, int p_radius)
{
    Vec2 sum;
    int count = 0;
    for (const Tile* tile : Around(p_search.here, p_radius)) {
        const bool fearsPlane = p_search.unit.IsCommander && IsEnemy(tile->AirUnit) && !tile->AirUnit->IsRecon;
        // A hex with both troops and a feared plane counts twice and pulls the centre towards it.
        // With both at x = 0 and other troops at x = 3, the centre is at x = 1.
        for (int enemy = HasEnemyTroops(*tile) + fearsPlane; enemy > 0; --enemy) {
            sum += tile->tileGO->position;
            ++count;
        }
    }
    // No enemy means no centre, which also avoids a division by zero and tells FallBack that there
    // is nothing to flee.
    return count ? std::optional(sum / float(count)) : std::nullopt;
}

Verdict FallBack(GoalSearch& p_search)
{
    const int radius = WaryRadius(p_search.unit);
    const auto centre = radius ? EnemyCentre(p_search, radius) : std::nullopt;
    if (!centre)
        return {};

    // Hexes out of contact with the enemy are preferred; the second pass accepts contact rather
    // than give up.
    for (const bool avoidsContact : {true, false}) {
        Tile* farthest = nullptr;
        for (Tile* tile : p_search.reach) {
            // An unseen victory point that is not allied is refused in both passes, as its
            // garrison would not be known.
            const bool mayBeGarrisoned = !tile->isVisible && tile->IsVictoryPoint && !IsAllied(tile->ownerPlayer);
            if (mayBeGarrisoned || (avoidsContact && IsInContact(*tile)))
                continue;
            if (!farthest || Distance(tile->tileGO->position, *centre) > Distance(farthest->tileGO->position, *centre))
                farthest = tile;
        }
        if (farthest) {
            // Set only once a refuge is found, so that a failed retreat leaves the later steps
            // unaffected.
            p_search.ignoreOrder = true;
            return farthest;
        }
    }
    return {};
}

// Notes the enemies that it could destroy, and answers with those that it could only damage.
Targets SurveyTargets(GoalSearch& p_search)
{
    Unit& unit = p_search.unit;
    if (IsRearEchelon(unit))
        return {};
    // An empty gun is judged as it would be once resupplied.
    const QScopedValueRollback<int16_t> ammunition(
        unit.CurrAmmo, unit.CurrAmmo == 0 && unit.MaxAmmo >= 1 ? int16_t{1} : unit.CurrAmmo);

    Targets damaged;
    // Puts each target in one place only: kills go to the search, all others to the returned list,
    // even those with a damage of 0. The borrowed round of ammunition is given back when the
    // survey returns.
    const auto weigh = [&](Tile* p_tile, Unit& p_target) {
        if (const int damage = p_search.DamageTo(p_target); !p_search.NoteKill(p_target, damage))
            damaged.push_back({p_tile, damage});
    };
    for (Tile* tile : p_search.OccupiedWithinRangeOf(p_search.reach)) {
        if (!tile->isVisible)
            continue;
        if (unit.IsFilterAA() && IsEnemy(tile->AirUnit))
            weigh(tile, *tile->AirUnit);
        if (HasEnemyTroops(*tile))
            weigh(tile, *tile->GroundUnit);
    }
    return damaged;
}

Tile* BringGunsIntoRange(GoalSearch& p_search, Tile& p_target)
{
    // Looks only one step ahead, at neighbours within reach. With a range of 3, a hex qualifies up
    // to a distance of 15.6 from the target, as 3 times 5.2.
    Tile* position = FirstOf(p_search.here.neighbours, [&](const Tile& p_tile) {
        return p_search.CanReach(p_tile) &&
               Distance(p_tile, p_target) / GoalSearch::kDistancePerRange <= float(p_search.unit.Range);
    });
    // A firing position must be used exactly as it is. Without one, the target's own hex is only a
    // direction, and the flag is cleared.
    p_search.ignoreOrder = position != nullptr;
    return position ? position : &p_target;
}

Verdict CloseInForTheKill(GoalSearch& p_search)
{
    for (const Target& target : BestFirst(p_search.kills)) {
        // Long-range guns settle on the dearest kill at once; the others are never tried for them.
        if (IsLongRangeArtillery(p_search.unit))
            return BringGunsIntoRange(p_search, *target.tile);
        // The present hex is the preferred one, so among equally good positions the unit stays put
        // instead of moving to no gain.
        for (Tile* position : AttackPositions(p_search.unit, *target.tile, &p_search.here)) {
            if (position == &p_search.here)
                return Verdict::StayIf(true);
            if (p_search.CanReach(*position))
                return position;
        }
    }
    return {};
}

Verdict SabotageBridge(GoalSearch& p_search)
{
    if (!p_search.unit.IsPartisans)
        return {};
    return FirstOf(p_search.reach, [](const Tile& p_tile) {
        return p_tile.Bridge && !p_tile.IsBridgeDestroyed && !p_tile.GroundUnit && IsEnemy(p_tile.terrainOwner);
    });
}

// More than a test: when the unit should leave the stance, this clears its defensive flag and
// gives no verdict, so that the next steps can move it.
Verdict KeepDefensiveStance(GoalSearch& p_search)
{
    if (!ShouldUnitLeaveDefensiveMode(p_search.unit, p_search.here))
        return Verdict::StayIf(true);
    p_search.unit.IsDefensive = false;
    return {};
}

struct FlakPosition {
    int protectees = 0;
    int coveringGuns = 0;
    bool isExposed = false;
};

FlakPosition JudgeFlakPosition(const Unit& p_gun, const Tile& p_tile)
{
    // Leaves out the gun itself, which would otherwise count as cover for the hexes around its
    // present one.
    const auto isComrade = [&](const Tile& p_at) {
        return IsAllied(p_at.GroundUnit) && p_at.GroundUnit.get() != &p_gun;
    };
    FlakPosition position;
    for (const Tile* next : p_tile.neighbours) {
        // A neighbour with both an allied plane and allied troops counts as two to protect.
        // Fighters and other flak do not count.
        position.protectees += IsAllied(next->AirUnit) && !next->AirUnit->IsFilterFighter();
        position.protectees += isComrade(*next) && !next->GroundUnit->IsFilterAA();
        position.isExposed |= next->GroundUnit && !IsAllied(next->GroundUnit);
        // Reaches two hexes out. A gun is counted once for each neighbour that leads to it, so
        // this is a weight rather than a number of guns.
        for (const Tile* beyond : next->neighbours)
            position.coveringGuns += isComrade(*beyond) && beyond->GroundUnit->IsFilterAA();
    }
    return position;
}

Verdict GiveFlakCover(GoalSearch& p_search)
{
    if (!p_search.unit.IsFilterAA())
        return {};
    if (const Verdict stays = KeepDefensiveStance(p_search))
        return stays;

    Target bestSheltered{nullptr, 0};
    Target bestOfAll{nullptr, 0};
    const auto consider = [&](Tile* p_tile) {
        const FlakPosition position = JudgeFlakPosition(p_search.unit, *p_tile);
        if (!position.isExposed && position.protectees > bestSheltered.value)
            bestSheltered = {p_tile, position.protectees};
        // Covering guns matter only where there is nothing to protect, yet both share one scale: a
        // hex with a weight of 4 in guns beats one with a single protectee. This choice is used
        // only when no sheltered hex has anyone to protect.
        if (const int score = position.protectees ? position.protectees : position.coveringGuns;
            score > bestOfAll.value)
            bestOfAll = {p_tile, score};
    };
    std::ranges::for_each(p_search.reach, consider);
    // The present hex is judged last, so it must be strictly better than those in reach to be
    // chosen.
    consider(&p_search.here);
    return bestSheltered.tile ? bestSheltered.tile : bestOfAll.tile;
}

Verdict DigIn(GoalSearch& p_search)
{
    Tile* position =
        p_search.areWeWinning ? nullptr : FindDefensivePosition(p_search.unit, p_search.here, p_search.reach);
    // When the best position is the present hex, the answer is to stay rather than to head for it.
    return position == &p_search.here ? Verdict::StayIf(true) : position;
}

Verdict FireFromHere(GoalSearch& p_search)
{
    // Ends the search for a unit that can already do damage, unless it has been told to move out;
    // CloseInToDamage is then not reached.
    return Verdict::StayIf(CanDealDamage(p_search.unit) && !p_search.unit.shouldMoveOutNow);
}

Verdict CloseInToDamage(GoalSearch& p_search, const Targets& p_damaged)
{
    for (const Target& target : BestFirst(p_damaged)) {
        // Artillery closes in even on targets that it is not expected to hurt; all others need a
        // damage of at least 1.
        if (target.value < 1 && !p_search.unit.IsFilterArtillery())
            continue;
        if (IsLongRangeArtillery(p_search.unit))
            return BringGunsIntoRange(p_search, *target.tile);
        if (Tile* position = p_search.FirstReachable(AttackPositions(p_search.unit, *target.tile)))
            return position;
    }
    return {};
}

Verdict FightOrLand(GoalSearch& p_search)
{
    if (p_search.unit.IsOnBoat)
        return FindSeaLandingGoal(p_search);
    // Must run before the steps below: CloseInForTheKill reads the kills that it notes.
    const Targets damaged = SurveyTargets(p_search);
    const Verdict verdict =
        FirstVerdict<CloseInForTheKill, SabotageBridge, GiveFlakCover, DigIn, FireFromHere>(p_search);
    return verdict ? verdict : CloseInToDamage(p_search, damaged);
}

} // namespace

Verdict FindGroundGoal(GoalSearch& p_search)
{
    return FirstVerdict<DefendRicherVP, CaptureVPWithinReach, Hold, FallBack, FightOrLand, KeepDefensiveStance>(
        p_search);
}

Verdict MarchTowardsEnemyVPs(GoalSearch& p_search)
{
    // Asks for one rank at a time, so points beyond the first usable one need not be ranked. A
    // null point ends the march without a goal.
    for (size_t rank = 0; Tile* point = p_search.enemyVPs.Ranked(rank); ++rank) {
        // Tries the point itself before widening the circle to 1 and then 2 hexes. Points at sea
        // are skipped altogether.
        for (int radius = 0; radius <= kWidestApproach && !IsSea(*point); ++radius) {
            std::vector<Tile*> tiles = Around(*point, radius);
            StableSortBy(tiles, [&](Tile* p_tile) { return Distance(p_search.here, *p_tile); });
            Tile* goal = FirstOf(tiles, [&](const Tile& p_tile) {
                // An unseen victory point is not taken as a goal itself, though hexes near it may
                // be.
                return (p_tile.isVisible || !p_tile.IsVictoryPoint) && !IsSea(p_tile) &&
                       IsStagingGround(p_search.unit, p_tile, *point);
            });
            if (goal) {
                // Recorded even when the goal is the point itself, so the caller learns which
                // victory point the march is for.
                p_search.approachedVP = point;
                return goal;
            }
        }
    }
    return {};
}
