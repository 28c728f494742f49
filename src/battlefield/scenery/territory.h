#pragma once

#include "engine/vec2.h"

#include <optional>
#include <vector>

class Map;
class Player;
class Tile;

// The sides of a hex along which it draws its border. Side 0 is north, and the rest follow clockwise.
struct BorderRun {
    int firstSide = 0;
    int sides = 0;

    bool operator==(const BorderRun&) const = default;
};

// None unless all its foreign neighbours lie in one unbroken run.
std::optional<BorderRun> FindBorder(const Map& p_map, const Tile& p_tile);
// Every side, one bit each from north clockwise, towards a hex of another owner; none across the seam of a map that
// wraps. The editor draws them all, where a battle draws only one unbroken run.
unsigned ForeignSides(const Map& p_map, const Tile& p_tile);
// Null beyond the edge, also on a map that wraps.
Tile* TileBeyond(const Map& p_map, const Tile& p_tile, int p_side);

struct PoliticalArea {
    const Player* owner = nullptr;
    int tilesAmount = 0;
    Vec2 centre;
};

// Every stretch of two or more hexes with one owner. None crosses the seam of a map that wraps.
std::vector<PoliticalArea> FindPoliticalAreas(const Map& p_map);
