/*
 * Chooses where a bomber or support plane heads. FindBomberGoal builds one Raid, whose constructor
 * surveys the airspace once, files the targets by kind and notes possible kills in the search. The
 * steps then share that Raid and run in a fixed order until one gives a verdict, so a plane that
 * has attacked looks for parking before any strike is weighed. If no step speaks, the caller goes
 * on to its own fallback.
 */
#include "ai/goals/planes.h"
#include "ai/tactics/threats.h"

namespace {

bool IsWorkingEnemyIndustry(const Tile& p_tile)
{
    return !IsSea(p_tile) && p_tile.MoneyProductionPerTurn >= 1 && IsIntact(p_tile) && IsEnemy(p_tile.ownerPlayer);
}

bool IsSkySeenTaken(const Tile& p_tile)
{
    return p_tile.isVisible && p_tile.AirUnit;
}

bool HasExposedEnemy(const Tile& p_tile)
{
    return p_tile.isVisible && !p_tile.AirUnit && IsEnemy(p_tile.GroundUnit);
}

// Everything that a bomber or support plane could safely strike within its movement range.
struct Raid {
    explicit Raid(GoalSearch& p_search) : search(p_search), plane(p_search.unit)
    {
        // A recon bomber leaves industry out but still files the units it could strike.
        const bool bombsIndustry = plane.IsFilterBomber() && !plane.IsRecon;
        for (Tile* tile : SurveyedAirspace(search)) {
            if (bombsIndustry && tile->Capturable && IsWorkingEnemyIndustry(*tile) && !IsSkySeenTaken(*tile) &&
                CanPlaneAttackSafely(plane, *tile, tile->MoneyProductionPerTurn, search.areWeWinning))
                industry.push_back({tile, tile->MoneyProductionPerTurn});
            if (!HasExposedEnemy(*tile) || IsAllied(tile->GroundUnit))
                continue;
            // No value means that the target is not filed at all. Damage below 1 is still offered
            // to NoteKill, but is not worth a place among the strikes.
            if (const auto damage = SafeDamageTo(search, *tile, *tile->GroundUnit)) {
                search.NoteKill(*tile->GroundUnit, *damage);
                if (*damage >= 1)
                    (tile->GroundUnit->IsCarrier ? carriers : others).push_back({tile, *damage});
            }
        }
    }

    GoalSearch& search;
    const Unit& plane;
    Targets industry, carriers, others;
};

Verdict ParkAfterAttack(Raid& p_raid)
{
    if (!p_raid.plane.HasAttacked)
        return {};
    const std::vector<Tile*> all = ParkingCandidates(p_raid.search);
    std::vector<Tile*> safe = all;
    std::erase_if(safe, [&](const Tile* p_tile) { return IsInAirDanger(p_raid.search, *p_tile); });

    const auto isGuarded = [](const Tile& p_tile) { return IsAllied(p_tile.GroundUnit) && !p_tile.GroundUnit->IsMine; };
    const auto isClear = std::not_fn(HasEnemyTroops);
    // Spots out of air danger come first: over an allied ground unit, then clear of enemy troops,
    // then whichever is left. Only when none of these exists is a dangerous but clear hex taken.
    for (Tile* spot : {FirstOf(safe, isGuarded), FirstOf(safe, isClear), safe.empty() ? nullptr : safe.front(),
                       FirstOf(all, isClear)})
        if (spot)
            return spot;
    return ParkAnywhereNear(p_raid.search);
}

Tile* Best(const Targets& p_targets)
{
    return p_targets.empty() ? nullptr : BestFirst(p_targets).front().tile;
}

// Kills rank by the price of the unit, not by the damage: a unit costing 300 comes before one
// costing 200, however little is left of either.
Verdict Destroy(Raid& p_raid)
{
    return Best(p_raid.search.kills);
}

Verdict BombIndustry(Raid& p_raid)
{
    // The richest industry that is also a permitted victory point wins; richer hexes that fail
    // that test are passed over.
    return ApproachBest(p_raid.industry,
                        [&](Tile& p_tile) { return p_raid.search.IsEnemyVP(p_tile) ? &p_tile : nullptr; });
}

Verdict StrikeCarrier(Raid& p_raid)
{
    return Best(p_raid.carriers);
}

Verdict StrikeNearest(Raid& p_raid)
{
    // Takes the first in survey order, with no regard to damage.
    return p_raid.others.empty() ? nullptr : p_raid.others.front().tile;
}

Verdict RaidEnemyVPs(Raid& p_raid)
{
    // A final stay also keeps the caller from flying the plane towards distant victory points.
    if (p_raid.plane.IsDefensive)
        return Verdict::StayIf(true);
    // The first pass takes only hexes in sight. The second adds only unseen industry on victory
    // points, since an exposed enemy must be visible in either pass.
    for (const bool needsSight : {true, false}) {
        const auto isTarget = [&](const Tile& p_tile) {
            if ((needsSight && !p_tile.isVisible) || IsSkySeenTaken(p_tile))
                return false;
            if (p_raid.plane.IsFilterBomber() && p_tile.IsVictoryPoint && IsWorkingEnemyIndustry(p_tile))
                return true;
            return HasExposedEnemy(p_tile) && SafeDamageTo(p_raid.search, p_tile, *p_tile.GroundUnit).has_value();
        };
        for (const Tile* point : p_raid.search.enemyVPs.Sorted())
            if (Tile* target = FirstOf(Around(*point, 1), isTarget))
                return target;
    }
    return {};
}

} // namespace

Verdict FindBomberGoal(GoalSearch& p_search)
{
    Raid raid(p_search);
    return FirstVerdict<ParkAfterAttack, Destroy, BombIndustry, StrikeCarrier, StrikeNearest, RaidEnemyVPs>(raid);
}
