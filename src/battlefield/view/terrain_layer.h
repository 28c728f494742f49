#pragma once

#include "battlefield/view/board_blocks.h"
#include "battlefield/view/canvas.h"
#include "engine/containers.h"

#include <QHash>
#include <QObject>

class TileGO;

using Hexes = std::span<TileGO* const>;

// Where the hex lies in a grid of the map's size, found without a look at its tile.
size_t CellOf(const TileGO& p_hex);

// The ground, dimmed where the fog lies, and what stands on it. The ground is kept in blocks of hexes, each made again
// when one of its hexes changes, or when the camera comes so near or goes so far that other pictures fit.
class TerrainLayer : public QObject {
public:
    TerrainLayer();

    void DrawGround(Canvas& o_canvas);
    // After the ground, which has looked at the hexes' tiles.
    void DrawPlaces(Canvas& o_canvas);
    static void DrawBuildingIcons(Canvas& o_canvas, Hexes p_hexes);

private:
    struct Cell {
        Sprite* ground = nullptr; // Looked up again after a change
        bool isWinter = false;
        bool hasPlace = false; // Smoke, a flag or a name
    };
    // Flags and names are drawn over the ground of every block, and names over all flags.
    struct Block {
        KeptTriangles ground;
        KeptTriangles flags;
        KeptTriangles names;
        std::vector<const TileGO*> places;
    };
    // What decides the pictures of a hex away from the water.
    struct InlandGround {
        QString season;
        QString name;
        QString type;
        int variant;
        bool isFrozen;

        bool operator==(const InlandGround&) const = default;
        friend size_t qHash(const InlandGround& p_ground, size_t p_seed = 0)
        {
            return qHashMulti(p_seed, p_ground.season, p_ground.name, p_ground.type, p_ground.variant,
                              p_ground.isFrozen);
        }
    };
    struct SeasonFade {
        const TileGO* hex;
        Sprite* oldGround;
        double start;
    };

    void NoteChange(const TileGO& p_hex);
    void StartFade(const TileGO& p_hex);
    void MarkBlockOf(const Tile& p_tile);
    void LookUpCells(Sprites& o_sprites);
    // Without a look at the tile once it is known: on a large map the tiles are far apart in memory.
    const Cell& CellAt(Sprites& o_sprites, int p_x, int p_y);
    void FillGround(Canvas& o_canvas, Block& o_block, int p_x, int p_y);
    Sprite& GroundOf(Sprites& o_sprites, const Tile& p_tile);
    void DrawSeasonFades(Canvas& o_canvas);

    Grid<Cell> _cells;
    Grid<Block> _blocks;
    std::vector<Block*> _inView;
    std::vector<SeasonFade> _fades;
    QHash<InlandGround, Sprite*> _inlandGrounds;
    bool _hasLookedUpCells = false;
};
