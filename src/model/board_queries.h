#pragma once

#include <QString>

#include <memory>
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

// While one lives, no victory point changes hands: each holder's points are gathered in one pass over the map, where
// a side that sizes up every other would otherwise walk all of them once for each. Held over a nested one, the outer
// one serves.
class SteadyVictoryPoints {
public:
    SteadyVictoryPoints();
    ~SteadyVictoryPoints();
    SteadyVictoryPoints(const SteadyVictoryPoints&) = delete;
    SteadyVictoryPoints& operator=(const SteadyVictoryPoints&) = delete;

    // The victory points named as the holder's, in the order of BoardQueries::VictoryPoints; null while none lives.
    static const std::vector<Tile*>* HeldBy(const QString& p_holder);

private:
    struct Index;
    std::unique_ptr<Index> _index;
    static inline const Index* _current = nullptr;
};
