/*
 * Plays the move of the selected unit. Move boards or leaves a transport, asks for a goal, lets
 * RefineGoal shorten it, seeks a path and at last resupplies, redeploys, swaps or marches. The
 * order matters: the path is sought for the refined goal, and the frost and redeployment tests
 * read the paths stored on the counter.
 */
#include "ai/ai.h"
#include "ai/goals/goal_search.h"
#include "ai/tactics/threats.h"
#include "battlefield/map_go.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kCarrierStandOff = 36;
constexpr int kSafeQuayRadius = 3;
constexpr int kLongestMarchInTurns = 9;
constexpr int kRedeploymentRadius = 8;

// Engineers stay on a hex with a blown bridge, and a pontoon stays in an unfrozen river while
// others need it to cross.
bool IsTiedDown(const Unit& p_unit, const Tile& p_here)
{
    const bool servesAsBridge =
        p_unit.IsPontoonBridge && IsRiver(p_here) && !p_here.isFrozen && p_unit.OthersNeedUsAsBridge;
    return p_unit.CurrMP == 0 || p_unit.ActionPoints == 0 || (p_unit.IsEngineers && p_here.IsBridgeDestroyed) ||
           servesAsBridge;
}

bool IsMobileOnLand(const Unit& p_unit)
{
    return p_unit.MaxMP > 0 && !p_unit.IsArmouredTrain;
}

// There are troops beside the harbour to take its place, beyond those that hold the victory points there.
bool CanBeSparedFrom(const Tile& p_harbour)
{
    int points = 0;
    int troops = 0;
    int garrisons = 0;
    for (const Tile* next : p_harbour.neighbours) {
        if (IsSea(*next) || IsRiver(*next))
            continue;
        const bool isPoint = next->IsVictoryPoint && IsAllied(next->ownerPlayer);
        const bool hasTroops = IsAllied(next->GroundUnit) && IsMobileOnLand(*next->GroundUnit);
        points += isPoint;
        troops += hasTroops;
        garrisons += isPoint && hasTroops;
    }
    // A point has at most one garrison, so the first test asks that all points are held and the
    // second that a unit is left over. With two points, two garrisons and three troops the harbour
    // may be left; with two troops it may not.
    return garrisons >= points && troops > garrisons;
}

void BoardOrLeaveTransport(UnitGO& p_unitGO, bool p_canPerformLandings)
{
    const Unit& unit = *p_unitGO.unit;
    const Tile& here = *p_unitGO.tileGO->tile;
    if (!here.IsVictoryPoint || !IsHarbour(here) || !IsMobileOnLand(unit) || unit.IsPlane() || unit.IsFilterBoat())
        return;
    const bool wantsToSail = p_canPerformLandings && !unit.HasMoved && CanBeSparedFrom(here) &&
                             !HasEnemyWithin(here, kSafeQuayRadius, true, true);
    // A unit already aboard goes ashore here as soon as one condition fails, such as an enemy
    // coming near.
    if (wantsToSail != unit.IsOnBoat)
        p_unitGO.EmbarkDisembarkBoat(true);
}

// The reachable hex short of the goal, and within sight or range of it, that is least out of the way.
TileGO* FindStandOffPosition(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const Tile& goal = *p_unitGO.goal->tile;
    TileGO* best = nullptr;
    float shortest = 0;
    for (const Tile* tile : Around(goal, unit.IsRecon ? unit.Visibility : unit.Range)) {
        if (tile->GroundUnit || Distance(*tile, goal) <= GoalSearch::kBeyondOneHex ||
            !Contains(p_unitGO.listOfpotentialTiles, tile->tileGO) ||
            (IsLongRangeArtillery(unit) && IsInContact(*tile)))
            continue;
        // The sum is least on the straight line between unit and goal, and on equal sums the first
        // hex found stays. The test of best lets the first candidate in, as shortest starts at 0.
        if (const float way = Distance(*tile, goal) + Distance(*p_unitGO.tileGO->tile, *tile);
            !best || way < shortest) {
            best = tile->tileGO;
            shortest = way;
        }
    }
    return best;
}

bool KeepsItsDistance(const Unit& p_unit, const Tile& p_goal)
{
    const bool hasGuns = p_unit.IsFilterArtillery() || p_unit.IsFilterBoat();
    // A scout without guns keeps off only while the goal is unseen, a ship with a range above 1
    // only while it is seen, and artillery of that range in both cases.
    return (p_unit.IsRecon || (hasGuns && p_unit.Range > 1)) && (p_goal.isVisible ? hasGuns : !p_unit.IsFilterBoat());
}

bool WouldFreezeOnTheWay(const UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    const int64_t lossPerHex = PlayerSettings::GetInstance().WinterDamageValue;
    const auto isWinter = [](const TileGO* p_hex) { return p_hex && p_hex->tile->enumSeason == TileSeason::WINTER; };
    // Reckons one loss for each hex of the path: with a CurrHP of 6 and a loss of 2, three hexes
    // are too many, since 6 <= 2 * 3. The 64-bit loss keeps the product from overflowing.
    return !unit.IsBoat() && !unit.IsPlane() && lossPerHex >= 1 &&
           unit.CurrHP <= lossPerHex * std::ssize(p_unitGO.currentPath) &&
           (isWinter(p_unitGO.tileGO) || isWinter(p_unitGO.goal));
}

