#pragma once

#include "engine/vec2.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

class TileGO;

// Hexes filed by where they lie, so that the nearest to a place is found among its neighbourhood rather than by
// measuring to every one: a unit's question then costs what lies around it, however large the map. The answers are
// the distances that measuring to every hex in their order would give, to the last bit.
class NearestPoints {
public:
    struct Point {
        TileGO* hex;
        // Among the hexes that passed the test.
        int order;
    };

    NearestPoints() = default;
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

    // The points filed in the cells of the ring that lies p_ring cells around the place's cell, a cell at a time;
    // false when the ring and all beyond it lie wholly off the filed area.
    bool VisitRing(Vec2 p_from, int p_ring, const auto& p_visit) const
    {
        const int column = ColumnOf(p_from.x);
        const int row = RowOf(p_from.y);
        if (_points.empty() || p_ring > std::max({column, _columns - 1 - column, row, _rows - 1 - row}))
            return false;
        if (p_ring == 0) {
            VisitCell(column, row, p_visit);
            return true;
        }
        for (int across = column - p_ring; across <= column + p_ring; ++across) {
            VisitCell(across, row - p_ring, p_visit);
            VisitCell(across, row + p_ring, p_visit);
        }
        for (int down = row - p_ring + 1; down <= row + p_ring - 1; ++down) {
            VisitCell(column - p_ring, down, p_visit);
            VisitCell(column + p_ring, down, p_visit);
        }
        return true;
    }
    // Whatever lies beyond the ring is farther than this from any place in the centre cell.
    static float Beyond(int p_ring);

private:
    void File();
    int ColumnOf(float p_x) const;
    int RowOf(float p_y) const;
    std::span<const Point> Cell(int p_column, int p_row) const;
    void VisitCell(int p_column, int p_row, const auto& p_visit) const
    {
        for (const Point& point : Cell(p_column, p_row))
            p_visit(point);
    }

    std::vector<Point> _points;
    Vec2 _origin;
    int _columns = 0;
    int _rows = 0;
    // The points cell by cell, each cell's in their order, and where each cell's begin.
    std::vector<Point> _filed;
    std::vector<int> _cellStarts;
};
