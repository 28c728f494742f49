/*
 * Chooses where a fighter heads. FindFighterGoal builds one Sortie, which sorts everything in the
 * surveyed airspace into lists of targets, charges and radar signals and notes possible kills in
 * the search. The steps then read those lists in order of urgency, and the first verdict ends the
 * search: parking after an attack, kills, cover for production, combat and escort, radar, and last
 * the enemy's victory points. Planes are engaged from a free hex beside them, ground targets from
 * the hex above them.
 */
#include "ai/goals/planes.h"
#include "ai/tactics/threats.h"
#include "battlefield/map_go.h"

namespace {

constexpr int kProductionWorthProtecting = 6;
// The least production that earns cover when bombers do not outnumber the fighters at hand.
constexpr int kProductionAlwaysProtected = 30;
// At least one ground target must promise this much before strafing is considered.
constexpr int kLeastStrafingDamage = 5;
constexpr int kEscortsPerParatrooper = 1;
constexpr int kEscortsPerShip = 3;
constexpr int kEscortsPerBomber = 2;

// Everything that a fighter sees within its movement range.
struct Sortie {
    explicit Sortie(GoalSearch& p_search) : search(p_search), fighter(p_search.unit)
    {
        for (Tile* tile : SurveyedAirspace(search)) {
            // Stands before the visibility test, because a plane known only by radar may be on a
            // hex that is not visible.
            if (IsEnemy(tile->AirUnit) && MapGO::radarDetections.contains(tile->tileGO))
                radarSignals.push_back(tile);
            if (!tile->isVisible)
                continue;
            if (tile->IsVictoryPoint && !IsSea(*tile) && tile->MoneyProductionPerTurn >= kProductionWorthProtecting &&
                IsIntact(*tile) && IsAllied(tile->ownerPlayer))
                buildingsToProtect.push_back({tile, tile->MoneyProductionPerTurn});
            if (IsEnemy(tile->AirUnit))
                NoteEnemyPlane(tile, *tile->AirUnit);
            else if (IsAllied(tile->AirUnit) && tile->AirUnit->MaxMP != 0)
                NoteAlliedPlane(tile, *tile->AirUnit);
            if (tile->GroundUnit)
                NoteGroundUnit(tile, *tile->GroundUnit);
        }
    }

    void NoteAlliedPlane(Tile* p_tile, const Unit& p_plane)
    {
        // Only fighters that have yet to attack count towards the defence; the flag adds 0 or 1.
        if (p_plane.IsFilterFighter())
            fightersAtHand += !p_plane.HasAttacked;
        else
            (p_plane.IsParatrooper ? paratroopersToEscort : bombersToEscort).push_back(p_tile);
    }

    void NoteEnemyPlane(Tile* p_tile, Unit& p_plane)
    {
        // Counted before the damage test, so that bombers too dangerous to attack still weigh in
        // the shortfall of ProtectProduction.
        enemyBombersInReach += p_plane.IsFilterBomber();
        const auto damage = SafeDamageTo(search, *p_tile, p_plane);
        // Only fighters and bombers are given the unit pointer. ProtectProduction dereferences it
        // for each entry in bombers, so it must stay filled there.
        if (!damage)
            return;
        (p_plane.IsFilterFighter() ? fighters : bombers).push_back({p_tile, *damage, &p_plane});
        // An unescorted bomber is in both lists, which lets Intercept try it first without losing
        // it from the general one.
        if (!p_plane.IsFilterFighter() && !IsPlaneEscorted(*p_tile))
            unescortedBombers.push_back({p_tile, *damage});
        search.NoteKill(p_plane, *damage);
    }

    void NoteGroundUnit(Tile* p_tile, Unit& p_unit)
    {
        // Neutral units fall through both branches: they are neither escorted nor attacked.
        if (!IsEnemy(p_unit.OwnerPlayer)) {
            if (IsAllied(p_unit.OwnerPlayer) && (p_unit.IsCarrier || p_unit.IsConvoy))
                shipsToEscort.push_back(p_tile);
        } else if (const auto damage = SafeDamageTo(search, *p_tile, p_unit)) {
            groundTargets.push_back({p_tile, *damage});
            search.NoteKill(p_unit, *damage);
        }
    }

