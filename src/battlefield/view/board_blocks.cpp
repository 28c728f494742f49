/*
 * Turns a camera view into a range of hexes clamped to the board, and hexes into blocks.
 */
#include "battlefield/view/board_blocks.h"

#include "battlefield/map_go.h"

HexRect HexesInView(const Lens& p_view, Vec2 p_margin)
{
    const Grid<TileGO>& board = MapGO::instance->hexes;
    const Vec2 half = p_view.HalfExtent() + p_margin;
    const Vec2 low = p_view.position - half;
    const Vec2 high = p_view.position + half;
    return {std::max(0, int(low.x / kColumnPitch)), std::max(0, int(low.y / kRowPitch)),
            std::min(board.SizeX() - 1, int(high.x / kColumnPitch)),
            std::min(board.SizeY() - 1, int(high.y / kRowPitch))};
}

HexRect BlocksOf(const HexRect& p_hexes)
{
    // Without this an empty range would name block 0, because -1 / 16 is 0.
    if (p_hexes.right < p_hexes.left || p_hexes.top < p_hexes.bottom)
        return {};
    return {p_hexes.left / kBlockSide, p_hexes.bottom / kBlockSide, p_hexes.right / kBlockSide,
            p_hexes.top / kBlockSide};
}

int BlocksAcross(int p_hexes)
{
    // Rounds up, so 33 hexes take 3 blocks.
    return (p_hexes + kBlockSide - 1) / kBlockSide;
}
