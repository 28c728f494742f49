/*
 * Supplies the hex lists, danger tests and fallback goal that planes share. The lists start from
 * the hexes around the plane and drop those that are blacklisted or neutral. Threats count only
 * where they are visible, so fog never reveals an enemy to these tests. When nothing better is
 * found, the plane heads for the enemy victory points.
 */
#include "ai/goals/planes.h"

#include "ai/tactics/threats.h"
#include "engine/random.h"

namespace {

constexpr int kPatrolledVPs = 5;
constexpr int kLastResortRadius = 3;

bool IsOffLimits(const Tile* p_tile)
{
    return p_tile->unreachable || IsNeutralTerritory(*p_tile);
}

bool IsStrongEnemy(const std::shared_ptr<Unit>& p_unit)
{
    return IsEnemy(p_unit) && p_unit->CurrHP > p_unit->MaxHP / 2;
}

// Draws from the first five points at most: 3 points give 3 choices, 8 give 5. The list must not
// be empty, as it is indexed without a check.
Tile* PatrolNearRandomVP(const GoalSearch& p_search)
{
    const std::vector<Tile*>& points = p_search.enemyVPs.Sorted();
    const int choices = std::min(int(points.size()), kPatrolledVPs);
    const Tile& point = *points[Random::Range(0, choices)];
    const auto hasScout = [](const Tile& p_tile) { return IsAllied(p_tile.AirUnit) && p_tile.AirUnit->IsRecon; };
    if (p_search.unit.IsRecon && AnyOnOrBeside(point, hasScout))
        return nullptr;
    return FirstOf(NeighboursWithVPsLast(point), [](const Tile& p_tile) {
        // A plane hidden by fog does not rule a hex out.
        return !(p_tile.isVisible && p_tile.AirUnit) && !IsNeutralTerritory(p_tile);
    });
}

} // namespace

std::vector<Tile*> SurveyedAirspace(const GoalSearch& p_search)
{
    std::vector<Tile*> tiles = Around(p_search.here, p_search.unit.CurrMP);
    std::erase_if(tiles, IsOffLimits);
    return tiles;
}

std::vector<Tile*> ParkingCandidates(const GoalSearch& p_search)
{
    const Unit& plane = p_search.unit;
    // The plane's own hex stays in the list although the plane itself occupies it. After a move
    // only radius 1 is left and the order is not changed.
    std::vector<Tile*> tiles = Around(p_search.here, plane.HasMoved ? 1 : plane.CurrMP);
    std::erase_if(tiles,
                  [&](Tile* p_tile) { return IsOffLimits(p_tile) || (p_tile->AirUnit && p_tile != &p_search.here); });
    if (!plane.HasMoved)
        StableSortBy(
            tiles, [&](Tile* p_tile) { return Distance(p_search.here, *p_tile); }, std::greater());
    return tiles;
}

Tile* ParkAnywhereNear(const GoalSearch& p_search)
{
    return FirstOf(Around(p_search.here, kLastResortRadius), IsOpenSky);
}

bool IsInAirDanger(const GoalSearch& p_search, const Tile& p_tile)
{
    return AnyOnOrBeside(p_tile, [&](const Tile& p_near) {
        if (!p_near.isVisible)
            return false;
        // With 10 as full strength, an enemy at 6 is a threat and one at 5 is not. Flak on the
        // plane's own hex is ignored, a fighter there is not.
        return (IsStrongEnemy(p_near.AirUnit) && p_near.AirUnit->IsFilterFighter()) ||
               (&p_near != &p_search.here && IsStrongEnemy(p_near.GroundUnit) && p_near.GroundUnit->IsFilterAA());
    });
}

std::optional<int> SafeDamageTo(const GoalSearch& p_search, const Tile& p_tile, Unit& p_target)
{
    const int damage = p_search.DamageTo(p_target);
    // An empty result means too dangerous, while a damage of 0 is still a value, so callers must
    // tell the two apart.
    return CanPlaneAttackSafely(p_search.unit, p_tile, damage, p_search.areWeWinning) ? std::optional(damage)
                                                                                      : std::nullopt;
}

std::vector<Tile*> NeighboursWithVPsLast(const Tile& p_tile)
{
    std::vector<Tile*> tiles(p_tile.neighbours.begin(), p_tile.neighbours.end());
    // False sorts before true, which puts victory points last and keeps the order otherwise.
    StableSortBy(tiles, &Tile::IsVictoryPoint);
    return tiles;
}

Verdict FlyTowardsEnemyVPs(GoalSearch& p_search)
{
    if ((p_search.unit.IsRecon || p_search.unit.IsFilterFighter()) && !p_search.enemyVPs.empty())
        if (Tile* station = PatrolNearRandomVP(p_search))
            return station;
    return FirstOf(p_search.enemyVPs.Sorted(), [](const Tile& p_point) { return !p_point.isVisible; });
}
