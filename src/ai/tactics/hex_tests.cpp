/*
 * Answers shared questions about nearby enemies, passable ground and expected damage, and sets up
 * the set of hexes. The estimates go through the counters of both units, so each must have its
 * unitGO.
 */
#include "ai/tactics/hex_tests.h"

#include "model/game_data.h"
#include "model/map.h"

bool HasEnemyWithin(const Tile& p_tile, int p_radius, bool p_includeAir, bool p_useFogOfWar)
{
    const auto holdsEnemy = [=](const Tile& p_near) {
        if (p_useFogOfWar && !p_near.isVisible)
            return false;
        // A mine that cannot move is no threat, but one that has movement points counts like any
        // other unit.
        if (IsEnemy(p_near.GroundUnit) && !(p_near.GroundUnit->IsMine && p_near.GroundUnit->MaxMP == 0))
            return true;
        return p_includeAir && IsEnemy(p_near.AirUnit);
    };
    return p_radius == 1 ? AnyOnOrBeside(p_tile, holdsEnemy) : FirstOf(Around(p_tile, p_radius), holdsEnemy) != nullptr;
}

bool CanStandOn(const Unit& p_unit, const Tile& p_tile)
{
    switch (p_tile.enumType) {
    case TileTypes::RIVER: return p_unit.CanMoveOnRivers();
    case TileTypes::MOUNTAIN: return p_unit.CanMoveOverMountains();
    case TileTypes::MARSH: return p_unit.CanMoveOnMarshes();
    default: return true;
    }
}

int ExpectedDamage(Unit& p_attacker, Unit& p_target)
{
    return p_attacker.GetPotentialDamage(*p_attacker.unitGO, *p_target.unitGO, false, false);
}

int ExpectedRetaliation(Unit& p_defender, Unit& p_attacker)
{
    return p_defender.GetPotentialDamage(*p_defender.unitGO, *p_attacker.unitGO, true, false);
}

// The size of the map is read once, so a set must not be used after the map changes. _sizeY has to
// stay declared before _bits, whose length is computed from it.
HexSet::HexSet() : _sizeY(CurrentMap().SizeY), _bits(size_t(CurrentMap().SizeX) * _sizeY) {}
