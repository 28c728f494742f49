/*
 * Adds the hexes that a side's units on the board open up for deployment: air slots at launchers,
 * and building sites beside destroyers and engineers. Each source walks the side's units by one
 * ability flag and offers hexes around those that qualify. For builders, the unit to be deployed
 * is the work itself, and OfferSite also marks the hex with the counter that would build it. The
 * positions of marked hexes gather in a shared list until ForgetBuilders clears the marks.
 */
#include "battlefield/deployment/zone_hexes.h"
#include "battlefield/deployment/zone_sources.h"
#include "model/hex_grid.h"

namespace {

constexpr int kLaunchSiteSpacing = 3;
constexpr QLatin1StringView kTrenches{"Trenches"};

// By position, so that nothing dangles when the board goes.
std::vector<HexCell> hexesWithBuilders;

template <class Action> void ForEachOnBoard(const Player& p_side, bool Unit::*p_ability, Action p_action)
{
    for (const auto& unit : p_side.ListOfUnits) {
        // The reserve and board tests run before the counter and its hex are dereferenced for the
        // action.
        if ((*unit).*p_ability && !unit->IsReserve && unit->IsOnBoard())
            p_action(*unit->unitGO, *unit->unitGO->tileGO->tile);
    }
}

void OfferAirAround(const Tile& p_tile)
{
    OfferAir(p_tile);
    for (const Tile* next : p_tile.neighbours)
        OfferAir(*next);
}

void OfferSite(const Tile& p_site, UnitGO& p_builder)
{
    // OfferGround would skip an occupied hex anyway, but returning here also keeps the builder's
    // mark off it.
    if (p_site.GroundUnit)
        return;
    OfferGround(p_site);
    // Where two builders adjoin one hex, the later one replaces the earlier. The position is then
    // listed twice, and the second clearing changes nothing.
    p_site.tileGO->unitGOmakingThisTileAvailableForDeployment = &p_builder;
    hexesWithBuilders.push_back({p_site.PosX, p_site.PosY});
}

bool IsCarried(const Unit& p_unit)
{
    return p_unit.IsOnBoat || p_unit.IsTrain;
}

bool HasTimeToBuild(const Unit& p_unit)
{
    return !p_unit.HasAttacked && p_unit.ActionPoints > 0 && !p_unit.HasBuilt;
}

bool LacksSupplies(UnitGO& p_counter)
{
    // The answer comes through a shared flag: lower it, calculate the route, then read what the
    // calculation left and put the earlier value back. If the flag was up and the route leaves it
    // down, the result is false and the flag is up again.
    const bool wasNeeded = std::exchange(AIState::supplyDepotNeeded, false);
    p_counter.CalculateSupplyRoute(false);
    return std::exchange(AIState::supplyDepotNeeded, wasNeeded);
}

// The computer builds depots only where supplies are short, and spreads its launch sites.
bool IsWorthBuilding(const Unit& p_work, UnitGO& p_engineers)
{
    if (p_work.IsSupplyDepot && !LacksSupplies(p_engineers))
        return false;
    if (!p_work.IsLaunchSite)
        return true;
    // A launch site on the ground within 3 hexes of the engineers rules out another, whoever owns
    // it.
    return std::ranges::none_of(
        StaticClass::GetAllTilesInRadiusAround(*p_engineers.tileGO->tile, kLaunchSiteSpacing),
        [](const Tile* p_tile) { return p_tile->GroundUnit && p_tile->GroundUnit->IsLaunchSite; });
}

bool IsBuildingSite(const Unit& p_work, const Player& p_side, const Tile& p_site)
{
    const TileTypes type = p_site.enumType;
    if (type == TileTypes::SEA || type == TileTypes::MOUNTAIN)
        return false;
    // The computer leaves its built-up victory points free of works other than depots.
    if (p_side.IsComputer && !p_work.IsSupplyDepot && p_site.IsVictoryPoint && IsBuiltUp(p_site))
        return false;
    if (p_work.NameHas(NameWord::Bunker) && !IsFriendlyOrFreeLand(p_site))
        return false;

    const bool isRiver = type == TileTypes::RIVER;
    // Works of this kind stay off victory points and rivers. Trenches alone may also be dug on
    // land that is neither free nor friendly.
    if (p_work.TileBuilding)
        return !p_site.IsVictoryPoint && !isRiver && (IsFriendlyOrFreeLand(p_site) || p_work.Name == kTrenches);

    const bool isEnemyPoint = p_site.IsVictoryPoint && p_site.ownerPlayer && p_site.ownerPlayer->isAtWarWithGivenPlayer;
    if (isEnemyPoint || IsNeutralLand(p_site))
        return false;
    if (!p_work.IsPontoonBridge)
        return !isRiver;
    // A pontoon bridge needs a river or a destroyed bridge, so a hex with an intact bridge and no
    // river is refused. The computer does not bridge a frozen hex.
    return (isRiver || (p_site.Bridge && p_site.IsBridgeDestroyed)) && !(p_side.IsComputer && p_site.isFrozen);
}

bool IsInContact(const Tile& p_tile)
{
    return std::ranges::any_of(p_tile.neighbours, [](const Tile* p_next) { return IsEnemyUnit(p_next->GroundUnit); });
}

} // namespace

