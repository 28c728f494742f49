#pragma once

#include "engine/vec2.h"

#include <functional>
#include <vector>

class TileGO;

// Hexes filed by where they lie, so that the nearest to a place is found among its neighbourhood rather than by
// measuring to every one: a unit's question then costs what lies around it, however large the map. The answers are
// the distances that measuring to every hex in their order would give, to the last bit.
class NearestPoints {
public:
    // The hexes that pass the test, in their order.
    NearestPoints(const auto& p_hexes, const std::function<bool(const TileGO&)>& p_isCounted)
    {
        for (TileGO* hex : p_hexes) {
            if (p_isCounted(*hex))
                _points.push_back({hex, int(_points.size())});
        }
        File();
    }

    bool IsEmpty() const { return _points.empty(); }
    // The distance to the nearest, or the largest float when there is none.
    float Nearest(Vec2 p_from) const;
    // Of those nearer than the radius, at most a cell's width, the first in order; null if none is.
    const TileGO* FirstNearerThan(Vec2 p_from, float p_radius) const;

private:
    struct Point {
        TileGO* hex;
        int order;
    };

    void File();
    int ColumnOf(float p_x) const;
    int RowOf(float p_y) const;
    const std::vector<Point>& Cell(int p_column, int p_row) const;

    std::vector<Point> _points;
    Vec2 _origin;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::vector<Point>> _cells;
};
