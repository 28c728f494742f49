#include "model/board_queries.h"

#include "model/game_data.h"
#include "model/map.h"
#include "model/tile.h"

BoardQueries::BoardQueries()
{
    _board = this;
}

BoardQueries::~BoardQueries()
{
    if (_board == this)
        _board = nullptr;
}

std::vector<Tile*> BoardQueries::VictoryPoints()
{
    if (_board)
        return _board->ListVictoryPointTiles();

    std::vector<Tile*> tiles;
    const Map& map = CurrentMap();
    for (int x = 0; x < map.SizeX; ++x) {
        for (int y = 0; y < map.SizeY; ++y) {
            if (Tile* tile = map.FindTile(x, y); tile && tile->IsVictoryPoint)
                tiles.push_back(tile);
        }
    }
    return tiles;
}

Tile* BoardQueries::TileOf(const Unit& p_unit)
{
    return _board ? _board->FindTileUnder(p_unit) : nullptr;
}
