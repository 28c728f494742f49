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
    if (p_from.PosY >= kNorthernTheatreRow && p_victoryPoint.PosY <= kNorthernTheatreRow)
        return false;
    if (IsHeldBy(p_victoryPoint, Countries::kIceland))
        return true;
    if (p_date < invasionOfItaly)
        return p_victoryPoint.enumSeason == TileSeason::DESERT;
    return p_victoryPoint.OriginalCountryOwner == Countries::kItaly ||
           IsHeldBy(p_victoryPoint, Countries::kVichyFrance);
}

Verdict FindGoalForKind(GoalSearch& p_search)
{
    const Unit& unit = p_search.unit;
    if (unit.IsFilterBoat())
        return FindShipGoal(p_search);
    if (unit.IsPlane() && !unit.IsParatrooper)
        return unit.IsFilterFighter() ? FirstVerdict<FindFighterGoal, FlyTowardsEnemyVPs>(p_search)
                                      : FirstVerdict<FindBomberGoal, FlyTowardsEnemyVPs>(p_search);
    return unit.IsDropable ? FirstVerdict<FindDropGoal, MarchTowardsEnemyVPs>(p_search)
                           : FirstVerdict<FindGroundGoal, MarchTowardsEnemyVPs>(p_search);
}

// Victory points nearest first, and of those equally near the primary objectives first, and otherwise in the order
// given. Every unit sorts all of the enemy's, so the order is packed into one number: a distance is never negative,
// and so its bits rank as it does.
class ByDistance {
public:
    explicit ByDistance(const TileGO& p_from) : _from(p_from.position) {}

    void Add(const TileGO& p_point)
    {
        const auto distanceBits = std::bit_cast<uint32_t>(Distance(_from, p_point.position));
        const bool isSecondary = !p_point.tile->PrimaryObjective;
        _keys.push_back(uint64_t(distanceBits) << (kIndexBits + 1) | uint64_t(isSecondary) << kIndexBits |
                        _points.size());
        _points.push_back(p_point.tile);
    }

    std::vector<Tile*> Sorted()
    {
        std::ranges::sort(_keys);
        std::vector<Tile*> sorted;
        sorted.reserve(_points.size());
        for (const uint64_t key : _keys)
            sorted.push_back(_points[key & kIndexMask]);
        return sorted;
    }

private:
    static constexpr int kIndexBits = 31;
    static constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;

    Vec2 _from;
    std::vector<uint64_t> _keys;
    std::vector<Tile*> _points;
};

} // namespace

TileGO* AI::GiveNewGoal(UnitGO& p_unitGO)
{
    if (p_unitGO.unit->ID != _lastUnitIDusingUnreachable)
        ClearUnreachable();
    p_unitGO.ShowPotentialPaths();

    GoalSearch search(p_unitGO, _areWeWinning);
    if (const Tile* base = FindRepairGoal(search)) {
        _goingForRepair = true;
        return base->tileGO;
    }

    search.enemyVPs = ListEnemyVPsByDistance(search.unit, search.here);
    _hasEnemyVPsToAimAt = !search.enemyVPs.empty();
    const Tile* goal = FindGoalForKind(search).Goal();
    _ignoreOrder |= search.ignoreOrder;
    if (search.approachedVP)
        _vpGOFromNeighbourGoal = search.approachedVP->tileGO;
    return goal ? goal->tileGO : nullptr;
}

std::vector<Tile*> AI::ListEnemyVPsByDistance(const Unit& p_unit, const Tile& p_from) const
{
    const bool isHistoricalEurope = IsEuropeWithHistoricalFocus();
    const bool takesSeaVPs = p_unit.IsFilterBoat() || (p_unit.IsRecon && p_unit.IsPlane());
    const bool isLandForce = !p_unit.IsFilterBoat() && (p_unit.IsDropable || !p_unit.IsPlane());
    const bool sparesBritain = (isLandForce && _isHistoricalFocusON) ||
                               (p_unit.IsPlane() && isHistoricalEurope && _currYear >= 1941 && _currYear <= 1943);
    const bool followsCalendar =
        isHistoricalEurope && isLandForce && _canPerformLandings &&
        (_currPlayerCountry == Countries::kUSA || _currPlayerCountry == Countries::kGreatBritain);

    // Only these ask whether a point lies overseas.
    const bool mindsTheSea = (isLandForce && !_canPerformLandings) || sparesBritain;
    const auto mayAimAt = [&](const Tile& p_point) {
        if (p_point.unreachable || (IsSea(p_point) && !takesSeaVPs))
            return false;
        const bool isOverseas = mindsTheSea && p_point.landAreaIndex && p_point.landAreaIndex != p_from.landAreaIndex &&
                                !_ourLandMassesIndexes.contains(*p_point.landAreaIndex);
        if (isOverseas && isLandForce && !_canPerformLandings)
            return false;
        if (isOverseas && sparesBritain && p_point.OriginalCountryOwner == Countries::kGreatBritain)
            return false;
        return !followsCalendar || p_point.OriginalCountryOwner == _currPlayerCountry ||
               IsOnLandingCalendar(p_point, p_from, _currDate);
    };

    ByDistance points(*p_from.tileGO);
    for (const TileGO* hex : _enemyVPsGO)
        if (mayAimAt(*hex->tile))
            points.Add(*hex);
    return points.Sorted();
}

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
