/*
 * Chooses where a warship, carrier or convoy sails. An empty enemy victory point within reach
 * comes first; otherwise a Patrol is built, which sorts the ships and units within gun range into
 * lists, and the searches then read those lists in order of priority. Sure kills come before the
 * prey that suits the ship's type, then other targets, sonar contacts and escort duty. If none of
 * these yields a goal, the ship heads for the enemy victory points. The Patrol holds references to
 * the search and the ship, so it must not outlive them.
 */
#include "ai/goals/goal_search.h"
#include "battlefield/map_go.h"

namespace {

constexpr float kDangerousDestroyerStrength = 0.5f;
constexpr float kLeastShoreDamageShare = 0.1f;

bool IsCapitalShip(const Unit& p_unit)
{
    return p_unit.IsCarrier || p_unit.IsConvoy || p_unit.NameHas(NameWord::Battle);
}

bool IsCapturableAtSea(const Tile& p_point)
{
    return IsSea(p_point) && p_point.Capturable;
}

// Everything that a ship could bring within range of its guns this turn.
struct Patrol {
    Patrol(GoalSearch& p_search, const std::vector<Tile*>& p_positions) : search(p_search), ship(p_search.unit)
    {
        const bool mayEscort = !ship.IsCarrier && !ship.NameHas(NameWord::Battle);
        for (Tile* tile : search.OccupiedWithinRangeOf(p_positions)) {
            const auto& other = tile->GroundUnit;
            // Has to come before the visibility test, which would discard the hidden units that
            // sonar has found.
            if (IsEnemy(other) && MapGO::sonarDetections.contains(tile->tileGO))
                sonarSignals.push_back(tile);
            if (!tile->isVisible || tile == &search.here)
                continue;
            if (IsEnemy(other))
                NoteEnemy(tile, *other);
            else if (mayEscort && IsAllied(other) && IsCapitalShip(*other))
                friendliesToEscort.push_back(tile);
        }
    }

    // Convoys and battleships enter no target list, so they are attacked only if NoteKill records
    // them as kills. The submarine test comes before the one for landing craft, so a unit that is
    // both counts as a submarine.
    void NoteEnemy(Tile* p_tile, Unit& p_enemy)
    {
        const Target target{p_tile, search.DamageTo(p_enemy), &p_enemy};
        if (p_enemy.IsCarrier)
            carriers.push_back(target);
        else if (!IsCapitalShip(p_enemy))
            (p_enemy.IsSubmarine ? submarines : p_enemy.IsOnBoat ? landingCraft : others).push_back(target);
        search.NoteKill(p_enemy, target.value);
    }

    Tile* FiringPosition(const Tile& p_target) const { return search.FirstReachable(Around(p_target, ship.Range)); }
    Tile* EngageBest(const Targets& p_targets) const
    {
        return ApproachBest(p_targets, [this](const Tile& p_target) { return FiringPosition(p_target); });
    }

