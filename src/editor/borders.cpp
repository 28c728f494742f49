#include "editor/borders.h"

#include "model/hex_grid.h"
#include "model/map.h"
#include "model/tile.h"

#include <deque>

TilePieces::Edges BorderEdges(const Tile& p_tile)
{
    if (!p_tile.terrainOwner)
        return 0;
    TilePieces::Edges edges = 0;
    for (const Tile* neighbour : p_tile.neighbours) {
        if (!neighbour->terrainOwner || neighbour->terrainOwner == p_tile.terrainOwner)
            continue;
        if (const auto side = DirectionBetween(p_tile, *neighbour))
            edges |= TilePieces::kEdgeByDirection[static_cast<int>(*side)];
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
            const bool isOpenSea = next->Type == TileType::kSea && next->Name != TileNames::kLake;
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
