/*
 * Picks what the selected unit should attack and leaves the answer in _tileGOForAttack and in the
 * counter's targetedUnitGO. The hexes in MapGO::listOfTargetedUnit become candidates with their
 * expected damage; the dearest one that would be destroyed is taken at once, otherwise they are
 * ranked and the first whose gain outweighs the loss is taken. The damage estimates write to the
 * units' FinalDamage, which the ranking and the weighing read, so the order of the estimates
 * matters.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "ai/tactics/threats.h"
#include "battlefield/map_go.h"

namespace {

// How much the damage dealt counts against the damage taken, by whether the target holds a victory point and then by
// whether our side is winning.
constexpr float kAggression[2][2] = {{0.60f, 0.80f}, {0.85f, 0.95f}};
constexpr float kBridgeAggression = 0.1f;
constexpr float kBridgeAggressionPerFriend = 0.05f;
constexpr float kCautionOfAGarrison = 0.1f;
constexpr float kCautionOnAMajorObjective = 0.2f;

// The damage is kept here because the unit's own FinalDamage is overwritten with every further
// candidate.
struct Candidate {
    Unit* unit;
    Tile* tile;
    int damage;
};

bool MayAttack(const Unit& p_unit)
{
    return !p_unit.HasAttacked && p_unit.ActionPoints != 0 && !p_unit.IsReserve && p_unit.CurrAmmo != 0 &&
           !p_unit.IsSupplyShip && p_unit.Range != 0;
}

// Production is worth bombing only where no ground unit stands, the hex still earns something and
// its output is not already lowered.
bool WouldBombHexBelow(const Unit& p_unit, const Tile& p_here)
{
    return p_unit.IsPlane() && (p_unit.IsMissile || (p_unit.IsFilterBomber() && !p_unit.IsRecon)) &&
           p_here.MoneyProductionPerTurn >= 1 && IsIntact(p_here) && !p_here.GroundUnit &&
           Contains(MapGO::listOfTargetedUnit, p_here.tileGO);
}

std::vector<Candidate> ListCandidates(Unit& p_unit, const Tile& p_here, bool p_areWeWinning)
{
    std::vector<Candidate> candidates;
    const auto consider = [&](Tile* p_tile, Unit& p_target) {
        const int damage = ExpectedDamage(p_unit, p_target);
        // Only planes have to fear the defences around the target. For other units the test is
        // skipped and every target passes.
        const bool isSafe = !p_unit.IsPlane() || CanPlaneAttackSafely(p_unit, *p_tile, damage, p_areWeWinning);
        // A unit enters the list once, with the first hex it was met on.
        if (isSafe && std::ranges::find(candidates, &p_target, &Candidate::unit) == candidates.end())
            candidates.push_back({&p_target, p_tile, damage});
    };

    // These units may get two candidates from one hex, the plane above it and the troops on it.
    const bool firesAtPlanes = p_unit.IsFilterAA() || p_unit.IsFilterFighter() || p_unit.IsFilterCAS();
    for (const TileGO* hex : MapGO::listOfTargetedUnit) {
        Tile* tile = hex->tile;
        if (firesAtPlanes && IsEnemy(tile->AirUnit))
            consider(tile, *tile->AirUnit);
        // A plane can strike ground troops only on the hex it is over, while planes on other hexes
        // have already been considered above.
        if (!HasEnemyTroops(*tile) || (p_unit.IsPlane() && tile != &p_here))
            continue;
        consider(tile, *tile->GroundUnit);
        // The answer stays in the target's FinalDamage, which settles ties.
        if (!p_unit.IsPlane())
            ExpectedRetaliation(*tile->GroundUnit, p_unit);
    }
    return candidates;
}

// Damage equal to the remaining strength counts as a kill, and of equal costs the earlier
// candidate stays. The result points into the given vector, so it is good only while that is left
// unchanged.
const Candidate* DearestKill(const std::vector<Candidate>& p_candidates)
{
    const Candidate* dearest = nullptr;
    for (const Candidate& candidate : p_candidates)
        if (candidate.unit->CurrHP <= candidate.damage && (!dearest || candidate.unit->Cost > dearest->unit->Cost))
            dearest = &candidate;
    return dearest;
}

// Guns, ships and bombers first soften up a victory point that our troops are besieging.
void Rank(const Unit& p_unit, std::vector<Candidate>& o_candidates)
{
    if (p_unit.IsFilterArtillery() || p_unit.IsFilterBoat() || p_unit.IsFilterCAS() || p_unit.IsFilterBomber()) {
        // One besieged victory point is enough to set this for the whole list, and every victory
        // point in it then moves to the front.
        const bool isSiege = std::ranges::any_of(o_candidates, [](const Candidate& p_target) {
            return p_target.tile->IsVictoryPoint &&
                   FirstOf(p_target.tile->neighbours, [](const Tile& p_next) { return IsAllied(p_next.GroundUnit); });
        });
        // False sorts before true and the damage is negated, so a victory point under siege with
        // damage 3 comes before another target with damage 9, and the rest follow by falling
        // damage.
        StableSortBy(o_candidates, [&](const Candidate& p_target) {
            return std::pair(!(isSiege && p_target.tile->IsVictoryPoint), -p_target.damage);
        });
        return;
    }
    StableSortBy(o_candidates,
                 [](const Candidate& p_target) { return std::pair(-p_target.damage, p_target.unit->FinalDamage); });
    // The list is sorted by falling damage, so a zero in front means that nothing in it can be
    // hurt.
    if (!o_candidates.empty() && o_candidates.front().damage == 0)
        o_candidates.clear();
}

float Aggression(const Unit& p_unit, const Tile& p_here, const Tile& p_target, bool p_areWeWinning)
{
    // The two flags serve as indices: 0.60 for an ordinary target while we are not winning, 0.95
    // for a victory point while we are.
    float weight = kAggression[p_target.IsVictoryPoint][p_areWeWinning];
    if (p_target.Bridge) {
        // The friends are counted around our own hex, not around the bridge.
        const auto friends = std::ranges::count_if(p_here.neighbours, [&](const Tile* p_next) {
            const auto& other = p_next->GroundUnit;
            return other && !other->IsArtillery() && other->OwnerPlayer->IsAlliedWith(*p_unit.OwnerPlayer);
        });
        // With two friends and no winning side, an ordinary target on a bridge goes from 0.60 to
        // 0.60 + 0.1 + 0.05 * 2 = 0.80.
        weight += kBridgeAggression + kBridgeAggressionPerFriend * (p_areWeWinning ? 2.0f : 1.0f) * float(friends);
    }
    if (p_here.IsVictoryPoint || p_here.enumType == TileTypes::TRENCH)
        weight -= p_here.PrimaryObjective ? kCautionOnAMajorObjective : kCautionOfAGarrison;
    return weight;
}

bool IsWorthAttacking(Unit& p_unit, const Tile& p_here, const Candidate& p_target, bool p_areWeWinning)
{
    Unit& enemy = *p_target.unit;
    // Writes the enemy's FinalDamage afresh, so that the supporting fire added below is not piled
    // on top of an earlier estimate.
    ExpectedRetaliation(enemy, p_unit);
    const int support = GetPotentialDamageFromAllSupportiveFires(p_unit, *p_target.tile);
    enemy.FinalDamage += support;

    const float weight = Aggression(p_unit, p_here, *p_target.tile, p_areWeWinning);
    const float dealt = float(p_target.damage) / float(enemy.CurrHP);
    const float taken = float(enemy.FinalDamage) / float(p_unit.CurrHP);
    // An attack that would cost us the whole unit is refused unless it destroys the enemy, and
    // from a victory point even then unless the enemy is a plane.
    if (taken >= 1 && (dealt < 1 || (p_here.IsVictoryPoint && !enemy.IsPlane())))
        return false;
    // With a weight of 0.6 and half the enemy's strength dealt, losing 0.6 of our own gives 0.30 -
    // 0.24 and is accepted, while losing 0.8 gives 0.30 - 0.32 and is not.
    return weight * dealt - (1 - weight) * taken > 0;
}

Unit* ChooseTarget(Unit& p_unit, const Tile& p_here, bool p_areWeWinning)
{
    std::vector<Candidate> candidates = ListCandidates(p_unit, p_here, p_areWeWinning);
    // A sure kill skips the weighing of losses altogether.
    if (const Candidate* kill = DearestKill(candidates))
        return kill->unit;
    Rank(p_unit, candidates);
    for (const Candidate& candidate : candidates)
        if (IsWorthAttacking(p_unit, p_here, candidate, p_areWeWinning))
            return candidate.unit;
    return nullptr;
}

} // namespace

void AI::CheckForAttack()
{
    // Cleared first, so that the early returns leave no target from the previous unit.
    _tileGOForAttack = nullptr;
    UnitGO* counter = MapGO::selectedUnitGO;
    if (!counter || !MayAttack(*counter->unit))
        return;
    Unit& unit = *counter->unit;

    // Has to come before the list of targeted hexes is read, both for bombing the hex below and
    // for the candidates.
    counter->ShowPotentialTargets();
    // This is the fallback: it stands if no unit is worth attacking and is replaced if one is.
    if (WouldBombHexBelow(unit, *counter->tileGO->tile))
        _tileGOForAttack = counter->tileGO;
    Unit* target = ChooseTarget(unit, *counter->tileGO->tile, _areWeWinning);
    if (!target)
        return;

    _tileGOForAttack = target->unitGO->tileGO;
    counter->targetedUnitGO = target->unitGO;
    DoResupply(true);
    // Weighing the candidates left figures for other pairs, and supporting fire, in FinalDamage.
    // Both estimates are made again for the pair that was chosen.
    ExpectedDamage(unit, *target);
    ExpectedRetaliation(*target, unit);
}
