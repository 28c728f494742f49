#pragma once

#include <vector>

class Tile;
class Unit;

// What the rules of sides and units ask of the board. The board answers for as long as it exists.
class BoardQueries {
public:
    BoardQueries(const BoardQueries&) = delete;
    BoardQueries& operator=(const BoardQueries&) = delete;

    // Without a board (menus, the editor) they are gathered from the map, column by column.
    static std::vector<Tile*> VictoryPoints();
    // Null unless the unit has a board object that stands on a hex.
    static Tile* TileOf(const Unit& p_unit);

protected:
    BoardQueries();
    virtual ~BoardQueries();

private:
    virtual std::vector<Tile*> ListVictoryPointTiles() const = 0;
    virtual Tile* FindTileUnder(const Unit& p_unit) const = 0;

    static inline const BoardQueries* _board = nullptr;
};
