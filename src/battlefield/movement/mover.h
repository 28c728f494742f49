#pragma once

#include "battlefield/unit_go.h"

#include <algorithm>
#include <vector>

// What the route search, the reachable area and the walk have in common.

// How one side stands with the others. Each is looked up by name once, so a search can ask at every hex.
class Relations {
public:
    explicit Relations(const Player* p_side) : _side(p_side) {}

    bool IsAlly(const Player* p_other) { return p_other && StanceOf(*p_other) == Stance::Ally; }
    // Land without an owner is open, and so is that of allies and of enemies.
    bool MayEnterTerritory(const Tile& p_tile)
    {
        return !p_tile.terrainOwner || StanceOf(*p_tile.terrainOwner) != Stance::Neutral;
    }
    // Mines never bar the way.
    bool IsBarredBy(const Unit* p_unit) { return p_unit && !p_unit->IsMine && !IsAlly(p_unit->OwnerPlayer); }
    bool HasAlliedPontoon(const Tile& p_tile)
    {
        return p_tile.GroundUnit && p_tile.GroundUnit->IsPontoonBridge && IsAlly(p_tile.GroundUnit->OwnerPlayer);
    }

private:
    enum class Stance { Ally, Enemy, Neutral };

    Stance StanceOf(const Player& p_other)
    {
        if (&p_other == _side)
            return Stance::Ally;
        for (const auto& [side, stance] : _known) {
            if (side == &p_other)
                return stance;
        }
        return LookUp(p_other);
    }
    Stance LookUp(const Player& p_other);

    const Player* _side;
    std::vector<std::pair<const Player*, Stance>> _known;
};

// A unit's ways with terrain, worked out once for a whole search.
struct Mover {
    static constexpr int kClosed = -1;

    explicit Mover(const Unit& p_unit);

    // Sea, marsh and mountain. Rivers and bridges are judged apart.
    bool CanWalkOn(const Tile& p_tile) const
    {
        switch (p_tile.enumType) {
        case TileTypes::SEA: return p_tile.Bridge || p_tile.isFrozen;
        case TileTypes::MARSH: return crossesMarshes;
        case TileTypes::MOUNTAIN: return crossesMountains;
        default: return true;
        }
    }
    int LandCost(const Tile& p_tile) const
    {
        return isFastOnRoads && p_tile.isRoadOrPlain ? std::max(1, p_tile.MPCost / 2) : p_tile.MPCost;
    }
    int BrokenBridgeCost() const { return std::max(0, budget - 1); }
    // Such a step uses up the rest of the move.
    bool EntersZoneOfControl(const Tile& p_tile, int p_stepCost) const;

    const Unit& unit;
    const int budget;
    const bool isFastOnRoads;
    const bool crossesRivers;
    const bool crossesMarshes;
    const bool crossesMountains;
    const bool heedsZonesOfControl;
};

// A city, a harbour, an airport, a factory or a refinery.
inline bool IsStation(const Tile& p_tile)
{
    return p_tile.enumType >= TileTypes::CITY && p_tile.enumType <= TileTypes::REFINERY;
}

inline bool CarriesTrains(const Tile& p_tile)
{
    return p_tile.Railroad || IsStation(p_tile) || p_tile.enumType == TileTypes::TRENCH;
}

// The slot of a hex that a unit of this kind stands in.
inline const Unit* OccupantFor(const Unit& p_unit, const Tile& p_tile)
{
    return (p_unit.IsPlane() ? p_tile.AirUnit : p_tile.GroundUnit).get();
}

bool IsHuman(const Player* p_side);
// Killed or taken off the board, although its counter may linger.
bool HasLeftBoard(const UnitGO& p_counter);
// Leaves alone a slot that holds another unit.
void VacateSlot(UnitGO& p_counter);

// A unit that has moved goes on only if it is a scout or its side plans carefully.
bool MayMoveOn(const Unit& p_unit);
QString MovementSoundOf(const Unit& p_unit);
// Running out of movement points or fuel leaves none, never less.
void SpendMovement(Unit& p_unit, int p_movement, int p_fuel);
