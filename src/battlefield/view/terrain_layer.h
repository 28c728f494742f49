#pragma once

#include "battlefield/view/canvas.h"
#include "engine/containers.h"

#include <QObject>

class TileGO;

using Hexes = std::span<TileGO* const>;

// Where the hex lies in a grid of the map's size, found without a look at its tile.
size_t CellOf(const TileGO& p_hex);

// The ground, dimmed where the fog lies, and what stands on it.
class TerrainLayer : public QObject {
public:
    TerrainLayer();

    void DrawGround(Canvas& o_canvas, Hexes p_hexes);
    // After the ground, which has looked at the hexes' tiles.
    void DrawPlaces(Canvas& o_canvas, Hexes p_hexes) const;
    static void DrawBuildingIcons(Canvas& o_canvas, Hexes p_hexes);

private:
    struct Cell {
        Sprite* ground = nullptr; // Looked up when the hex first comes into view.
        bool isWinter = false;
        bool hasPlace = false; // Smoke, a flag or a name
    };
    struct SeasonFade {
        const TileGO* hex;
        Sprite* oldGround;
        double start;
    };

    void NoteChange(const TileGO& p_hex);
    void DrawSeasonFades(Canvas& o_canvas);

    Grid<Cell> _cells;
    std::vector<SeasonFade> _fades;
};
