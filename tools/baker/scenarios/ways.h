#pragma once

#include "model/tile_pieces.h"

// The piece with exactly these roads, rails and rivers, or null.
const TilePieces::Piece* InlandPiece(const TilePieces::Joins& p_joins);
