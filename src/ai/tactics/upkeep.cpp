/*
 * Spends what a selected unit can do besides moving and fighting: DoResupply refills ammunition,
 * fuel and strength, and RepairOrBlowupBridge works on the bridge underneath. Both act on
 * MapGO::selectedUnitGO and return quietly when conditions are not met, so the unit loop can call
 * them several times for one unit.
 */
#include "ai/ai.h"
#include "ai/tactics/hex_tests.h"
#include "ai/tactics/threats.h"
#include "battlefield/bridges.h"
#include "battlefield/map_go.h"
#include "engine/random.h"
#include "model/turn_state.h"

namespace {

constexpr float kAlwaysRepairedStrength = 0.5f;
constexpr float kFightsOnStrength = 0.8f;
constexpr float kGarrisonStrength = 0.9f;

// A unit that has something better to do is the less likely to stop for repairs the stronger it is.
bool WantsRepair(Unit& p_unit, const Tile& p_here, bool p_isAircraft)
{
    if (p_unit.CurrHP >= p_unit.MaxHP)
        return false;
    const float strength = p_unit.GetHPPercent();
    if (p_unit.IsBoat() || strength <= kAlwaysRepairedStrength)
        return true;
    if (!p_isAircraft && p_here.IsVictoryPoint && strength < kGarrisonStrength)
        return true;
    // A unit that cannot hurt anything from here repairs even at 0.95, except a commander on the
    // ground.
    if (!CanDealDamage(p_unit) && (p_isAircraft || !p_unit.IsCommander))
        return true;
    return strength < kFightsOnStrength && Random::Range(0, p_unit.MaxHP + 1) >= p_unit.CurrHP;
}

} // namespace

void AI::DoResupply(bool p_ignoreHP)
{
    if (TurnState::currPlayer->MoneyAmount < 1 || !ValidSelectedUnitGO())
        return;
    UnitGO& counter = *MapGO::selectedUnitGO;
    Unit& unit = *counter.unit;
    if (unit.ActionPoints < Unit::kActionPointsPerTurn)
        return;

    const bool isAircraft = unit.IsPlane() && !unit.IsParatrooper;
    const bool topsUp = isAircraft || unit.IsBoat();
    // Planes and boats refill after any use. Others wait: with a maximum of 8, ammunition is taken
    // at 4 or less and fuel at 2 or less.
    const bool needsAmmo = topsUp ? unit.CurrAmmo < unit.MaxAmmo : unit.CurrAmmo <= unit.MaxAmmo / 2;
    const bool needsFuel = topsUp ? unit.CurrAutonomy < unit.MaxAutonomy : unit.CurrAutonomy <= unit.MaxAutonomy / 4;
    // WantsRepair comes first, so its random draw may be used up even when p_ignoreHP then
    // discards the answer.
    const bool needsRepair = WantsRepair(unit, *counter.tileGO->tile, isAircraft) && !p_ignoreHP;
    if (!needsAmmo && !needsFuel && !needsRepair)
        return;

    counter.CalculateSupplyRoute(false);
    if (unit.SupplyPercentage <= 0)
        return;
    if (needsAmmo)
        unit.ResupplyAmmo();
    if (needsFuel)
        unit.ResupplyFuel();
    if (needsRepair)
        unit.ResupplyHP();
}

void AI::RepairOrBlowupBridge()
{
    UnitGO* counter = MapGO::selectedUnitGO;
    if (!counter)
        return;
    const Unit& unit = *counter->unit;
    const Tile& here = *counter->tileGO->tile;
    if (unit.IsDead || !here.Bridge || unit.HasAttacked || unit.ActionPoints == 0)
        return;

    // HasAttacked is the price of the work, and it makes a second call for the same unit return
    // early.
    const auto work = [counter] {
        counter->unit->HasAttacked = true;
        BlowUpOrRepairBridge(*counter);
    };
    if (unit.IsPartisans && !here.IsBridgeDestroyed && (!here.terrainOwner || IsEnemy(here.terrainOwner)))
        work();
    if (unit.IsEngineers && here.IsBridgeDestroyed)
        work();
}
