#include "editor/borders.h"

#include "model/hex_grid.h"
#include "model/map.h"
#include "model/tile.h"

namespace {

// What the spreading needs of each tile, read once in grid order: the board is too large for its tiles to be visited
// again and again from their neighbours.
struct OwnerGrid {
    explicit OwnerGrid(const Map& p_map)
        : owners(p_map.SizeX, p_map.SizeY), spreads(p_map.SizeX, p_map.SizeY), states(p_map.SizeX, p_map.SizeY),
          isCircular(p_map.CircularMap)
    {}

    enum State : uint8_t { OPEN, SEA, START, REACHED };

    // The neighbour on one side, if the grid has it; a step across the seam of a wrapping map counts as wrapped.
    bool Step(HexCell p_from, HexDirection p_side, HexCell& o_to, bool& o_isWrapped) const
    {
        o_to = HexStep(p_from, p_side);
        o_isWrapped = false;
        if (isCircular && (o_to.x < 0 || o_to.x >= owners.SizeX())) {
            o_to.x = (o_to.x + owners.SizeX()) % owners.SizeX();
            o_isWrapped = true;
        }
        return owners.Contains(o_to.x, o_to.y);
    }

    Grid<Player*> owners;
    // What a tile hands on to the tiles it reaches.
    Grid<Player*> spreads;
    Grid<State> states;
    bool isCircular;
};

} // namespace

Grid<uint8_t> RebuildBorders(Map& o_map)
{
    OwnerGrid grid(o_map);
    std::vector<HexCell> queue;
    for (int x = 0; x < o_map.SizeX; ++x) {
        for (int y = 0; y < o_map.SizeY; ++y) {
            const Tile& tile = o_map.TileAt(x, y);
            grid.owners(x, y) = tile.terrainOwner;
            grid.spreads(x, y) = tile.ownerPlayer;
            const bool isOpenSea = tile.enumType == TileTypes::SEA && !tile.isLakeTile;
            grid.states(x, y) = isOpenSea ? OwnerGrid::SEA : OwnerGrid::OPEN;
            if (tile.IsVictoryPoint && tile.ownerPlayer) {
                grid.states(x, y) = OwnerGrid::START;
                queue.push_back({x, y});
            }
        }
    }

    // Breadth first: the first claim on a tile wins.
    for (size_t next = 0; next < queue.size(); ++next) {
        const HexCell from = queue[next];
        Player* owner = grid.spreads(from.x, from.y) ? grid.spreads(from.x, from.y) : grid.owners(from.x, from.y);
        for (const HexDirection side : kHexDirections) {
            HexCell to;
            bool isWrapped = false;
            if (!grid.Step(from, side, to, isWrapped) || grid.states(to.x, to.y) != OwnerGrid::OPEN)
                continue;
            grid.states(to.x, to.y) = OwnerGrid::REACHED;
            grid.owners(to.x, to.y) = owner;
            queue.push_back(to);
        }
    }

    Grid<uint8_t> edges(o_map.SizeX, o_map.SizeY);
    for (int x = 0; x < o_map.SizeX; ++x) {
        for (int y = 0; y < o_map.SizeY; ++y) {
            if (grid.states(x, y) == OwnerGrid::REACHED)
                o_map.TileAt(x, y).terrainOwner = grid.owners(x, y);
            const Player* owner = grid.owners(x, y);
            if (!owner)
                continue;
            TilePieces::Edges marked = 0;
            for (const HexDirection side : kHexDirections) {
                HexCell to;
                bool isWrapped = false;
                if (!grid.Step({x, y}, side, to, isWrapped) || isWrapped)
                    continue;
                const Player* other = grid.owners(to.x, to.y);
                if (other && other != owner)
                    marked |= TilePieces::kEdgeByDirection[static_cast<int>(side)];
            }
            edges(x, y) = static_cast<uint8_t>(marked);
        }
    }
    return edges;
}
