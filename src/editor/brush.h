#pragma once

#include <vector>

class Map;
class Tile;

// The tiles that a brush of this size covers around a tile: the tile alone at size 1, and every tile within size - 1
// steps from it beyond, across the seam of a wrapping map too. Found by arithmetic on the grid.
std::vector<Tile*> TilesUnderBrush(const Map& p_map, const Tile& p_centre, int p_brushSize);
