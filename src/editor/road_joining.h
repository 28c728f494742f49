#pragma once

#include "model/hex_grid.h"

#include <QString>
#include <optional>

// The six ways a stroke can go from one hex to the next, clockwise from north.
enum class DragDirection { N, NE, SE, S, SW, NW };

enum class WayKind { Road, Railroad, River };

// Goes by where the two hexes are drawn: hexes of one column share their x, and two hexes at the same height in
// different columns give none.
std::optional<DragDirection> DragDirectionBetween(HexCell p_from, HexCell p_to);

// The way a stroke picks: by the name of the palette piece. "Railroad1" is no road.
std::optional<WayKind> WayKindOf(const QString& p_pieceName);

// The piece that turns or continues a hex's piece towards the next hex of the stroke; none when they cannot join.
std::optional<QString> JoinedPiece(WayKind p_kind, const QString& p_piece, DragDirection p_direction);

// The road piece that bends the end of a stroke towards a town or harbour; none when it stays as it is.
std::optional<QString> CityJoint(const QString& p_lastPiece, DragDirection p_direction);
