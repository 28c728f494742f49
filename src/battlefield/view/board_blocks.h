#pragma once

#include "battlefield/camera/lens.h"
#include "battlefield/view/board_style.h"

// Columns and rows, both ends included.
struct HexRect {
    int left = 0;
    int bottom = 0;
    int right = -1;
    int top = -1;
};

// What the camera sees of the board, with a margin for what reaches beyond its hex.
HexRect HexesInView(const Lens& p_view, Vec2 p_margin = {kHexWidth, kRowPitch});

// What changes seldom is kept in blocks of this many columns and rows. A block is made in a fraction of a millisecond,
// and a screen holds a few dozen.
inline constexpr int kBlockSide = 16;
HexRect BlocksOf(const HexRect& p_hexes);
int BlocksAcross(int p_hexes);