    GoalSearch& search;
    const Unit& fighter;
    Targets fighters, bombers, unescortedBombers, groundTargets, buildingsToProtect;
    std::vector<Tile*> shipsToEscort, bombersToEscort, paratroopersToEscort, radarSignals;
    int fightersAtHand = 0;
    int enemyBombersInReach = 0;
};

Tile* FreeNeighbour(const Tile& p_tile)
{
    return FirstOf(p_tile.neighbours, IsOpenSky);
}

Tile* FirstWithFreeSky(const Targets& p_targets, int p_leastValue = INT_MIN)
{
    for (const Target& target : BestFirst(p_targets))
        if (target.value >= p_leastValue && !target.tile->AirUnit)
            return target.tile;
    return nullptr;
}

// The candidate over which it covers most friends. Of equals it prefers the last that covers ground troops.
Tile* BestCover(const std::vector<Tile*>& p_candidates, bool p_avoidsEnemyGround)
{
    // Starting from 0 means that a hex covering nobody is never chosen and the result is null. If
    // one hex covers two planes and a later one covers a plane and a ground unit, both score 2 and
    // the later one replaces the first.
    Target best{nullptr, 0};
    for (Tile* tile : p_candidates) {
        if (p_avoidsEnemyGround && HasEnemyTroops(*tile))
            continue;
        const int troops = CountOnOrBeside(*tile, [](const Tile& p_near) {
            return IsAllied(p_near.GroundUnit) && !p_near.GroundUnit->IsMine && !p_near.GroundUnit->IsFilterAA();
        });
        const int planes = CountOnOrBeside(
            *tile, [](const Tile& p_near) { return IsAllied(p_near.AirUnit) && !p_near.AirUnit->IsFilterFighter(); });
        if (const int cover = troops + planes; cover > best.value || (cover == best.value && troops > 0))
            best = {tile, cover};
    }
    return best.tile;
}

Verdict ParkAfterAttack(Sortie& p_sortie)
{
    if (!p_sortie.fighter.HasAttacked)
        return {};
    const std::vector<Tile*> all = ParkingCandidates(p_sortie.search);
    std::vector<Tile*> safe = all;
    std::erase_if(safe, [&](const Tile* p_tile) { return IsInAirDanger(p_sortie.search, *p_tile); });

    const auto isClear = [](const Tile& p_tile) {
        return !p_tile.GroundUnit || p_tile.GroundUnit->IsMine || IsAllied(p_tile.GroundUnit);
    };
    // Stricter than isClear: it also refuses victory points that belong to someone who is not an
    // ally.
    const auto isQuiet = [&](const Tile& p_tile) {
        return isClear(p_tile) && !(p_tile.IsVictoryPoint && p_tile.ownerPlayer && !IsAllied(p_tile.ownerPlayer));
    };
    // Cover for friends counts only on hexes out of air danger, first without enemy troops below
    // and then regardless of them. Danger is accepted only when no quiet safe hex is left.
    for (Tile* spot : {BestCover(safe, true), BestCover(safe, false), FirstOf(safe, isQuiet), FirstOf(all, isQuiet),
                       FirstOf(all, isClear)})
        if (spot)
            return spot;
    return ParkAnywhereNear(p_sortie.search);
}

Verdict Destroy(Sortie& p_sortie)
{
    // The dearest kill is tried first. One without a usable position, because its neighbours are
    // taken or a plane is already overhead, gives way to the next.
    for (const Target& target : BestFirst(p_sortie.search.kills)) {
        Tile* overhead = target.tile->AirUnit ? nullptr : target.tile;
        if (Tile* position = target.unit->IsPlane() ? FreeNeighbour(*target.tile) : overhead)
            return position;
    }
    return {};
}

Verdict ProtectProduction(Sortie& p_sortie)
{
    const auto isLoadedBomber = [](const Target& p_plane) {
        return p_plane.unit->IsFilterBomber() && p_plane.unit->CurrAmmo >= 1;
    };
    // With 3 enemy bombers and 2 fighters at hand the shortfall is 1, and any listed building may
    // be covered. With 2 against 2 it is 0, and only production of 30 or more qualifies. With 1
    // against 2 it is negative, and only a recon fighter goes on, also with the limit of 30.
    const int shortfall = p_sortie.enemyBombersInReach - p_sortie.fightersAtHand;
    // An empty list of bombers ends the step here too, since none of its entries is loaded.
    if ((shortfall < 0 && !p_sortie.fighter.IsRecon) || std::ranges::none_of(p_sortie.bombers, isLoadedBomber))
        return {};
    return FirstWithFreeSky(p_sortie.buildingsToProtect, shortfall > 0 ? 0 : kProductionAlwaysProtected);
}

Verdict Intercept(Sortie& p_sortie)
{
    // Unescorted bombers come first either way; this only decides whether fighters or the
    // remaining bombers are next. ApproachBest drops targets with an expected damage of 0.
    const bool seeksFighters = p_sortie.search.areWeWinning;
    for (const Targets* planes : {&p_sortie.unescortedBombers, seeksFighters ? &p_sortie.fighters : &p_sortie.bombers,
                                  seeksFighters ? &p_sortie.bombers : &p_sortie.fighters})
        if (Tile* position = ApproachBest(*planes, FreeNeighbour))
            return position;
    return {};
}

// One body serves all kinds of charge: the list to read and the number of escorts wanted are fixed
// at compile time.
template <auto Charges, int EscortsWanted> Verdict Escort(Sortie& p_sortie)
{
    for (const Tile* charge : p_sortie.*Charges) {
        int escorts = 0;
        Tile* station = nullptr;
        for (Tile* next : charge->neighbours) {
            // Recon fighters do not count as escorts. A bomber with one proper escort still gets a
            // second; with two, the search moves on to the next charge.
            escorts += IsAllied(next->AirUnit) && next->AirUnit->IsFilterFighter() && !next->AirUnit->IsRecon;
            if (IsOpenSky(*next))
                station = next;
        }
        // The station is the last open neighbour found. If it lies over neutral land the charge is
        // skipped, and its other neighbours are not tried.
        if (escorts < EscortsWanted && station && !IsNeutral(station->ownerPlayer))
            return station;
    }
    return {};
}

Verdict Strafe(Sortie& p_sortie)
{
    const auto isWorthIt = [](const Target& p_target) { return p_target.value >= kLeastStrafingDamage; };
    // The threshold opens the step but does not limit the choice. If a target worth 7 has a plane
    // above it and one worth 3 has free sky, the fighter goes to the second.
    return std::ranges::any_of(p_sortie.groundTargets, isWorthIt) ? FirstWithFreeSky(p_sortie.groundTargets) : nullptr;
}

Verdict FightOrEscort(Sortie& p_sortie)
{
    // Recon fighters skip combat and escort and go straight on to the radar signals.
    if (p_sortie.fighter.IsRecon)
        return {};
    return FirstVerdict<Intercept, Escort<&Sortie::paratroopersToEscort, kEscortsPerParatrooper>, Strafe,
                        Escort<&Sortie::shipsToEscort, kEscortsPerShip>,
                        Escort<&Sortie::bombersToEscort, kEscortsPerBomber>>(p_sortie);
}

Verdict FollowRadar(Sortie& p_sortie)
{
    // The inner search serves only as a test: the goal is the hex of the signal itself, provided
    // that one of its neighbours is unseen or has no plane.
    return FirstOf(p_sortie.radarSignals, [](const Tile& p_signal) {
        return FirstOf(p_signal.neighbours, [](const Tile& p_next) { return !p_next.isVisible || !p_next.AirUnit; });
    });
}

Verdict PatrolEnemyVPs(Sortie& p_sortie)
{
    // A defensive fighter stays for good. A recon fighter that is not defensive gets no verdict
    // here, which leaves the choice to the caller's next step.
    if (p_sortie.fighter.IsDefensive || p_sortie.fighter.IsRecon)
        return Verdict::StayIf(p_sortie.fighter.IsDefensive);
    for (Tile* point : p_sortie.search.enemyVPs.Sorted()) {
        for (Tile* tile : Around(*point, 1)) {
            if (!tile->isVisible)
                continue;
            if (IsEnemy(tile->AirUnit)) {
                Tile* position = FirstOf(NeighboursWithVPsLast(*tile), IsOpenSky);
                // With no open sky beside the enemy plane, the victory point itself becomes the
                // goal.
                return position ? position : point;
            }
            // Any value will do, even a damage of 0; only the lack of a safe attack rules the
            // target out.
            if (!tile->AirUnit && IsEnemy(tile->GroundUnit) && SafeDamageTo(p_sortie.search, *tile, *tile->GroundUnit))
                return tile;
        }
    }
    return {};
}

} // namespace

Verdict FindFighterGoal(GoalSearch& p_search)
{
    Sortie sortie(p_search);
    return FirstVerdict<ParkAfterAttack, Destroy, ProtectProduction, FightOrEscort, FollowRadar, PatrolEnemyVPs>(
        sortie);
}
