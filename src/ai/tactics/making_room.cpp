/*
 * Decides whether a unit facing enemy land troops should make room for an ally nearby who could
 * strike harder from the same hex. Each candidate is put on the hex for the length of an estimate,
 * and its strongest blow is compared with the unit's own. The best one is marked so that it is not
 * promised twice in the same run, and in the second run an adjacent one is also paired with the
 * unit for a direct swap.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "engine/containers.h"

#include <QScopedValueRollback>

namespace {

constexpr int kReplacementRadius = 3;
constexpr float kLeastReplacementStrength = 0.6f;

using ReplacementMark = bool Unit::*;

bool HasEnemyOnLand(const Tile& p_tile)
{
    return HasEnemyTroops(p_tile) && !p_tile.GroundUnit->IsBoat();
}

// The share of the enemy's strength that one blow would take.
float BlowRatio(Unit& p_attacker, Unit& p_enemy)
{
    // A strength of zero is raised to 1 to avoid dividing by zero.
    return float(ExpectedDamage(p_attacker, p_enemy)) / float(std::max(p_enemy.CurrHP, 1));
}

// Asked of both the unit that leaves and the one that comes, since each has to be free to move.
bool MayGiveWay(const Unit& p_unit)
{
    return !p_unit.IsDefensive && !p_unit.HasMoved && p_unit.Range <= 1 && p_unit.MaxMP != 0;
}

bool HoldsReplacement(const Tile& p_tile, ReplacementMark p_mark)
{
    if (p_tile.IsVictoryPoint || !IsAllied(p_tile.GroundUnit))
        return false;
    const Unit& unit = *p_tile.GroundUnit;
    // A unit that has enemy land troops beside it is needed where it is and is not drawn away.
    return unit.OwnerPlayer->IsComputer && !(unit.*p_mark) && MayGiveWay(unit) && !unit.HasAttacked &&
           !unit.IsCommander && unit.GetHPPercent() >= kLeastReplacementStrength && !unit.IsBoat() &&
           !unit.IsFilterAA() && !FirstOf(p_tile.neighbours, HasEnemyOnLand);
}

// While it lives, the hex's ground slot holds another unit, or none.
class StandIn {
public:
    StandIn(TileGO& p_hex, const std::shared_ptr<Unit>& p_unit)
        : _record(p_hex.tile->GroundUnit, p_unit), _counter(p_hex.groundUnitGO, p_unit ? p_unit->unitGO : nullptr)
    {}

private:
    QScopedValueRollback<std::shared_ptr<Unit>> _record;
    QScopedValueRollback<Handle<UnitGO>> _counter;
};

float BlowRatioFrom(TileGO& p_hex, const std::shared_ptr<Unit>& p_attacker, Unit& p_enemy)
{
    const StandIn standIn(p_hex, p_attacker);
    // The estimate goes through the counter, so it too must be moved to the hex for the moment.
    // Its real place returns with the scope.
    const QScopedValueRollback position(p_attacker->unitGO->tileGO, &p_hex);
    return BlowRatio(*p_attacker, p_enemy);
}

bool CanReach(UnitGO& p_unitGO, TileGO& p_hex)
{
    // Has to run first, since the list read below belongs to this counter's latest search.
    p_unitGO.ShowPotentialPaths();
    return Contains(p_unitGO.listOfpotentialTiles, &p_hex);
}

void ArrangeSwap(Unit& p_mover, Unit& p_replacement, Unit* p_formerChoice)
{
    // The former partner is released first, so that it does not keep pointing at a mover that now
    // swaps with someone else.
    if (p_formerChoice) {
        p_formerChoice->shouldPerformDirectSwap = false;
        p_formerChoice->swapeeUnitID = 0;
    }
    p_mover.shouldPerformDirectSwap = p_replacement.shouldPerformDirectSwap = true;
    p_mover.swapeeUnitID = p_replacement.ID;
    p_replacement.swapeeUnitID = p_mover.ID;
}

} // namespace

bool AI::ShouldLeaveTileForSomeoneElse(UnitGO& p_unitGO, TileGO& p_tileGO, RunTimes p_runTime)
{
    Unit& mover = *p_unitGO.unit;
    if (!MayGiveWay(mover) || mover.IsPlane() || mover.IsFilterBoat())
        return false;

    std::vector<Unit*> enemies;
    float ownRatio = 0;
    for (const Tile* next : p_tileGO.tile->neighbours)
        if (HasEnemyOnLand(*next))
            ownRatio = std::max(ownRatio, BlowRatio(mover, *enemies.emplace_back(next->GroundUnit.get())));
    // A unit that can already destroy a neighbour in one blow has no need of a replacement.
    if (enemies.empty() || ownRatio >= 1)
        return false;

    const bool isPlaying = p_runTime == RunTimes::SECOND;
    // Each run has its own mark, so promises made in one do not block candidates in the other.
    const ReplacementMark mark = isPlaying ? &Unit::willReplaceUnitMovingOut2 : &Unit::willReplaceUnitMovingOut1;
    // Empties the hex until the function returns, so that paths can be sought to it as if it were
    // free. It also keeps whoever stood there from being found as a candidate.
    const StandIn vacated(p_tileGO, nullptr);
    Unit* best = nullptr;
    float bestRatio = 0;
    bool isFound = false;
    for (Tile* tile : Around(*p_tileGO.tile, kReplacementRadius)) {
        if (!HoldsReplacement(*tile, mark))
            continue;
        const std::shared_ptr<Unit>& candidate = tile->GroundUnit;
        float ratio = 0;
        for (Unit* enemy : enemies)
            ratio = std::max(ratio, BlowRatioFrom(p_tileGO, candidate, *enemy));
        // The path search comes second because it is needed only for candidates that strike at
        // least as hard as the unit itself.
        if (ratio < ownRatio || !CanReach(*candidate->unitGO, p_tileGO))
            continue;
        isFound = true;
        // An equal blow does not displace the earlier choice, though it still counts as found.
        if (ratio <= bestRatio)
            continue;
        // Only neighbours can trade places directly. The previous best is handed over so that its
        // pairing is undone.
        if (isPlaying && Contains(p_tileGO.tile->neighbours, tile))
            ArrangeSwap(mover, *candidate, best);
        best = candidate.get();
        bestRatio = ratio;
    }

    if (best) {
        best->*mark = true;
        mover.shouldPerformDirectSwap |= isPlaying && best->shouldPerformDirectSwap;
    }
    return isFound;
}
