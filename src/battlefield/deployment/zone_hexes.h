#pragma once

#include "battlefield/map_go.h"
#include "model/player.h"

// Small tests that the sources of a deployment zone share. A friend or an enemy is one of the deploying side.

inline bool IsEnemyUnit(const std::shared_ptr<Unit>& p_unit)
{
    return p_unit && p_unit->OwnerPlayer && p_unit->OwnerPlayer->isAtWarWithGivenPlayer;
}

inline bool IsFriendlyOrFreeLand(const Tile& p_tile)
{
    return !p_tile.terrainOwner || p_tile.terrainOwner->isAlliedWithGivenPlayer;
}

inline bool IsNeutralLand(const Tile& p_tile)
{
    return p_tile.terrainOwner && p_tile.terrainOwner->noRelationWithGivenPlayer;
}

// A city, a harbour, an airport or a factory.
inline bool IsBuiltUp(const Tile& p_tile)
{
    return p_tile.enumType >= TileTypes::CITY && p_tile.enumType <= TileTypes::FACTORY;
}

// Each adds the hex to the zone if that slot of it is free.
inline void OfferGround(const Tile& p_tile)
{
    if (!p_tile.GroundUnit)
        MapGO::listOfSpawnableTiles.insert(p_tile.tileGO);
}

inline void OfferAir(const Tile& p_tile)
{
    if (!p_tile.AirUnit)
        MapGO::listOfSpawnableTiles.insert(p_tile.tileGO);
}
