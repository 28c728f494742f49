/*
 * Draws and carries out a random order of passing over the map, rolls percentages, and tests tiles
 * and their neighbours.
 */
#include "editor/generator/generator_steps.h"

#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"

ScanOrder ScanOrder::Draw()
{
    // Orders 0 to 3 go by columns and 4 to 7 by rows, while the remainder by 4 picks the corner to
    // start from: 6 gives rows, westwards and southwards.
    const int order = StaticClass::RandomNumber(8);
    return {.byColumns = order < 4, .westwards = order % 4 == 1 || order % 4 == 2, .southwards = order % 4 >= 2};
}

void ScanOrder::Visit(const std::function<void(Tile&)>& p_visit) const
{
    const Map& map = CurrentMap();
    for (int step = 0; step < map.SizeX * map.SizeY; ++step) {
        // On a map 4 wide and 3 high, step 5 is x 1, y 2 by columns, but x 1, y 1 by rows.
        const int x = byColumns ? step / map.SizeY : step % map.SizeX;
        const int y = byColumns ? step % map.SizeY : step / map.SizeX;
        p_visit(map.TileAt(westwards ? map.SizeX - 1 - x : x, southwards ? map.SizeY - 1 - y : y));
    }
}

int RollPercent()
{
    return StaticClass::RandomNumber(100);
}

bool IsSettlement(const Tile& p_tile)
{
    return p_tile.Type == TileType::kCity || p_tile.Type == TileType::kHarbour;
}

TilePieces::Edges EdgesTowards(const Tile& p_tile, bool (*p_isWanted)(const Tile&))
{
    using namespace TilePieces;
    Edges edges = 0;
    for (const Tile* neighbour : p_tile.neighbours) {
        const auto direction = DirectionBetween(p_tile, *neighbour);
        if (direction && p_isWanted(*neighbour))
            edges |= kEdgeByDirection[static_cast<int>(*direction)];
    }
    return edges;
}
