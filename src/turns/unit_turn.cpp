/*
 * Applies the effects of a turn change to units. When a turn ends, parked planes lose fuel; when
 * one begins, ReadyUnits advances each unit, sending away those that may not stay on their hex,
 * and ApplyBadWeather then wears down the ones still on the board.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/postings.h"
#include "turns/turn_steps.h"

namespace {

constexpr int kLongestDive = 3;
constexpr int kBadWeatherMorale = -5;

bool IsOnWaterThatFreezes(const Unit& p_unit, const Tile& p_tile)
{
    return p_tile.CanFreezeInWinter && !p_unit.IsPlane();
}

// A ship caught in the ice, or troops on ice that has thawed.
bool IsOnWrongTerrain(const Unit& p_unit, const Tile& p_tile)
{
    // Troops aboard a boat are never on wrong terrain, whatever the season.
    if (!IsOnWaterThatFreezes(p_unit, p_tile) || p_unit.IsOnBoat)
        return false;
    if (CurrentMap().IsWinter)
        return p_unit.IsFilterBoat();
    // Outside winter, land units may stay where there is a bridge or a river.
    return !p_tile.Bridge && p_tile.Type != TileType::kRiver && !p_unit.IsFilterBoat();
}

bool IsTrespassing(const Player& p_side, const Tile& p_tile)
{
    if (p_tile.enumType == TileTypes::SEA)
        return false;
    const Player* host = p_tile.terrainOwner;
    // Land without an owner is closed only to a computer side of the neutral faction.
    if (!host)
        return p_side.IsComputer && p_side.Faction == Factions::kNeutral;
    // What remains is land of a third party: neither the side's own, nor neutral, allied or at war
    // with it.
    return host->Name != p_side.Name && host->Country != Countries::kNeutral && !host->IsAlliedWith(p_side) &&
           !host->IsAtWarWith(p_side);
}

void ReadyCounter(const Player& p_side, UnitGO& p_counter)
{
    Unit& unit = *p_counter.unit;
    unit.NextTurn();
    // A count of 3 may stay under; at 4 the unit surfaces.
    if (unit.NumberOfTurnsUnderWater > kLongestDive)
        unit.IsSubmerged = false;
    // A counter without a hex has its unit advanced, but there is no terrain to judge.
    if (!p_counter.tileGO)
        return;

    const Tile& tile = *p_counter.tileGO->tile;
    // Judged before the unit leaves its boat, since being aboard exempts it. Troops that step out
    // onto the ice below are thus not sent away.
    const bool isStranded = IsOnWrongTerrain(unit, tile);
    if (unit.IsOnBoat && CurrentMap().IsWinter && IsOnWaterThatFreezes(unit, tile)) {
        unit.EmbarkDisembarkBoat();
        p_counter.SetSprite();
    }
    if (isStranded || IsTrespassing(p_side, tile))
        SendToReserve(p_counter);
    else
        emit BoardEvents::Get().CounterChanged(p_counter);
}

bool IsSheltered(const Unit& p_unit, const TileGO& p_hex)
{
    return p_hex.tile->IsVictoryPoint ||
           (p_unit.IsPlane() && MapGO::IsThereACertainTileAround(p_hex, Facility::Airport)) ||
           (p_unit.IsBoat() && MapGO::IsThereACertainTileAround(p_hex, Facility::Harbour));
}

} // namespace

void BurnFuelOfParkedPlanes(const Player& p_side)
{
    if (PlayerSettings::GetInstance().IsInfiniteAmmoAndFuel)
        return;
    for (const TileGO* hex : MapGO::HexesOfCounters()) {
        if (!hex->airUnitGO)
            continue;
        Unit& plane = *hex->airUnitGO->unit;
        // Planes that moved are passed over, as are those whose owner is of another country.
        if (plane.HasMoved || (plane.OwnerPlayer && plane.OwnerPlayer->Country != p_side.Country))
            continue;
        // One point is burnt unless an airport is near, and the result never drops below 0.
        const int burnt = MapGO::IsThereACertainTileAround(*hex, Facility::Airport) ? 0 : 1;
        plane.CurrAutonomy = static_cast<int16_t>(std::max(plane.CurrAutonomy - burnt, 0));
    }
}

void ReadyUnits(Player& p_side)
{
    // Walks a copy, so the loop holds even if sending a unit to the reserve alters the side's
    // list. A reserve unit with 2 turns left to produce goes down to 1.
    for (const auto& unit : std::vector(p_side.ListOfUnits)) {
        if (!unit->IsReserve && unit->unitGO)
            ReadyCounter(p_side, *unit->unitGO);
        else if (unit->IsReserve && unit->TurnToProduce > 0)
            --unit->TurnToProduce;
    }
}

void ApplyBadWeather(Player& p_side)
{
    for (const auto& unit : p_side.ListOfUnits) {
        if (unit->IsReserve || !unit->IsOnBoard())
            continue;
        if (unit->CurrAutonomy >= 1 && !IsSheltered(*unit, *unit->unitGO->tileGO))
            --unit->CurrAutonomy;
        if (unit->CurrMP != 0 && !unit->IsFilterInfantry())
            --unit->CurrMP;
        // An elite unit is spared the loss of morale unless its level is 1.
        if (!unit->IsEliteUnit || unit->Lvl == 1)
            unit->AddMorale(kBadWeatherMorale);
        emit BoardEvents::Get().CounterChanged(*unit->unitGO);
    }
}
