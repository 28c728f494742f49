/*
 * Answers questions about victory points and unit positions through the board that registered
 * itself last; victory points fall back to the map when there is none. SteadyVictoryPoints sorts
 * the points by holder once, and HeldBy reads that index until its owner is destroyed.
 */
#include "model/board_queries.h"

#include "model/game_data.h"
#include "model/map.h"
#include "model/tile.h"

#include <QHash>

BoardQueries::BoardQueries()
{
    _board = this;
}

BoardQueries::~BoardQueries()
{
    // A newer board may have taken over already, and must not be unregistered by the older one.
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

struct SteadyVictoryPoints::Index {
    QHash<QString, std::vector<Tile*>> byHolder;
};

SteadyVictoryPoints::SteadyVictoryPoints()
{
    if (_current)
        return;
    _index = std::make_unique<Index>();
    // Neighbouring points mostly name one holder with the same characters, and then its list is at hand.
    const QString* lastHolder = nullptr;
    std::vector<Tile*>* held = nullptr;
    for (Tile* tile : BoardQueries::VictoryPoints()) {
        if (!tile->IsVictoryPoint)
            continue;
        const QString& holder = tile->OwnerName;
        // Equal text stored elsewhere only costs a lookup and reaches the same list. The pointer
        // is reused only while no other key has been inserted, since QHash may move its values
        // when it grows.
        if (!lastHolder || holder.constData() != lastHolder->constData() || holder.size() != lastHolder->size())
            held = &_index->byHolder[holder];
        lastHolder = &holder;
        held->push_back(tile);
    }
    _current = _index.get();
}

SteadyVictoryPoints::~SteadyVictoryPoints()
{
    // A nested object has a null _index, which does not match, so the outer index stays.
    if (_current == _index.get())
        _current = nullptr;
}

const std::vector<Tile*>* SteadyVictoryPoints::HeldBy(const QString& p_holder)
{
    if (!_current)
        return nullptr;
    static const std::vector<Tile*> kNone;
    const auto found = _current->byHolder.constFind(p_holder);
    return found == _current->byHolder.cend() ? &kNone : &*found;
}
