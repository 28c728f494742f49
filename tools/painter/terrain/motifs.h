#pragma once

// The small things that many pictures share, all seen from above.

#include "canvas.h"

namespace Terrain {

// A broadleaf in summer, a fir in winter, a palm in the desert.
void Tree(Canvas& p_canvas, QPointF p_at, double p_radius);
void Broadleaf(Canvas& p_canvas, QPointF p_at, double p_radius, const QColor& p_leaf);
void Palm(Canvas& p_canvas, QPointF p_at, double p_radius, const QColor& p_leaf);
void Tuft(Canvas& p_canvas, QPointF p_at, double p_height, const QColor& p_colour);
void Field(Canvas& p_canvas, const QPolygonF& p_corners, double p_opacity);

// In a ruined picture most buildings are drawn burnt out.
void Building(Canvas& p_canvas, QPointF p_at, double p_degrees, QSizeF p_size, const QColor& p_roof);
void House(Canvas& p_canvas, QPointF p_at, double p_degrees, QSizeF p_size);
void Ship(Canvas& p_canvas, QPointF p_at, double p_degrees, double p_length);
void Crater(Canvas& p_canvas, QPointF p_at, double p_radius);
bool IsBurnt(const Canvas& p_canvas, QPointF p_at);

} // namespace Terrain
