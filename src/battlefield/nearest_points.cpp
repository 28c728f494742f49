/*
 * Sorts points into square cells and answers distance questions by looking only at cells near the
 * place asked about. File has to run before a question is put, since it sets the origin, the size
 * of the grid and the cell contents that the others read; without points the grid is empty and
 * Cell yields nothing. The points lie in one array, column by column, with a table of where each
 * cell begins.
 */
#include "battlefield/nearest_points.h"

#include "battlefield/tile_go.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// About seven hexes across.
constexpr float kCellWidth = 32;
// Far more than a position's rounding when it is filed, so that no cell is passed over too soon.
constexpr float kFilingSlack = 1;

} // namespace

// One count of the points in each cell, then each point in its cell's place.
void NearestPoints::File()
{
    if (_points.empty())
        return;
    Vec2 lowest = _points.front().hex->position;
    Vec2 highest = lowest;
    for (const Point& point : _points) {
        lowest = {std::min(lowest.x, point.hex->position.x), std::min(lowest.y, point.hex->position.y)};
        highest = {std::max(highest.x, point.hex->position.x), std::max(highest.y, point.hex->position.y)};
    }
    _origin = lowest;
    _columns = ColumnOf(highest.x) + 1;
    _rows = RowOf(highest.y) + 1;
    const auto cellOf = [this](const Point& p_point) {
        return size_t(ColumnOf(p_point.hex->position.x)) * size_t(_rows) + size_t(RowOf(p_point.hex->position.y));
    };
    // One entry more than there are cells. Counting each point one place to the right turns the
    // running sum into starting places: cells of 2, 0 and 3 points give 0, 2, 2, 5.
    _cellStarts.assign(size_t(_columns) * size_t(_rows) + 1, 0);
    for (const Point& point : _points)
        ++_cellStarts[cellOf(point) + 1];
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    std::vector<int> next(_cellStarts.begin(), _cellStarts.end() - 1);
    _filed.resize(_points.size());
    for (const Point& point : _points)
        _filed[size_t(next[cellOf(point)]++)] = point;
}

int NearestPoints::ColumnOf(float p_x) const
{
    // Rounds down rather than towards zero, so that a place 10 to the left of the origin falls in
    // column -1 and not in column 0.
    return int(std::floor((p_x - _origin.x) / kCellWidth));
}

int NearestPoints::RowOf(float p_y) const
{
    return int(std::floor((p_y - _origin.y) / kCellWidth));
}

std::span<const NearestPoints::Point> NearestPoints::Cell(int p_column, int p_row) const
{
    if (p_column < 0 || p_row < 0 || p_column >= _columns || p_row >= _rows)
        return {};
    const size_t cell = size_t(p_column) * size_t(_rows) + size_t(p_row);
    return std::span(_filed).subspan(size_t(_cellStarts[cell]), size_t(_cellStarts[cell + 1] - _cellStarts[cell]));
}

float NearestPoints::Beyond(int p_ring)
{
    return float(p_ring) * kCellWidth - kFilingSlack;
}

// Ring by ring outwards, until the nearest found lies within what the rings passed cover.
float NearestPoints::Nearest(Vec2 p_from) const
{
    float nearest = std::numeric_limits<float>::max();
    const auto measure = [&](const Point& p_point) {
        nearest = std::min(nearest, Distance(p_from, p_point.hex->position));
    };
    for (int ring = 0; VisitRing(p_from, ring, measure); ++ring) {
        // Beyond(0) is -1, so the centre cell alone cannot settle it. A point found at 40 in ring
        // 1 is not near enough against 31, but after ring 2 it is against 63.
        if (nearest <= Beyond(ring))
            break;
    }
    return nearest;
}

const TileGO* NearestPoints::FirstNearerThan(Vec2 p_from, float p_radius) const
{
    const int column = ColumnOf(p_from.x);
    const int row = RowOf(p_from.y);
    const Point* first = nullptr;
    // A radius of at most one cell's width can't reach past the adjoining cells.
    for (int across = column - 1; across <= column + 1; ++across) {
        for (int down = row - 1; down <= row + 1; ++down) {
            for (const Point& point : Cell(across, down)) {
                if ((!first || point.order < first->order) && Distance(p_from, point.hex->position) < p_radius)
                    first = &point;
            }
        }
    }
    return first ? first->hex : nullptr;
}
