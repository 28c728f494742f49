#include "editor/borders.h"

#include "model/map.h"
#include "model/tile.h"

#include <deque>

namespace {
// The edge that a neighbour lies across; none across the seam of a wrapping map. Even columns sit half a hex higher,
// so from them a step aside and up climbs a row.
TilePieces::Edges EdgeTowards(const Tile& p_from, const Tile& p_to)
{
    using namespace TilePieces;
    const int dx = p_to.PosX - p_from.PosX;
    const int dy = p_to.PosY - p_from.PosY;
    if (dx == 0)
        return dy > 0 ? N : S;
    if (dx != 1 && dx != -1)
        return 0;
    const bool isUpper = dy == ((p_from.PosX & 1) == 0 ? 1 : 0);
    if (dx > 0)
        return isUpper ? NE : SE;
    return isUpper ? NW : SW;
}
} // namespace

TilePieces::Edges BorderEdges(const Tile& p_tile)
{
    if (!p_tile.terrainOwner)
        return 0;
    TilePieces::Edges edges = 0;
    for (const Tile* neighbour : p_tile.neighbours) {
        if (neighbour->terrainOwner && neighbour->terrainOwner != p_tile.terrainOwner)
            edges |= EdgeTowards(p_tile, *neighbour);
    }
    return edges;
}

void SetUpTerrainOwners(Map& o_map)
{
    std::deque<Tile*> queue;
    Grid<uint8_t> isClaimed(o_map.SizeX, o_map.SizeY);
    for (const auto& tile : o_map.TilesTable) {
        if (tile->IsVictoryPoint && tile->ownerPlayer) {
            queue.push_back(tile.get());
            isClaimed(tile->PosX, tile->PosY) = 1;
        }
    }
    while (!queue.empty()) {
        const Tile& from = *queue.front();
        queue.pop_front();
        Player* owner = from.ownerPlayer ? from.ownerPlayer : from.terrainOwner;
        for (Tile* next : from.neighbours) {
            const bool isOpenSea = next->enumType == TileTypes::SEA && !next->isLakeTile;
            if (isOpenSea || std::exchange(isClaimed(next->PosX, next->PosY), uint8_t(1)))
                continue;
            next->terrainOwner = owner;
            queue.push_back(next);
        }
    }
}

Grid<uint8_t> RebuildBorders(Map& o_map)
{
    SetUpTerrainOwners(o_map);
    Grid<uint8_t> edges(o_map.SizeX, o_map.SizeY);
    for (const auto& tile : o_map.TilesTable)
        edges(tile->PosX, tile->PosY) = static_cast<uint8_t>(BorderEdges(*tile));
    return edges;
}
