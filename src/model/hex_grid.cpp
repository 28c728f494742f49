/*
 * Converts between hex cells and world points, and links the tiles of a map into a graph. HexStep
 * holds the rule for odd and even columns, on which the neighbour search and DirectionBetween
 * build. GetAllTilesNeighbours stores each tile's position and neighbour list. DirectionBetween
 * and the radius walk read those stored values, so it has to run before them.
 */
#include "model/hex_grid.h"

#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/map.h"

#include <algorithm>

namespace {
// The steps from an odd column, by direction. From an even one, every step aside ends a row higher.
constexpr HexCell kOddColumnSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}};

bool IsEven(int p_column)
{
    return (p_column & 1) == 0;
}

Neighbours FindNeighbours(const Map& p_map, HexCell p_cell)
{
    Neighbours neighbours;
    for (const HexDirection direction : kHexDirections) {
        HexCell next = HexStep(p_cell, direction);
        // The width is added first because the remainder of a negative number stays negative: on a
        // map 10 wide, column -1 becomes 9. Rows never wrap.
        if (p_map.CircularMap)
            next.x = (next.x + p_map.SizeX) % p_map.SizeX;
        if (Tile* tile = p_map.FindTile(next.x, next.y))
            neighbours.Add(tile);
    }
    return neighbours;
}

// The tiles that a radius holds in open country, for radii of the size that the rules use.
size_t ExpectedTileCount(int p_radius)
{
    constexpr int kLargestUsualRadius = 20;
    const int radius = std::clamp(p_radius, 0, kLargestUsualRadius);
    // Ring n has 6n tiles, so radius 2 gives 1 + 6 + 12 = 19. This only sizes a reservation; a
    // larger radius still works.
    return 1 + 3 * radius * (radius + 1);
}
} // namespace

HexCell HexStep(HexCell p_from, HexDirection p_direction)
{
    const HexCell step = kOddColumnSteps[static_cast<int>(p_direction)];
    // From (2, 3) a step to the north-west ends at (1, 4), but from (3, 3) it ends at (2, 3).
    const int rise = step.x != 0 && IsEven(p_from.x) ? 1 : 0;
    return {p_from.x + step.x, p_from.y + step.y + rise};
}

std::optional<HexDirection> DirectionBetween(const Tile& p_from, const Tile& p_to)
{
    for (const HexDirection direction : kHexDirections) {
        if (HexStep({p_from.PosX, p_from.PosY}, direction) == HexCell{p_to.PosX, p_to.PosY})
            return direction;
    }
    return std::nullopt;
}

Vec2 HexCentre(HexCell p_cell)
{
    const float rise = IsEven(p_cell.x) ? kEvenColumnRise : 0;
    return {static_cast<float>(p_cell.x) * kColumnPitch, static_cast<float>(p_cell.y) * kRowPitch + rise};
}

HexCell HexAt(Vec2 p_point)
{
    const auto nearestInColumn = [p_point](int p_x) {
        return HexCell{p_x, RoundHalfAway((p_point.y - HexCentre({p_x, 0}).y) / kRowPitch)};
    };
    // Rounding down comes before the cast, so a point just west of column 0 gets column -1 and not
    // 0.
    const int column = Truncate(std::floor(p_point.x / kColumnPitch));
    const HexCell west = nearestInColumn(column);
    const HexCell east = nearestInColumn(column + 1);
    // The slanted sides make the columns overlap, so the nearer of the two candidate centres
    // decides; a tie goes west.
    return Distance(HexCentre(west), p_point) <= Distance(HexCentre(east), p_point) ? west : east;
}

void StaticClass::GetAllTilesNeighbours()
{
    const Map& map = CurrentMap();
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            Tile& tile = map.TileAt(x, y);
            tile.PosX = static_cast<int16_t>(x);
            tile.PosY = static_cast<int16_t>(y);
            tile.neighbours = FindNeighbours(map, {x, y});
        }
    }
}

std::vector<Tile*> StaticClass::GetAllTilesInRadiusAround(Tile& p_centre, int p_radius)
{
    static uint64_t walk = 0;
    // A fresh number for each call makes the marks of earlier walks stale, so no tile has to be
    // cleared first.
    p_centre.lastRadiusWalk = ++walk;

    // The result is its own queue: each ring is found from the one before.
    std::vector<Tile*> tiles;
    tiles.reserve(ExpectedTileCount(p_radius));
    tiles.push_back(&p_centre);
    size_t next = 0;
    // A radius of 0 or less leaves just the centre, and the walk stops early once a ring adds
    // nothing.
    for (int ring = 1; ring <= p_radius && next < tiles.size(); ++ring) {
        // The end is fixed before the ring starts, since the tiles pushed below belong to the next
        // one.
        for (const size_t ringEnd = tiles.size(); next < ringEnd; ++next) {
            for (Tile* neighbour : tiles[next]->neighbours) {
                // Marking and testing in one step adds a tile once, though several tiles of a ring
                // may touch it.
                if (std::exchange(neighbour->lastRadiusWalk, walk) != walk)
                    tiles.push_back(neighbour);
            }
        }
    }
    return tiles;
}
