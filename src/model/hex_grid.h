#pragma once

#include "engine/vec2.h"
#include "model/tile.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

// Hexes are flat-topped and stacked in columns. Rows grow northwards, and even columns sit half a hex higher.

// In the order of a tile's neighbours.
enum class HexDirection { North, South, NorthWest, NorthEast, SouthWest, SouthEast };

inline constexpr std::array kHexDirections{HexDirection::North,     HexDirection::South,     HexDirection::NorthWest,
                                           HexDirection::NorthEast, HexDirection::SouthWest, HexDirection::SouthEast};

inline constexpr float kColumnPitch = 4.42f;
inline constexpr float kRowPitch = 5.1f;
inline constexpr float kEvenColumnRise = 2.55f;

struct HexCell {
    int x = 0;
    int y = 0;

    bool operator==(const HexCell&) const = default;
};

// The adjacent cell, which may lie outside the map.
HexCell HexStep(HexCell p_from, HexDirection p_direction);
// The side of `p_from` on which `p_to` lies; none when they are apart, or joined only across a wrapping map's seam.
std::optional<HexDirection> DirectionBetween(const Tile& p_from, const Tile& p_to);
// The centre of a cell in world units.
Vec2 HexCentre(HexCell p_cell);
// The cell in which a point lies, which may be outside the map.
HexCell HexAt(Vec2 p_point);

namespace StaticClass {
// Gives every tile of the current map its position and its neighbours.
void GetAllTilesNeighbours();

inline std::pair<int, int> ConvertToAxial(const Tile& p_tile)
{
    return {p_tile.PosX, p_tile.PosY - (p_tile.PosX + (p_tile.PosX & 1)) / 2};
}

// The distance in hexes, ignoring the east-west wrap.
inline int GetHeuristicDistance(const Tile& p_a, const Tile& p_b)
{
    const auto [q1, r1] = ConvertToAxial(p_a);
    const auto [q2, r2] = ConvertToAxial(p_b);
    const int dq = q1 - q2;
    const int dr = r1 - r2;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

inline bool IsTileInsideRadiusSimplified(const Tile& p_source, const Tile& p_check, int p_radius)
{
    return GetHeuristicDistance(p_source, p_check) <= p_radius;
}

// The centre, then ring after ring, across the wrap too. It may be called in the middle of a path search.
std::vector<Tile*> GetAllTilesInRadiusAround(Tile& p_centre, int p_radius);
} // namespace StaticClass
