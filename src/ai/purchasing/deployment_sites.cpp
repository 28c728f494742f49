/*
 * Judges the hexes around a victory point for the deployment of units. Danger is a weighted sum
 * over the visible mobile enemies nearby. Site lists start from the point and the hexes beside it,
 * lose those that do not suit the unit and, for defence, are then sorted. The functions read the
 * board as it stands and store nothing, so their answers can change with each placement.
 */
#include "ai/purchasing/deployment_sites.h"

#include "ai/tactics/hex_tests.h"
#include "battlefield/map_go.h"
#include "model/turn_state.h"

namespace {

constexpr int kDangerRadius = 3;
constexpr int kWarRadius = 10;
constexpr int kCommanderSpacing = 15;
constexpr int kStructureSpacing = 2;
constexpr int kThreatRadius = 2;
constexpr int kIncomeWorthDefenceBalloon = 15;
constexpr int kIncomeWorthFrontBalloon = 6;

bool IsMobileEnemy(const std::shared_ptr<Unit>& p_unit)
{
    return IsEnemy(p_unit) && p_unit->MaxMP > 0;
}

int Zeal(const Unit& p_unit)
{
    return p_unit.IsEliteUnit + p_unit.IsPoliticalUnit;
}

int GroundThreat(const Unit& p_unit)
{
    // The tests run from the mildest threat up, and the first match decides. Whatever none of them
    // catches, infantry among them, counts the most.
    if (p_unit.IsFilterBoat() || p_unit.IsCommander)
        return 1;
    if (p_unit.IsArtillery() || p_unit.IsAA())
        return 2;
    return p_unit.IsTank() ? 4 : 5;
}

// The first that is seen near the hex, or null.
const Unit* FindEnemyOfType(const Tile& p_tile, QLatin1StringView p_type)
{
    for (const Tile* near : Around(p_tile, kThreatRadius)) {
        for (const auto* slot : {&near->GroundUnit, &near->AirUnit}) {
            if (near->isVisible && IsEnemy(*slot) && (*slot)->Type == p_type)
                return slot->get();
        }
    }
    return nullptr;
}

bool HoldsItsKind(const Tile& p_tile, const Unit& p_unit)
{
    return IsAllied(p_tile.GroundUnit) && p_tile.GroundUnit->FilterType == p_unit.FilterType;
}

bool IsThereSimilarUnitAround(const Tile& p_tile, const Unit& p_unit)
{
    return AnyOnOrBeside(p_tile, [&](const Tile& p_near) { return p_near.isVisible && HoldsItsKind(p_near, p_unit); });
}

bool IsBalloon(const Unit& p_unit)
{
    return p_unit.IsPlane() && p_unit.NameHas(NameWord::Balloon);
}

bool IsWorthBalloon(const Tile& p_tile, int p_leastIncome)
{
    return p_tile.Capturable && p_tile.MoneyProductionPerTurn >= p_leastIncome && IsIntact(p_tile);
}

bool SheltersGuns(const Tile& p_tile)
{
    // A victory point takes guns even with an enemy beside it, while other hexes must have none
    // there.
    return p_tile.IsVictoryPoint || !HasEnemyWithin(p_tile, 1, false, true);
}

bool SuitsDefence(const Unit& p_unit, const Tile& p_tile)
{
    if (IsBalloon(p_unit))
        return IsWorthBalloon(p_tile, kIncomeWorthDefenceBalloon);
    // An antiaircraft unit needs an enemy plane seen within 2 hexes, and no visible ally of its
    // kind on or beside the hex.
    if (p_unit.IsFilterAA())
        return FindEnemyOfType(p_tile, UnitType::kPlane) && !IsThereSimilarUnitAround(p_tile, p_unit);

    const bool huntsTanks = p_unit.IsFilterAntitank() || (p_unit.IsInfantry() && p_unit.NameHas(ExactWord::AT));
    if (huntsTanks || p_unit.IsFilterTank()) {
        const Unit* tank = FindEnemyOfType(p_tile, UnitType::kTank);
        // Only the first tank found is compared: hard damage 40 against armour 35 suits, 35
        // against 35 does not. With no tank in sight, tank hunters are turned away but tanks are
        // accepted.
        return (tank ? p_unit.HardDamage > tank->GetArmour() : !huntsTanks) &&
               !IsThereSimilarUnitAround(p_tile, p_unit);
    }
    return !p_unit.IsFilterArtillery() || SheltersGuns(p_tile);
}

bool SuitsFront(const Unit& p_unit, const Tile& p_tile)
{
    if (p_unit.MaxMP > 0)
        return !p_unit.IsFilterArtillery() || SheltersGuns(p_tile);
    if (IsBalloon(p_unit))
        return IsWorthBalloon(p_tile, kIncomeWorthFrontBalloon);
    // Structures stay off victory points, and armour obstacles also need a road or a bridge.
    return !p_tile.IsVictoryPoint && (!p_unit.IsArmourObstacle || p_tile.enumType == TileTypes::ROAD || p_tile.Bridge);
}

// Lower is better: planes keep clear of the enemy, tanks seek the open, all others cover.
int Drawback(const Unit& p_unit, const Tile& p_tile)
{
    if (p_unit.IsPlane())
        return p_tile.GroundUnit && !IsAllied(p_tile.GroundUnit);
    // For hexes with modificators 0 and 20, a tank scores 0 and 20 and prefers the first, while
    // infantry scores 0 and -20 and prefers the second.
    return p_unit.IsTank() ? p_tile.DamageModificator : -p_tile.DamageModificator;
}

} // namespace

