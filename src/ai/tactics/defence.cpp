/*
 * Finds a hex where an outnumbered ground unit can make its stand, and tells when a unit should
 * give up its defensive mode. The stand is sought only if armed enemies in the visible
 * surroundings outnumber the allies. The reachable hexes and the unit's own are then judged by the
 * troops on and beside them, sorted by cover and by closeness to the enemy, and tried against a
 * list of preferred odds.
 */
#include "ai/tactics/defence.h"

#include "ai/tactics/hex_tests.h"
#include "engine/containers.h"

namespace {

constexpr int kSurroundingsRadius = 3;

// The counts take in the hex and its direct neighbours, and leave out the unit that is looking for
// a place.
struct RetreatTile {
    Tile* tile;
    int alliesAround;
    int enemiesAround;
};

bool CanFight(const Unit& p_unit)
{
    return p_unit.SoftDamage > 0 || p_unit.HardDamage > 0 || p_unit.AirDamage > 0;
}

// Being able to move or to do damage is enough, so an unarmed transport and an immobile gun both
// count.
bool IsFieldUnit(const std::shared_ptr<Unit>& p_unit)
{
    return p_unit && !p_unit->IsMine && !p_unit->IsFilterBoat() &&
           (p_unit->MaxMP || p_unit->SoftDamage || p_unit->HardDamage || p_unit->AirDamage);
}

// Enemies that are holding a victory point are not expected to leave it.
bool IsOutnumbered(const std::vector<Tile*>& p_seen)
{
    int balance = 0;
    for (const Tile* tile : p_seen) {
        // The flags add as numbers: an ally gives 1, an enemy takes 1 away, and an enemy on a
        // victory point changes nothing.
        if (const auto& unit = tile->GroundUnit; unit && !unit->IsMine && !unit->IsCommander && CanFight(*unit))
            balance += IsAllied(unit) - (IsEnemy(unit) && !tile->IsVictoryPoint);
        if (const auto& unit = tile->AirUnit; unit && !unit->IsMissile && !unit->IsCommander && CanFight(*unit))
            balance += IsAllied(unit) - IsEnemy(unit);
    }
    // Equal numbers are not enough to retreat: two allies against two enemies give 0.
    return balance < 0;
}

std::optional<Vec2> AverageEnemyPosition(const std::vector<Tile*>& p_seen)
{
    Vec2 sum;
    int count = 0;
    for (const Tile* tile : p_seen) {
        if (IsEnemy(tile->GroundUnit) && IsFieldUnit(tile->GroundUnit) && !tile->GroundUnit->IsCommander) {
            sum += tile->tileGO->position;
            ++count;
        }
    }
    // With no enemy counted there is no average, which also avoids dividing by zero.
    return count ? std::optional(sum / float(count)) : std::nullopt;
}

RetreatTile Judge(const Unit& p_unit, Tile& p_tile)
{
    // The unit still stands on its old hex while nearby ones are judged, so it must not be counted
    // as its own ally.
    const auto hasAlly = [&](const Tile& p_near) {
        const auto& other = p_near.GroundUnit;
        return IsAllied(other) && IsFieldUnit(other) && !other->IsCommander && other.get() != &p_unit;
    };
    // Enemy commanders count here, although allied ones do not count above.
    const auto hasEnemy = [](const Tile& p_near) {
        return IsEnemy(p_near.GroundUnit) && !IsAllied(p_near.GroundUnit) && IsFieldUnit(p_near.GroundUnit);
    };
    return {&p_tile, CountOnOrBeside(p_tile, hasAlly), CountOnOrBeside(p_tile, hasEnemy)};
}

// The odds at which a position is worth taking, in order of preference.
constexpr bool (*kWorthwhileOdds[])(const RetreatTile&) = {
    [](const RetreatTile& p_at) { return p_at.enemiesAround == p_at.alliesAround + 1; },
    [](const RetreatTile& p_at) { return p_at.enemiesAround == 2 * p_at.alliesAround + 1; },
    [](const RetreatTile& p_at) { return p_at.enemiesAround >= 1 && p_at.enemiesAround == p_at.alliesAround; },
};

} // namespace

Tile* FindDefensivePosition(const Unit& p_unit, Tile& p_here, const std::vector<Tile*>& p_reach)
{
    if (p_unit.IsBoat() || p_unit.IsPlane() || (p_unit.IsArtillery() && p_unit.IsFilterArtillery()) || p_reach.empty())
        return nullptr;
    std::vector<Tile*> seen = Around(p_here, kSurroundingsRadius);
    // Hidden hexes are dropped, so enemies that are out of sight influence neither the balance nor
    // the average position.
    std::erase_if(seen, [](const Tile* p_tile) { return !p_tile->isVisible; });
    if (!IsOutnumbered(seen))
        return nullptr;

    std::vector<RetreatTile> positions;
    positions.reserve(p_reach.size() + 1);
    for (Tile* tile : p_reach)
        positions.push_back(Judge(p_unit, *tile));
    // A copy, because the sort below moves the elements around. Adding the unit's own hex also
    // ensures that the list is never empty.
    const RetreatTile own = positions.emplace_back(Judge(p_unit, p_here));

    const std::optional<Vec2> enemy = AverageEnemyPosition(seen);
    // The sort is ascending, so the sign puts the highest modifier first for most units and the
    // lowest first for tanks. Equal modifiers are settled by the shorter distance to the enemy.
    const int sign = p_unit.IsTank() ? 1 : -1;
    StableSortBy(positions, [&](const RetreatTile& p_at) {
        return std::pair(sign * p_at.tile->DamageModificator,
                         enemy ? Distance(p_at.tile->tileGO->position, *enemy) : 0);
    });

    // Cover is given up for open ground only to help a neighbour who is in a fight.
    const auto isAdmitted = [&](const RetreatTile& p_at) {
        // Tanks may go anywhere. Others may take a hex with a modifier of 0 only if their own is
        // below 1, or if they have no enemy near and would join an ally who has.
        return p_unit.IsTank() || p_at.tile->DamageModificator != 0 || p_here.DamageModificator < 1 ||
               (own.enemiesAround == 0 && p_at.alliesAround >= 1 && p_at.enemiesAround >= 1);
    };
    // The odds are the outer loop and so outrank cover. Beside two allies, three enemies are
    // preferred, then five, then two.
    for (const auto hasOdds : kWorthwhileOdds)
        for (const RetreatTile& position : positions)
            if (isAdmitted(position) && hasOdds(position))
                return position.tile;
    // No hex offers the wanted odds, so the first in the sorted order is taken whatever its odds
    // are.
    return positions.front().tile;
}

bool ShouldUnitLeaveDefensiveMode(const Unit& p_unit, const Tile& p_here)
{
    if (!p_unit.IsDefensive || IsHarbour(p_here))
        return true;
    // A victory point without an owner, or with a human one, is treated alike here.
    if (p_here.IsVictoryPoint && !(p_here.ownerPlayer && p_here.ownerPlayer->IsComputer))
        return true;
    // Enemy territory counts even where it is not visible.
    return FirstOf(Around(p_here, kSurroundingsRadius),
                   [](const Tile& p_tile) { return IsEnemy(p_tile.terrainOwner); });
}
