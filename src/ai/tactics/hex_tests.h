#pragma once

#include "battlefield/unit_go.h"
#include "model/hex_grid.h"
#include "model/player.h"

// The small questions that the computer asks about sides, units and hexes, all from the current player's side.

inline bool IsAllied(const Player* p_side)
{
    return p_side && p_side->isAlliedWithCurrentPlayer;
}
inline bool IsEnemy(const Player* p_side)
{
    return p_side && p_side->isAtWarWithCurrentPlayer;
}
inline bool IsAllied(const std::shared_ptr<Unit>& p_unit)
{
    return p_unit && IsAllied(p_unit->OwnerPlayer);
}
inline bool IsEnemy(const std::shared_ptr<Unit>& p_unit)
{
    return p_unit && IsEnemy(p_unit->OwnerPlayer);
}
inline bool IsNeutral(const Player* p_side)
{
    return p_side && p_side->noRelationWithCurrentPlayer;
}

inline bool IsSea(const Tile& p_tile)
{
    return p_tile.enumType == TileTypes::SEA;
}
inline bool IsRiver(const Tile& p_tile)
{
    return p_tile.enumType == TileTypes::RIVER;
}
inline bool IsHarbour(const Tile& p_tile)
{
    return p_tile.enumType == TileTypes::HARBOUR;
}
inline bool IsNeutralTerritory(const Tile& p_tile)
{
    return IsNeutral(p_tile.terrainOwner);
}
inline bool IsIntact(const Tile& p_tile)
{
    return p_tile.NumberOfTurnsAtLowProd == 0;
}
// Mines do not count.
inline bool HasEnemyTroops(const Tile& p_tile)
{
    return IsEnemy(p_tile.GroundUnit) && !p_tile.GroundUnit->IsMine;
}
inline bool IsOpenSky(const Tile& p_tile)
{
    return !p_tile.AirUnit && !IsNeutralTerritory(p_tile);
}

inline bool IsLongRangeArtillery(const Unit& p_unit)
{
    return p_unit.Range >= 2 && p_unit.IsFilterArtillery();
}

inline float Distance(const Tile& p_from, const Tile& p_to)
{
    return Distance(*p_from.tileGO, *p_to.tileGO);
}

inline std::vector<Tile*> Around(const Tile& p_centre, int p_radius)
{
    return StaticClass::GetAllTilesInRadiusAround(*p_centre.tileGO->tile, p_radius);
}

// The first of the tiles that passes, or null.
template <class Tiles, class Test> Tile* FirstOf(const Tiles& p_tiles, Test p_test)
{
    for (Tile* tile : p_tiles)
        if (p_test(*tile))
            return tile;
    return nullptr;
}

template <class Test> bool AnyOnOrBeside(const Tile& p_tile, Test p_test)
{
    return p_test(p_tile) || FirstOf(p_tile.neighbours, p_test);
}

template <class Test> int CountOnOrBeside(const Tile& p_tile, Test p_test)
{
    return p_test(p_tile) +
           int(std::ranges::count_if(p_tile.neighbours, [&](Tile* p_next) { return p_test(*p_next); }));
}

bool HasEnemyWithin(const Tile& p_tile, int p_radius, bool p_includeAir, bool p_useFogOfWar);
// An enemy ground unit stands on or beside it, seen or not.
inline bool IsInContact(const Tile& p_tile)
{
    return HasEnemyWithin(p_tile, 1, false, false);
}

// Rivers, mountains and marshes need the ability to cross them.
bool CanStandOn(const Unit& p_unit, const Tile& p_tile);

// These leave their result in the firing unit's FinalDamage.
int ExpectedDamage(Unit& p_attacker, Unit& p_target);
int ExpectedRetaliation(Unit& p_defender, Unit& p_attacker);

// A set of the current map's hexes, one bit each.
class HexSet {
public:
    HexSet();

    bool Contains(const Tile& p_tile) const { return _bits[IndexOf(p_tile)]; }
    // False if it was there already.
    bool Insert(const Tile& p_tile)
    {
        const bool isNew = !Contains(p_tile);
        _bits[IndexOf(p_tile)] = true;
        return isNew;
    }

private:
    size_t IndexOf(const Tile& p_tile) const { return size_t(p_tile.PosX) * _sizeY + p_tile.PosY; }

    int _sizeY;
    std::vector<bool> _bits;
};