void OfferLaunchers(const Unit& p_unit, const Player& p_side)
{
    if (p_unit.IsCatapultPlane)
        ForEachOnBoard(p_side, &Unit::CanCatapultPlanes, [](UnitGO&, const Tile& p_tile) { OfferAir(p_tile); });
    if (p_unit.CanBeRefueledOnCarrier)
        ForEachOnBoard(p_side, &Unit::IsCarrier, [](UnitGO&, const Tile& p_tile) { OfferAirAround(p_tile); });
    if (!p_unit.IsMissile)
        return;
    ForEachOnBoard(p_side, &Unit::IsLaunchSite, [](UnitGO& p_site, const Tile& p_tile) {
        if (IsCarried(*p_site.unit))
            return;
        // A launch site that is a plane opens its neighbours too; one on the ground opens only the
        // air slot above itself.
        if (p_site.unit->IsPlane())
            OfferAirAround(p_tile);
        else
            OfferAir(p_tile);
    });
}

void OfferBuilders(const Unit& p_unit, const Player& p_side)
{
    if (p_unit.IsBoat()) {
        ForEachOnBoard(p_side, &Unit::IsDestroyer, [](UnitGO& p_ship, const Tile& p_tile) {
            for (const Tile* next : p_tile.neighbours) {
                if (next->enumType == TileTypes::SEA && HasTimeToBuild(*p_ship.unit))
                    OfferSite(*next, p_ship);
            }
        });
    }
    ForEachOnBoard(p_side, &Unit::IsEngineers, [&](UnitGO& p_engineers, const Tile& p_tile) {
        if (IsCarried(*p_engineers.unit) || !HasTimeToBuild(*p_engineers.unit) || IsInContact(p_tile))
            return;
        // Asked last, because for a depot it calculates a supply route, which is needless for
        // engineers who cannot build now.
        if (p_side.IsComputer && !IsWorthBuilding(p_unit, p_engineers))
            return;
        for (const Tile* next : p_tile.neighbours) {
            if (IsBuildingSite(p_unit, p_side, *next))
                OfferSite(*next, p_engineers);
        }
    });
}

void ForgetBuilders()
{
    // The list is emptied as it is taken, so the next zone starts afresh. A position that the
    // present board does not have is passed over.
    for (const HexCell cell : std::exchange(hexesWithBuilders, {})) {
        if (TileGO* hex = MapGO::FindHex(cell.x, cell.y))
            hex->unitGOmakingThisTileAvailableForDeployment = nullptr;
    }
}