    GoalSearch& search;
    const Unit& ship;
    Targets carriers, submarines, landingCraft, others;
    std::vector<Tile*> friendliesToEscort, sonarSignals;
};

Verdict Sink(Patrol& p_patrol)
{
    for (const Target& target : BestFirst(p_patrol.search.kills))
        if (Tile* position = p_patrol.FiringPosition(*target.tile))
            return position;
    return {};
}

Verdict HuntSubmarines(Patrol& p_patrol)
{
    return p_patrol.ship.IsDestroyer ? p_patrol.EngageBest(p_patrol.submarines) : nullptr;
}

Verdict HuntCarriers(Patrol& p_patrol)
{
    return p_patrol.ship.IsCarrier ? nullptr : p_patrol.EngageBest(p_patrol.carriers);
}

Verdict HuntLandingCraft(Patrol& p_patrol)
{
    return p_patrol.ship.IsSubmarine ? p_patrol.EngageBest(p_patrol.landingCraft) : nullptr;
}

Verdict EngageOthers(Patrol& p_patrol)
{
    // Submarines avoid destroyers above half strength. Shore units need at least a tenth of their
    // strength in damage: against 20 strength a hit of 1 is dropped and a hit of 3 is kept. Boats
    // are exempt from this share.
    std::erase_if(p_patrol.others, [&](const Target& p_target) {
        const Unit& enemy = *p_target.unit;
        if (p_patrol.ship.IsSubmarine && enemy.IsDestroyer && enemy.GetHPPercent() > kDangerousDestroyerStrength)
            return true;
        return !enemy.IsBoat() && float(p_target.value) < float(enemy.CurrHP) * kLeastShoreDamageShare;
    });
    return p_patrol.EngageBest(p_patrol.others);
}

Verdict FollowSonar(Patrol& p_patrol)
{
    const auto isFree = [&](const Tile& p_tile) { return p_patrol.search.CanReach(p_tile) && !p_tile.GroundUnit; };
    // Signals are tried in the order in which they were found, and the first with a free hex in
    // gun range wins.
    for (const Tile* signal : p_patrol.sonarSignals)
        if (Tile* position = FirstOf(Around(*signal, p_patrol.ship.Range), isFree))
            return position;
    return {};
}

// A scout makes for the last ship beside the friend, unless a submarine or two destroyers screen it already.
Tile* ScoutStation(const Tile& p_friend)
{
    Tile* station = nullptr;
    int destroyers = 0;
    for (Tile* next : p_friend.neighbours) {
        const auto& other = next->GroundUnit;
        if (!IsSea(*next) || !other)
            continue;
        // Only allied destroyers raise the count, so the first one passes and the second ends the
        // search.
        if (IsAllied(other) && (other->IsSubmarine || (other->IsDestroyer && ++destroyers > 1)))
            return nullptr;
        station = next;
    }
    return station;
}

Verdict Escort(Patrol& p_patrol)
{
    const auto isFree = [&](const Tile& p_tile) {
        return IsSea(p_tile) && !p_tile.GroundUnit && p_patrol.search.CanReach(p_tile);
    };
    // Carriers are served first. Each listed tile had an allied unit when it was added, so the
    // pointer can be followed.
    StableSortBy(p_patrol.friendliesToEscort, [](Tile* p_tile) { return !p_tile->GroundUnit->IsCarrier; });
    for (const Tile* charge : p_patrol.friendliesToEscort)
        if (Tile* station = p_patrol.ship.IsRecon ? ScoutStation(*charge) : FirstOf(charge->neighbours, isFree))
            return station;
    return {};
}

Verdict DoWarshipDuties(Patrol& p_patrol)
{
    // Carriers and convoys skip these duties and go straight on to the victory points.
    if (p_patrol.ship.IsCarrier || p_patrol.ship.IsConvoy)
        return {};
    return FirstVerdict<EngageOthers, FollowSonar, Escort>(p_patrol);
}

Tile* SeizeOrBlockade(const Unit& p_ship, Tile& p_point)
{
    if (IsCapturableAtSea(p_point) && !(p_point.isVisible && p_point.GroundUnit))
        return &p_point;
    if (!IsHarbour(p_point) || !p_point.GroundUnit)
        return nullptr;
    // A garrisoned harbour is approached through an unfrozen sea hex still under fog.
    return FirstOf(Around(p_point, p_ship.Range),
                   [](const Tile& p_tile) { return !p_tile.isFrozen && !p_tile.isVisible && IsSea(p_tile); });
}

Tile* Bombard(const Unit& p_ship, Tile& p_point)
{
    if (!p_point.GroundUnit)
        return nullptr;
    for (Tile* tile : Around(p_point, p_ship.Range)) {
        if (tile->unreachable || tile->isFrozen || (tile->isVisible && tile->GroundUnit))
            continue;
        // The first open hex that passes this test settles the goal. For a sea point that is the
        // point itself; for a land point it is the point if the firing hex is visible, and the
        // firing hex if it is fogged.
        if (IsSea(p_point) || IsSea(*tile))
            return IsSea(p_point) || tile->isVisible ? &p_point : tile;
    }
    return nullptr;
}

Verdict SailTowardsEnemyVPs(Patrol& p_patrol)
{
    // A reference, so the partitions below reorder the list held by the search itself.
    std::vector<Tile*>& points = p_patrol.search.enemyVPs.Sorted();
    if (points.empty())
        return {};
    if (p_patrol.ship.IsSubmarine)
        std::ranges::stable_partition(points, [](Tile* p_point) { return IsSea(*p_point); });
    // The later partition outranks the earlier one, and both keep the order within each group.
    // From land A, sea B and capturable sea C, a submarine gets C, B, A and other ships get C, A,
    // B.
    std::ranges::stable_partition(points, [](Tile* p_point) { return IsCapturableAtSea(*p_point); });

    // The whole list is tried for seizing or blockade before any point is tried for bombardment,
    // so a far prize beats a near target.
    for (const auto approach : {SeizeOrBlockade, Bombard}) {
        for (Tile* point : points) {
            if (Tile* goal = point->isFrozen ? nullptr : approach(p_patrol.ship, *point)) {
                p_patrol.search.approachedVP = point;
                return goal;
            }
        }
    }
    // The fallback may be a frozen point, and it leaves approachedVP unset.
    return points.front();
}

} // namespace

Verdict FindShipGoal(GoalSearch& p_search)
{
    const std::vector<Tile*> positions = p_search.ReachRichestFirst();
    if (Tile* prize =
            FirstOf(positions, [&](const Tile& p_tile) { return p_search.IsEnemyVP(p_tile) && !p_tile.GroundUnit; }))
        return prize;
    Patrol patrol(p_search, positions);
    return FirstVerdict<Sink, HuntSubmarines, HuntCarriers, HuntLandingCraft, DoWarshipDuties, SailTowardsEnemyVPs>(
        patrol);
}
