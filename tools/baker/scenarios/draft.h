#pragma once

#include "atlas.h"
#include "engine/containers.h"
#include "model/tile_pieces.h"
#include "projection.h"

#include <functional>

class Player;

struct Side {
    Section source;
    std::shared_ptr<Player> player;
};

// A victory point. An airfield has no place of its own.
struct Town {
    const Place* place = nullptr;
    QString country;
    HexCell cell;
    const Side* owner = nullptr;
};

struct Hex {
    bool IsPassable() const { return !isWater && !isRough && !joins.river; }
    // Ground that a land unit may stand on: open country, or rough ground that a town, a road or a railway opens.
    bool IsOpenGround() const { return IsPassable() || town >= 0 || joins.road || joins.rail; }

    QString terrain; // a tile's name
    bool isDesert = false;
    bool isWater = false;
    bool isLake = false;
    bool isRough = false; // closed to most troops, unless a road crosses it
    int effort = 0;       // of building a road here
    TilePieces::Joins joins;
    int town = -1;
    const Side* territory = nullptr;
};

// A scenario while it is being put together.
class Draft {
public:
    Draft(const QString& p_path, const Atlas& p_atlas);

    bool Contains(HexCell p_cell) const { return hexes.Contains(p_cell.x, p_cell.y); }
    Hex& At(HexCell p_cell) { return hexes(p_cell.x, p_cell.y); }
    const Hex& At(HexCell p_cell) const { return hexes(p_cell.x, p_cell.y); }
    // The nearest cell of the map that suits, no more than p_reach rows away.
    std::optional<HexCell> Nearest(QPointF p_point, double p_reach, const std::function<bool(HexCell)>& p_suits) const;

    // A position is a place's name, "latitude/longitude" or "@column/row".
    QPointF Locate(const Statement& p_statement, const QString& p_position) const;
    std::vector<QPointF> LocateAll(const Statement& p_statement, const QString& p_positions) const;
    const Town* FindTown(const QString& p_name) const;
    // The towns that a list names; a kind of place stands for all of that kind that p_side owns.
    std::vector<Town> TownsIn(const Statement& p_statement, const QString& p_list, const Side* p_side = nullptr) const;
    const Side& SideNamed(const Statement& p_statement, const QString& p_country) const;

    const Atlas& atlas;
    Section source;
    std::vector<Side> sides;
    Projection projection;
    Grid<Hex> hexes;
    std::vector<Town> towns;
    QHash<QString, size_t> townsByName;

private:
    void ReadGrid(const QString& p_path);
};

// Open country, as the grid's "." gives it.
Hex PlainHex();
