#pragma once

#include "engine/containers.h"
#include "model/tile_pieces.h"

class Map;
class Tile;

// The hex edges of a tile that face a tile of another terrain owner, as TilePieces edges. An edge across the seam of
// a wrapping map is never one: the two hexes are not drawn side by side. Each such edge is drawn, however the edges
// fall around the hex.
TilePieces::Edges BorderEdges(const Tile& p_tile);

// Spreads the owners of the victory points over the land, breadth first from every owned victory point; the first
// claim on a tile wins. The sea is nobody's, but a lake is. The victory points themselves, and what the spreading
// does not reach, keep the owners they had.
void SetUpTerrainOwners(Map& o_map);

// The terrain owners spread again, and the border edges of every tile.
Grid<uint8_t> RebuildBorders(Map& o_map);
