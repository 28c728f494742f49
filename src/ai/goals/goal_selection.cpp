/*
 * Finds the hex that a unit heads for and decides which enemy victory points it may aim at.
 * GiveNewGoal gathers the reach, looks for a repair base, attaches the permitted points and hands
 * the search to the steps for the unit's kind; then it copies the side results into the AI. The
 * points are tested and ranked lazily, ring by ring, so a step that asks for the nearest few does
 * not pay for the whole map. Hexes marked unreachable stay barred until another unit asks for a
 * goal.
 */
#include "ai/ai.h"
#include "ai/goals/goal_search.h"
#include "model/countries.h"

#include <bit>

namespace {

// On a map of Europe: armies from this row northward keep to the next one and beyond until the invasion of France.
constexpr int kNorthernTheatreRow = 112;

bool IsHeldBy(const Tile& p_victoryPoint, QLatin1StringView p_country)
{
    return p_victoryPoint.ownerPlayer && p_victoryPoint.ownerPlayer->Country == p_country;
}

// The western allies went to Africa first, then to Italy, and only then to France.
bool IsOnLandingCalendar(const Tile& p_victoryPoint, const Tile& p_from, DateTime p_date)
{
    static const DateTime invasionOfItaly(1943, 7, 1);
    static const DateTime invasionOfFrance(1944, 6, 1);

    if (p_date >= invasionOfFrance)
        return true;
    // From row 120, a point in row 112 is refused, while one in row 113 goes on to the tests
    // below.
    if (p_from.PosY >= kNorthernTheatreRow && p_victoryPoint.PosY <= kNorthernTheatreRow)
        return false;
    if (IsHeldBy(p_victoryPoint, Countries::kIceland))
        return true;
    if (p_date < invasionOfItaly)
        return p_victoryPoint.enumSeason == TileSeason::DESERT;
    // Reached only between the two invasion dates: formerly Italian points qualify whoever holds
    // them now, Vichy French ones by their present owner.
    return p_victoryPoint.OriginalCountryOwner == Countries::kItaly ||
           IsHeldBy(p_victoryPoint, Countries::kVichyFrance);
}

Verdict FindGoalForKind(GoalSearch& p_search)
{
    const Unit& unit = p_search.unit;
    if (unit.IsFilterBoat())
        return FindShipGoal(p_search);
    // Paratroopers are left to the land branch below even when they count as planes.
    if (unit.IsPlane() && !unit.IsParatrooper)
        return unit.IsFilterFighter() ? FirstVerdict<FindFighterGoal, FlyTowardsEnemyVPs>(p_search)
                                      : FirstVerdict<FindBomberGoal, FlyTowardsEnemyVPs>(p_search);
    return unit.IsDropable ? FirstVerdict<FindDropGoal, MarchTowardsEnemyVPs>(p_search)
                           : FirstVerdict<FindGroundGoal, MarchTowardsEnemyVPs>(p_search);
}

} // namespace

TileGO* AI::GiveNewGoal(UnitGO& p_unitGO)
{
    // While the same unit keeps asking, its marks must survive, or it would be given the goal that
    // it has just failed to reach.
    if (p_unitGO.unit->ID != _lastUnitIDusingUnreachable)
        ClearUnreachable();
    // Goes before the search is built, because the constructor copies the unit's list of potential
    // tiles.
    p_unitGO.ShowPotentialPaths();

    GoalSearch search(p_unitGO, _areWeWinning);
    // Repair goes before everything else and needs no victory points. This early return leaves the
    // other results, such as _hasEnemyVPsToAimAt, as they were.
    if (const Tile* base = FindRepairGoal(search)) {
        _goingForRepair = true;
        return base->tileGO;
    }

    search.enemyVPs = ListEnemyVPsByDistance(search.unit, search.here);
    _hasEnemyVPsToAimAt = !search.enemyVPs.empty();
    const Tile* goal = FindGoalForKind(search).Goal();
    // Can only raise the flag; a search without a wish of its own does not clear it.
    _ignoreOrder |= search.ignoreOrder;
    if (search.approachedVP)
        _vpGOFromNeighbourGoal = search.approachedVP->tileGO;
    return goal ? goal->tileGO : nullptr;
}

void AimPoints::List() const
{
    while (RankNext()) {
    }
}

Tile* AimPoints::Ranked(size_t p_rank) const
{
    // Ranks no further than asked, and what is ranked stays in the list for later calls.
    while (p_rank >= _sorted.size() && RankNext()) {
    }
    return p_rank < _sorted.size() ? _sorted[p_rank] : nullptr;
}