bool SwapWithReplacement(UnitGO& p_unitGO)
{
    const Unit& unit = *p_unitGO.unit;
    if (!unit.shouldPerformDirectSwap || unit.swapeeUnitID == 0)
        return false;
    const Tile* partner = FirstOf(p_unitGO.tileGO->tile->neighbours, [&](const Tile& p_next) {
        const auto& other = p_next.GroundUnit;
        // Both units must name each other, so an order held by one side alone leads to no swap.
        return other && other->ID == unit.swapeeUnitID && other->swapeeUnitID == unit.ID &&
               p_unitGO.CanSwapUnits(*other->unitGO);
    });
    if (partner)
        p_unitGO.SwapUnits(*partner->GroundUnit->unitGO);
    return partner;
}

bool CanBeDeployedNearer(const UnitGO& p_unitGO)
{
    // The zone is prepared for the unit selected, so this order must hold; the selection is
    // cleared afterwards, whatever it was before.
    DeploymentState::selectedUnit = p_unitGO.unit;
    DeploymentState::PrepareSpawningZone();
    DeploymentState::selectedUnit = nullptr;

    const Tile& here = *p_unitGO.tileGO->tile;
    const Tile& goal = *p_unitGO.goal->tile;
    const float distance = Distance(here, goal);
    return FirstOf(Around(goal, kRedeploymentRadius), [&](const Tile& p_tile) {
        // Only a hex between the two counts: with 40 to the goal, one at 30 from the unit and 15
        // from the goal passes, while one at 45 from the unit does not.
        return Distance(here, p_tile) < distance && Distance(p_tile, goal) < distance &&
               MapGO::listOfSpawnableTiles.contains(p_tile.tileGO);
    });
}

} // namespace

void AI::Move()
{
    _tileGOForMovement = nullptr;
    UnitGO& counter = *MapGO::selectedUnitGO;
    const Unit& unit = *counter.unit;
    if ((unit.HasMoved && !unit.IsRecon && !_hasCarefulPlanning) || IsTiedDown(unit, *counter.tileGO->tile))
        return;

    BoardOrLeaveTransport(counter, _canPerformLandings);
    _goingForRepair = false;
    counter.goal = GiveNewGoal(counter);
    if (!counter.goal) {
        RedeployIfQuicker(counter);
        return;
    }
    if (!RefineGoal(counter))
        return;

    DeclareWarOnCountry(*counter.goal);
    // A declaration of war can fire events, and a failed search plays the unit again with another goal.
    if (ValidSelectedUnitGO())
        GetPathToGoal();
    if (!ValidSelectedUnitGO())
        return;

    if (WouldFreezeOnTheWay(counter))
        DoResupply(false);
    else if (!RedeployIfQuicker(counter) && !SwapWithReplacement(counter))
        GetClickedTile();
}

// Carriers, headquarters, scouts and guns stop short of their goal. False if the unit is near enough as it is.
bool AI::RefineGoal(UnitGO& p_unitGO)
{
    Unit& unit = *p_unitGO.unit;
    const Tile& here = *p_unitGO.tileGO->tile;
    const Tile& goal = *p_unitGO.goal->tile;
    if (_ignoreOrder || unit.IsSubmarine || unit.IsArmouredTrain || unit.IsOnBoat || unit.IsPlane() ||
        (goal.IsVictoryPoint && goal.isVisible && !unit.IsFilterBoat()))
        return true;

    if (unit.IsCarrier)
        return Distance(here, goal) > kCarrierStandOff;
    // These stay put once an enemy victory point lies in range, whichever goal they were given;
    // points at sea count for ships alone.
    if (unit.IsCommander || unit.IsSupplyDepot)
        return !FirstOf(Around(here, unit.Range), [&](const Tile& p_tile) {
            return _enemyVPsGO.contains(p_tile.tileGO) && (!IsSea(p_tile) || unit.IsFilterBoat());
        });
    if (_goingForRepair || !KeepsItsDistance(unit, goal))
        return true;

    if (IsLongRangeArtillery(unit) && CanDealDamage(unit)) {
        p_unitGO.goal = p_unitGO.tileGO;
        return false;
    }
    if (TileGO* position = FindStandOffPosition(p_unitGO))
        p_unitGO.goal = position;
    return true;
}

bool AI::RedeployIfQuicker(UnitGO& p_unitGO)
{
    if (!ShouldSendUnitBackToReserve(p_unitGO))
        return false;
    _pathingCount = INT_MAX;
    p_unitGO.unit->RedeployUnit(false, true);
    return true;
}

bool AI::ShouldSendUnitBackToReserve(const UnitGO& p_unitGO) const
{
    const Unit& unit = *p_unitGO.unit;
    // The zero test also guards the division below, and a unit on a victory point stays even when
    // the player has to redeploy now.
    if (unit.MaxMP == 0 || unit.IsMissile || p_unitGO.tileGO->tile->IsVictoryPoint)
        return false;
    if (TurnState::playerNeedsToRedeployItsUnitsNow == TurnState::currPlayer)
        return true;
    if (unit.IsBoat() || p_unitGO.goal == p_unitGO.tileGO)
        return false;
    if (!p_unitGO.goal)
        return !_hasEnemyVPsToAimAt;
    if (unit.TotalDistance < unit.MaxMP)
        return false;

    int pathCost = 0;
    for (const TileGO* hex : p_unitGO.AIpathToVP)
        pathCost += hex->tile->MPCost;
    // Whole turns are compared: with a MaxMP of 6, a path of 59 gives 9 and the unit marches,
    // while 60 gives 10 and it may go back if a nearer hex is open to it.
    return pathCost / unit.MaxMP > kLongestMarchInTurns && CanBeDeployedNearer(p_unitGO);
}
