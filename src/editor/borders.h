#pragma once

#include "engine/containers.h"
#include "model/tile_pieces.h"

class Map;

// Spreads the owners of the victory points over the land, breadth first from every owned victory point; the first
// claim on a tile wins. The sea is nobody's, but a lake is. The victory points themselves, and what the spreading
// does not reach, keep the owners they had. Answers, for every tile, the hex edges (as TilePieces edges) that face a
// tile of another owner: each of them is drawn, however they fall around the hex, but never one across the seam of a
// wrapping map, where the two hexes are not drawn side by side.
Grid<uint8_t> RebuildBorders(Map& o_map);
