/*
 * Works out what a fighting unit gains or suffers from the units around it: the best commander in
 * reach, a combined-arms share, a scouting share and the number of enemies pressing on it. The
 * methods read the live board through tileGO->tile and its neighbours and change nothing, so no
 * order of calls is needed between them. Bonuses are fractions such as 0.05, with 0 for none,
 * while encirclement is a count of hexes. Sides are told apart by the ownership tests of sides.h.
 */
#include "battlefield/combat/exchange.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "model/hex_grid.h"
#include "model/turn_state.h"

namespace {
constexpr float kCombinedArmsBonus = 0.05f;
constexpr float kReconBonus = 0.15f;
constexpr float kImprovedHQReach = 0.3f;

bool AnyAround(const Tile& p_centre, auto p_holds)
{
    return p_holds(p_centre) ||
           std::ranges::any_of(p_centre.neighbours, [&](Tile* p_tile) { return p_holds(*p_tile); });
}

// The policy is asked about only for hexes beyond the plain range. With Range 4 the extra reach is
// 4 * 0.3 = 1.2, rounded to 1, so a unit 5 hexes away counts only under the policy.
bool IsInCommandRadius(const UnitGO& p_commander, const Tile& p_tile)
{
    const Unit& commander = *p_commander.unit;
    const int distance = StaticClass::GetHeuristicDistance(p_tile, *p_commander.tileGO->tile);
    if (distance <= commander.Range)
        return true;
    return distance <= commander.Range + RoundHalfEven(static_cast<float>(commander.Range) * kImprovedHQReach) &&
           commander.OwnerHasPolicy(Policies::Improved_HQ);
}

bool Commands(const Unit& p_commander, const Unit& p_unit)
{
    const QString& classes = p_commander.CommanderTargets;
    if (!p_commander.IsCommander || classes.isEmpty() || !AreAllied(p_commander, p_unit))
        return false;
    // A mobile tank whose FilterType is some other class still obeys a commander of tanks.
    return classes.contains(p_unit.FilterType) ||
           (p_unit.IsTank() && p_unit.MaxMP > 0 && classes.contains(UnitFilter::kTank));
}

bool Presses(const Tile& p_neighbour, const Unit& p_unit, bool p_isInTheAir)
{
    const Unit* enemy = EnemyIn(p_isInTheAir ? p_neighbour.AirUnit : p_neighbour.GroundUnit, p_unit);
    if (!enemy)
        return false;
    // Only units in the same layer press: planes ignore the ground slot and ground units ignore
    // the air slot.
    if (p_isInTheAir)
        return !enemy->IsRecon && !enemy->IsMissile && !enemy->IsFilterBomber();
    return !enemy->IsCommander && !enemy->IsTrain && enemy->MaxMP > 0;
}
} // namespace

float UnitGO::ApplyCommandersBonuses() const
{
    float best = 0;
    for (const UnitGO* general : MapGO::listOfAllGeneralsOnTheMap) {
        if (!general || !IsInCommandRadius(*general, *tileGO->tile) || !Commands(*general->unit, *unit))
            continue;
        const Unit& commander = *general->unit;
        const int percent = OfKind(unit->DamageDealingTypeForCommander, commander.SoftDamage, commander.HardDamage,
                                   commander.AirDamage);
        // Commanders do not add up; the strongest one counts. A value of 20 at half health gives
        // 0.5 * 20 / 100 = 0.1.
        best = std::max(best, commander.GetHPPercent() * static_cast<float>(percent) / 100);
    }
    return best;
}

float UnitGO::ApplyCombinedArmsBonus(const TileGO& p_attackedTileGO) const
{
    if (!unit->IsFilterTank() && !unit->IsFilterInfantry())
        return 0;

    const bool hasArtillery = AnyAround(*tileGO->tile, [&](const Tile& p_tile) {
        const Unit* other = p_tile.GroundUnit.get();
        return other && other != unit.get() && other->IsFilterArtillery() && AreAllied(*other, *unit);
    });
    const QLatin1StringView otherArm = unit->IsTank() ? UnitType::kInfantry : UnitType::kTank;
    // Unlike the artillery, the other arm must itself stand next to the attacked hex.
    const bool hasOtherArm = AnyAround(*tileGO->tile, [&](const Tile& p_tile) {
        const Unit* other = p_tile.GroundUnit.get();
        return other && other != unit.get() && !other->IsRecon && other->Type == otherArm &&
               Contains(p_tile.neighbours, p_attackedTileGO.tile) && AreAllied(*other, *unit);
    });
    return kCombinedArmsBonus * static_cast<float>(hasArtillery + hasOtherArm);
}

float UnitGO::ApplyReconAttackBonus(const TileGO& p_defendingTileGO, const Unit& p_unitGettingBonus) const
{
    const auto isOurScout = [&](const std::shared_ptr<Unit>& p_other) {
        return p_other && p_other->IsRecon && p_other != unit && AreAllied(*p_other, *unit);
    };
    const bool isSeenFromGround = AnyAround(*p_defendingTileGO.tile, [&](const Tile& p_tile) {
        const std::shared_ptr<Unit>& scout = p_tile.GroundUnit;
        // A surfaced submarine scouts for boats only, and a submerged one for nobody.
        return isOurScout(scout) && !scout->IsSubmerged && (!scout->IsSubmarine || p_unitGettingBonus.IsFilterBoat());
    });
    const bool isSeenFromAir = !TurnState::isRaining && AnyAround(*p_defendingTileGO.tile, [&](const Tile& p_tile) {
        return isOurScout(p_tile.AirUnit);
    });
    // Several scouts in one layer count once, so the most is 0.15 * 2 = 0.3.
    return kReconBonus * static_cast<float>(isSeenFromGround + isSeenFromAir);
}

int UnitGO::CalculateEncirclement() const
{
    const bool isInTheAir = unit->IsPlane();
    return static_cast<int>(std::ranges::count_if(
        tileGO->tile->neighbours, [&](const Tile* p_neighbour) { return Presses(*p_neighbour, *unit, isInTheAir); }));
}
