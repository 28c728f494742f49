#include "editor/brush.h"

#include "model/hex_grid.h"
#include "model/map.h"
#include "model/tile.h"

#include <algorithm>

namespace {
// In the axial coordinates of the grid: rows lean with the columns.
int AxialRow(int p_x, int p_y)
{
    return p_y - (p_x + (p_x & 1)) / 2;
}
} // namespace

std::vector<Tile*> TilesUnderBrush(const Map& p_map, const Tile& p_centre, int p_brushSize)
{
    const int radius = std::max(p_brushSize, 1) - 1;
    const int centreRow = AxialRow(p_centre.PosX, p_centre.PosY);
    std::vector<Tile*> tiles;
    tiles.reserve(size_t(1 + 3 * radius * (radius + 1)));
    // Around a wrapping map, a brush wider than the map takes each column once.
    const int west = p_map.CircularMap ? std::min(radius, (p_map.SizeX - 1) / 2) : radius;
    const int east = p_map.CircularMap ? std::min(radius, p_map.SizeX / 2) : radius;
    for (int dx = -west; dx <= east; ++dx) {
        int x = p_centre.PosX + dx;
        if (p_map.CircularMap)
            x = ((x % p_map.SizeX) + p_map.SizeX) % p_map.SizeX;
        if (x < 0 || x >= p_map.SizeX)
            continue;
        // The rows of this column that lie within the radius, in axial terms: |dq| + |dr| + |dq + dr| <= 2 radius.
        const int column = p_centre.PosX + dx;
        const int lowest = std::max(-radius, -radius - dx);
        const int highest = std::min(radius, radius - dx);
        for (int dr = lowest; dr <= highest; ++dr) {
            const int y = centreRow + dr + (column + (column & 1)) / 2;
            if (Tile* tile = p_map.FindTile(x, y))
                tiles.push_back(tile);
        }
    }
    return tiles;
}
