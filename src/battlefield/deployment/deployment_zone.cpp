/*
 * Works out where the chosen reserve unit may be deployed. PrepareSpawningZone drops the results
 * of the last choice, refreshes the relations to the side on turn and then has the victory points,
 * launchers and builders offer hexes. Only a human side gets the result displayed.
 */
#include "battlefield/deployment/zone_hexes.h"
#include "battlefield/deployment/zone_sources.h"
#include "battlefield/map_go.h"
#include "battlefield/supply/supply_route.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kSiegeShare = 0.25f;
constexpr QLatin1StringView kEurope{"europe"};

bool IsApproach(const Unit& p_unit, const Tile& p_tile)
{
    const TileTypes type = p_tile.enumType;
    // Ice closes water to boats, while further down it serves the other ground units as a
    // crossing.
    if (p_unit.IsBoat())
        return !p_tile.isFrozen && (type == TileTypes::SEA || (type == TileTypes::RIVER && p_unit.CanMoveOnRivers()));
    if (p_unit.IsPlane())
        return true;

    const bool hasCrossing = p_tile.isFrozen || (p_tile.Bridge && !p_tile.IsBridgeDestroyed);
    switch (type) {
    case TileTypes::SEA: return hasCrossing;
    case TileTypes::RIVER: return hasCrossing || p_unit.CanMoveOnRivers();
    case TileTypes::MARSH: return p_unit.CanMoveOnMarshes();
    case TileTypes::MOUNTAIN: return p_unit.CanMoveOverMountains();
    default: return true;
    }
}

} // namespace

bool AIState::IsEuropeWithHistoricalFocus()
{
    return PlayerSettings::GetInstance().ISHistoricalFocus &&
           CurrentMap().ScenarioName.contains(kEurope, Qt::CaseInsensitive);
}

bool DeploymentState::IsTileBesieged(const Tile& p_tile)
{
    if (p_tile.IsReinforcementTile)
        return false;
    const auto enemies = std::ranges::count_if(p_tile.neighbours, [](const Tile* p_next) {
        return IsEnemyUnit(p_next->GroundUnit) && CanCutSupplies(*p_next->GroundUnit);
    });
    if (enemies == 0)
        return false;
    // Approaches are counted for the unit to be deployed, so one hex can be besieged for a tank
    // and open for a plane. A unit must be selected by now.
    const auto approaches =
        std::ranges::count_if(p_tile.neighbours, [](const Tile* p_next) { return IsApproach(*selectedUnit, *p_next); });
    // With six approaches the limit is 1.5, so one enemy is too few and two are enough. With four
    // or fewer, a single enemy suffices.
    return static_cast<float>(enemies) >= kSiegeShare * static_cast<float>(approaches);
}

void DeploymentState::PrepareSpawningZone()
{
    if (MenuState::isEditor)
        return;
    // Cleared before the test below, so that a unit still in production does not leave the
    // previous unit's zone in place.
    MapGO::DestroyPotentialTilesAboveMap();
    MapGO::listOfSpawnableTiles.clear();
    countdownsData.clear();
    ForgetBuilders();
    if (!selectedUnit || (PlayerSettings::GetInstance().ProductionTakesTime && selectedUnit->TurnToProduce > 0))
        return;

    const Unit& unit = *selectedUnit;
    const Player& side = *TurnState::currPlayer;
    for (const auto& other : GameData::GetInstance().listOfPlayers)
        other->CacheAllianceAndWarForGivenPlayer(side);

    // A missile is not offered victory points and depends on the launchers.
    if (!unit.BuiltByEngineers && !unit.IsMissile)
        OfferVictoryPoints(unit, side);
    OfferLaunchers(unit, side);
    if (unit.BuiltByEngineers)
        OfferBuilders(unit, side);

    if (!side.IsComputer) {
        MapGO::listOfPotentialTilesAboveTheMap.assign(MapGO::listOfSpawnableTiles.begin(),
                                                      MapGO::listOfSpawnableTiles.end());
        MapGO::ShowPotentialtileColor(true);
    }
}
