/*
 * Stores each point of a stroke as a 1 by 2 grid, x before y, and checks that points have that
 * shape.
 */
#include "model/line_data.h"

#include <algorithm>
#include <cmath>

void LineData::AddPoint(Vec2 p_point)
{
    Grid<float>& point = Points.emplace_back(1, 2);
    point(0, 0) = p_point.x;
    point(0, 1) = p_point.y;
}

bool LineData::IsWellFormed() const
{
    return std::ranges::all_of(Points, [](const Grid<float>& p_point) {
        // The sizes are tested first, so a grid of another shape is never indexed. A stroke
        // without points passes.
        return p_point.SizeX() == 1 && p_point.SizeY() == 2 && std::isfinite(p_point(0, 0)) &&
               std::isfinite(p_point(0, 1));
    });
}