// A visible tank, an elite infantry unit and an ordinary plane, all mobile, make 4 + (5 + 1) + 1 =
// 11, with enemyToMatch at 2.
VPDangerData AssessDanger(const Tile& p_point)
{
    VPDangerData danger;
    for (const Tile* tile : Around(p_point, kDangerRadius)) {
        if (!tile->isVisible)
            continue;
        if (const auto& ground = tile->GroundUnit; IsMobileEnemy(ground)) {
            danger.dangerValue += GroundThreat(*ground) + Zeal(*ground);
            danger.enemyToMatch += IsLineUnit(*ground);
        }
        if (const auto& air = tile->AirUnit; IsMobileEnemy(air))
            danger.dangerValue += air->IsParatrooper ? 3 + Zeal(*air) : 1;
    }
    return danger;
}

bool IsNearTheWar(const Tile& p_point)
{
    return FirstOf(Around(p_point, kWarRadius), [](const Tile& p_tile) {
        return IsEnemy(p_tile.terrainOwner) || IsEnemy(p_tile.GroundUnit) || IsEnemy(p_tile.AirUnit);
    });
}

bool IsLineUnit(const Unit& p_unit)
{
    return p_unit.IsInfantry() || p_unit.IsTank();
}

int CountLineUnitsNear(const Tile& p_point)
{
    return int(std::ranges::count_if(Around(p_point, kDangerRadius), [&](const Tile* p_tile) {
        const Unit* unit = p_tile->GroundUnit.get();
        return unit && unit->OwnerName == TurnState::currPlayer->Name && IsLineUnit(*unit) &&
               (p_tile == &p_point || !p_tile->IsVictoryPoint);
    }));
}

std::vector<Tile*> DefenceSites(const Unit& p_unit, const Tile& p_point)
{
    std::vector<Tile*> sites = Around(p_point, 1);
    std::erase_if(sites, [&](const Tile* p_tile) { return !SuitsDefence(p_unit, *p_tile); });
    // False sorts before true, so a victory point leads the list and Drawback orders the rest.
    StableSortBy(sites,
                 [&](const Tile* p_tile) { return std::pair(!p_tile->IsVictoryPoint, Drawback(p_unit, *p_tile)); });
    return sites;
}

std::vector<Tile*> FrontSites(const Unit& p_unit, const Tile& p_point)
{
    std::vector<Tile*> sites = Around(p_point, 1);
    // There is no sorting here: the hexes keep the order in which Around lists them.
    std::erase_if(sites, [&](const Tile* p_tile) { return !SuitsFront(p_unit, *p_tile); });
    return sites;
}

bool HasCommanderNear(const Tile& p_point)
{
    return std::ranges::any_of(MapGO::listOfAllGeneralsOnTheMap, [&](const UnitGO* p_general) {
        // The list may hold null entries, which are skipped.
        return p_general && IsAllied(p_general->unit) &&
               StaticClass::IsTileInsideRadiusSimplified(p_point, *p_general->tileGO->tile, kCommanderSpacing);
    });
}

bool HasItsKindBeside(const Unit& p_unit, const Tile& p_point)
{
    // A garrison on a victory point does not count as crowding, so a unit of the same kind may
    // still join it.
    return AnyOnOrBeside(p_point,
                         [&](const Tile& p_tile) { return !p_tile.IsVictoryPoint && HoldsItsKind(p_tile, p_unit); });
}

bool HasStructureNear(const Tile& p_point)
{
    // Structures of either side count, seen or not.
    return FirstOf(Around(p_point, kStructureSpacing),
                   [](const Tile& p_tile) { return p_tile.GroundUnit && p_tile.GroundUnit->MaxMP == 0; });
}