// Each rank is packed into one number: a distance is never negative, and so its bits rank as it does. A point found
// is ranked once nothing in the rings not yet walked can come before it.
bool AimPoints::RankNext() const
{
    if (_isListed || !_points)
        return false;
    // The key holds the distance in its upper 32 bits, then one bit for secondary points, then 31
    // bits of order. At equal distance a primary point of order 5 has the low half 5, and a
    // secondary one of order 2 has 2147483650, so the primary one comes first.
    constexpr int kOrderBits = 31;
    constexpr uint64_t kOrderMask = UINT32_MAX >> 1;
    constexpr int kDistanceShift = kOrderBits + 1;
    // Turns the standard heap round, so that its front is the smallest key.
    const auto nearer = std::greater<>();
    while (true) {
        if (!_found.empty()) {
            const float distance = std::bit_cast<float>(uint32_t(_found.front() >> kDistanceShift));
            // Before any ring is walked there is no bound to compare with. Once all are walked
            // nothing nearer can turn up, and the heap is emptied without the test.
            if (_areAllWalked || (_rings > 0 && distance <= NearestPoints::Beyond(_rings - 1))) {
                std::ranges::pop_heap(_found, nearer);
                // The low bits are the point's index in the set, which is why the filed points
                // must have the same order as the set.
                const TileGO* hex = *(_points->begin() + ptrdiff_t(_found.back() & kOrderMask));
                _found.pop_back();
                _sorted.push_back(hex->tile);
                return true;
            }
        }
        if (_areAllWalked) {
            _isListed = true;
            return false;
        }
        _areAllWalked =
            !_filed->VisitRing(_from->position, _rings, [this, nearer](const NearestPoints::Point& p_point) {
                const TileGO& hex = *p_point.hex;
                // Points that fail are dropped here for good and never enter the heap.
                if (!_mayAimAt(*hex.tile))
                    return;
                const auto distanceBits = std::bit_cast<uint32_t>(Distance(_from->position, hex.position));
                const bool isSecondary = !hex.tile->PrimaryObjective;
                _found.push_back(uint64_t(distanceBits) << kDistanceShift | uint64_t(isSecondary) << kOrderBits |
                                 uint64_t(p_point.order));
                std::ranges::push_heap(_found, nearer);
            });
        ++_rings;
    }
}

AimPoints AI::ListEnemyVPsByDistance(const Unit& p_unit, const Tile& p_from) const
{
    // Asked last: it reads the scenario's whole name.
    const auto isHistoricalEurope = [] { return IsEuropeWithHistoricalFocus(); };
    const bool takesSeaVPs = p_unit.IsFilterBoat() || (p_unit.IsRecon && p_unit.IsPlane());
    const bool isLandForce = !p_unit.IsFilterBoat() && (p_unit.IsDropable || !p_unit.IsPlane());
    // Covers land forces under the historical focus, and planes from 1941 to 1943 on the
    // historical map of Europe.
    const bool sparesBritain = (isLandForce && _isHistoricalFocusON) ||
                               (p_unit.IsPlane() && _currYear >= 1941 && _currYear <= 1943 && isHistoricalEurope());
    const bool followsCalendar =
        isLandForce && _canPerformLandings &&
        (_currPlayerCountry == Countries::kUSA || _currPlayerCountry == Countries::kGreatBritain) &&
        isHistoricalEurope();

    // Only these ask whether a point lies overseas.
    const bool mindsTheSea = (isLandForce && !_canPerformLandings) || sparesBritain;
    // The search that asks lasts no longer than this turn of this unit, in which none of this changes.
    const auto mayAimAt = [=, this, &p_from](const Tile& p_point) {
        if (p_point.unreachable || (IsSea(p_point) && !takesSeaVPs))
            return false;
        // A point without a land area index never counts as overseas, nor does one on a land mass
        // listed as ours.
        const bool isOverseas = mindsTheSea && p_point.landAreaIndex && p_point.landAreaIndex != p_from.landAreaIndex &&
                                !_ourLandMassesIndexes.contains(*p_point.landAreaIndex);
        if (isOverseas && isLandForce && !_canPerformLandings)
            return false;
        // Goes by the original owner, so a British point that has since been taken is spared as
        // well.
        if (isOverseas && sparesBritain && p_point.OriginalCountryOwner == Countries::kGreatBritain)
            return false;
        // A country may always go for its own original points, whatever the calendar says.
        return !followsCalendar || p_point.OriginalCountryOwner == _currPlayerCountry ||
               IsOnLandingCalendar(p_point, p_from, _currDate);
    };
    return {_enemyVPsGO, _enemyVPsFiled, *p_from.tileGO, mayAimAt};
}

// The flag and the list must change together: ClearUnreachable resets only the hexes that are
// listed.
void AI::MarkUnreachable(TileGO& p_tileGO)
{
    p_tileGO.tile->unreachable = true;
    _unreachableHexes.push_back(&p_tileGO);
}

void AI::ClearUnreachable()
{
    for (TileGO* hex : _unreachableHexes)
        hex->tile->unreachable = false;
    _unreachableHexes.clear();
}
