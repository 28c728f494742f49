/*
 * Lets a bomber wreck a hex, which loses either its bridge or some turns of production. AttackTile
 * turns away unfit bombers and hexes, applies the damage, charges the bomber and marks the hex as
 * destroyed through its name, which IsWorthBombing looks at before a raid. During an attack on a
 * unit, AttackUnit calls it first and then gives back the action point that PayForRaid has taken.
 */
#include "battlefield/combat/aftermath.h"
#include "battlefield/map_go.h"
#include "battlefield/unit_sounds.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kXPForBombing = 2;
constexpr uint8_t kTurnsLostToAtomicBomb = 15;
constexpr uint8_t kTurnsLostToBombs = 5;
constexpr uint8_t kTurnsLostAtAirfield = 3;

// A computer player is held to victory points, even for bridges. For others a bridge qualifies
// anywhere, and any other hex has to be a victory point off the sea with one of the two filters.
bool IsWorthBombing(const Tile& p_tile, const Player& p_bomberOwner)
{
    if (p_tile.Name.contains(TileNames::kDestroyed) || (p_bomberOwner.IsComputer && !p_tile.IsVictoryPoint))
        return false;
    return p_tile.Bridge || (p_tile.IsVictoryPoint && p_tile.enumType != TileTypes::SEA &&
                             (p_tile.FilterType == TileFilter::kVP || p_tile.FilterType == TileFilter::kHarbour));
}

bool HasRuinsPicture(const Tile& p_tile)
{
    // The lookup takes a tile, so a throwaway one with the ruined name shows whether a picture
    // exists. AttackTile spares a hex that has none.
    Tile ruins;
    ruins.Season = p_tile.Season;
    ruins.Type = p_tile.Type;
    ruins.Name = p_tile.Name + TileNames::kDestroyedSuffix;
    return !StaticClass::GetTileSprite(ruins, 1).isEmpty();
}

void DestroyBridge(Unit& p_bomber, TileGO& p_hex)
{
    emit BoardEvents::Get().TextFloats(FloatingText::BridgeDestroyed, p_hex,
                                       LocalizationManager::Translate("action-bridge destroyed"));
    p_hex.tile->IsBridgeDestroyed = true;
    p_bomber.AddToHistory(LocalizationManager::Translate("history-bombed bridge"));
}

void HaltProduction(Unit& p_bomber, Tile& p_tile)
{
    // The number of turns is set, not added to. An atomic bomb takes the second branch even at an
    // airfield, which then loses 15 turns instead of 3.
    if (!p_bomber.HasABomb && p_tile.Type == TileType::kAirport) {
        p_tile.NumberOfTurnsAtLowProd = kTurnsLostAtAirfield;
        p_bomber.AddToHistory(LocalizationManager::Translate("history-bombed airfield"));
    } else {
        p_tile.NumberOfTurnsAtLowProd = p_bomber.HasABomb ? kTurnsLostToAtomicBomb : kTurnsLostToBombs;
        p_bomber.AddToHistory(LocalizationManager::Translate("history-bombed") +
                              (p_tile.CityName.isEmpty() ? p_tile.Name : p_tile.CityName));
    }
    ++p_bomber.OwnerPlayer->TotalTilesBombed;
    if (CurrentMap().NumberOfTilesToBombToWin != 0)
        MapGO::CheckIfEndOfScenario();
}

void PayForRaid(UnitGO& p_bomber)
{
    Unit& unit = *p_bomber.unit;
    unit.HasAttacked = true;
    unit.AddRemoveActionPoints(-1);
    p_bomber.RemoveFogOfWarAroundUnit();
    MapGO::ClearTargetedUnits();
    // Over a unit, the attack on that unit spends the ammunition.
    if (!PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel && !p_bomber.tileGO->groundUnitGO)
        --unit.CurrAmmo;
    if (unit.IsMissile) {
        unit.CurrHP = 0;
        p_bomber.missileArrived = true;
        p_bomber.KillUnit(true, true);
    }
}
} // namespace

void UnitGO::AttackTile(TileGO& p_tileGO)
{
    Tile& tile = *p_tileGO.tile;
    if (!unit->IsFilterBomber() || unit->IsSupplyShip || unit->IsRecon || !IsWorthBombing(tile, *unit->OwnerPlayer) ||
        !Contains(MapGO::listOfTargetedUnit, &p_tileGO) || !HasRuinsPicture(tile))
        return;

    // A bridge takes precedence, so such a hex loses no production. Both calls come before the
    // name is changed, so the service record gets the intact name.
    if (tile.Bridge)
        DestroyBridge(*unit, p_tileGO);
    else if (unit->IsPlane())
        HaltProduction(*unit, tile);
    unit->AddXP(kXPForBombing, true, true);
    if (!tileGO->isInFogOfWar) {
        PlayAndSendUnitSound(UnitSound::Attack, unit->AttackSound, *tileGO);
        PlayAndSendUnitSound(UnitSound::Attack, "Explosion2", *tileGO);
    }
    PayForRaid(*this);

    // The ruined name has to be in place before the sprite is set and the tile is sent to the
    // other players.
    tile.Name += TileNames::kDestroyedSuffix;
    p_tileGO.SetSprite();
    LetPlaneFlyOn(*unit);
    TurnState::Execute_RPC(Rpc::kSyncTile, Rpc::kOthers, tile, tile.PosX, tile.PosY);
    unit->Sync();
    if (!unit->OwnerPlayer->IsComputer && !isDying)
        ShowPotentialPaths();
}
