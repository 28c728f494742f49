#pragma once

#include "support/engine_test.h"

#include <QByteArray>

#include <memory>

class Map;
class QString;
class Player;
class Tile;
class Unit;

// Starts from no game, no mods, English and the default settings, and leaves nothing behind for the next test.
class ModelTest : public EngineTest {
protected:
    ModelTest();
    ~ModelTest() override;

    // Makes a linked summer map of plains, at turn 1, the current one.
    static Map& NewMap(int p_sizeX, int p_sizeY);
    // The same from a drawing, north row first, a letter a hex: '.' plain, '~' sea, 'r' river, 'b' bridge, 'f' forest,
    // 'h' hill, 'M' mountain, 'm' marsh, 't' trench, and the victory points 'C' city, 'H' harbour, 'A' airport.
    static Map& DrawMap(std::initializer_list<const char*> p_rows);
    static Tile& At(int p_x, int p_y);

    // Named after its country, and last in turn order.
    static Player& AddSide(const QString& p_country, const QString& p_faction, bool p_isComputer = false);
    // A German and a Polish side on a plain map of this size, at this turn, as an online game of this id in the stream
    // that a host uploads; a map of the sides already set up keeps them.
    static QByteArray OnlineDuel(const QString& p_id, int p_sizeX = 6, int p_sizeY = 4, int p_turn = 1);
    // Gives the unit to the side and puts it into the slot of its kind.
    static Unit& Place(std::shared_ptr<Unit> p_unit, Player& p_owner, int p_x, int p_y);

    // A French kind of unit, and a hill of one season, as the pristine content and mods have them.
    static std::shared_ptr<Unit> Kind(const QString& p_name, int p_maxHP);
    static std::shared_ptr<Tile> Hill(const QString& p_season, uint8_t p_cost);
    // Two pristine kinds of unit, a tank and a gun, and a hill in summer and winter, which mods can change.
    static void WritePristineContent();
};
