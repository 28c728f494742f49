#pragma once

// Pictures are drawn in pixels from the hex's centre, y downwards. Sides count clockwise from north.

#include <QPolygonF>

#include <functional>

namespace Terrain {

inline constexpr int kWidth = 256;
inline constexpr int kHeight = 222;
inline constexpr double kRadius = kWidth / 2.0;

using Line = QPolygonF;

// 0 at p_from, 1 at p_to, and level at both.
double Ease(double p_from, double p_to, double p_value);

double Length(QPointF p_vector);
QPointF Direction(QPointF p_vector);
QPointF Heading(double p_degrees);
double DegreesOf(QPointF p_vector);
QPointF RightOf(QPointF p_vector);

// The corner at which a side begins.
QPointF Corner(int p_side);
QPointF Midpoint(int p_side);
QPointF Inward(int p_side);
// How far inside the hex a point lies; negative outside.
double Depth(QPointF p_point);
double Distance(QPointF p_point, const Line& p_line);

Line Curve(QPointF p_from, QPointF p_fromHandle, QPointF p_toHandle, QPointF p_to);
// Rounds the corners off and spaces the points evenly. A line that ends where it began stays closed.
Line Rounded(Line p_line);
Line Resampled(const Line& p_line, double p_step);
QPointF Tangent(const Line& p_line, qsizetype p_index);

// Moves each point to the right by an amount that depends on how far along it is, from 0 to 1.
Line Shifted(const Line& p_line, const std::function<double(double)>& p_amount);
// A parallel to the right, without the loops that a tight bend would give it.
Line Parallel(const Line& p_line, double p_distance);
// Lets a line wander, leaving its ends and their directions as they are.
Line Wandering(const Line& p_line, double p_reach, double p_size, uint32_t p_seed, int p_octaves = 1);
// Carries both ends straight on.
Line Extended(Line p_line, double p_distance);
QPolygonF Ribbon(const Line& p_line, const std::function<double(double)>& p_width);
QPolygonF Ribbon(const Line& p_line, double p_width);
QPolygonF Blob(QPointF p_centre, QSizeF p_radii, double p_roughness, uint32_t p_seed);

} // namespace Terrain
