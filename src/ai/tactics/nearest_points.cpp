/*
 * Sorts points into square cells so that a search for the nearest one has to measure only those
 * close by. File runs once over the collected points and fixes the origin and the size of the
 * grid, on which all later lookups depend. Nearest widens its search ring by ring, while
 * FirstNearerThan needs only the cells directly around the place.
 */
#include "ai/tactics/nearest_points.h"

#include "battlefield/tile_go.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// About seven hexes across.
constexpr float kCellWidth = 32;
// Far more than a position's rounding when it is filed, so that no cell is passed over too soon.
constexpr float kFilingSlack = 1;

} // namespace

void NearestPoints::File()
{
    // Without points the grid keeps zero columns and rows, and every lookup falls outside it.
    if (_points.empty())
        return;
    Vec2 lowest = _points.front().hex->position;
    Vec2 highest = lowest;
    for (const Point& point : _points) {
        lowest = {std::min(lowest.x, point.hex->position.x), std::min(lowest.y, point.hex->position.y)};
        highest = {std::max(highest.x, point.hex->position.x), std::max(highest.y, point.hex->position.y)};
    }
    // The origin must be set before ColumnOf and RowOf are used, since both measure from it.
    _origin = lowest;
    // With x running from 10 to 80 the last column is floor(70 / 32) = 2, which makes three
    // columns.
    _columns = ColumnOf(highest.x) + 1;
    _rows = RowOf(highest.y) + 1;
    _cells.resize(size_t(_columns) * size_t(_rows));
    for (const Point& point : _points)
        _cells[size_t(ColumnOf(point.hex->position.x)) * size_t(_rows) + size_t(RowOf(point.hex->position.y))]
            .push_back(point);
}

int NearestPoints::ColumnOf(float p_x) const
{
    // Rounds down rather than towards zero, so a place 5 to the left of the origin falls in column
    // -1 and not in column 0.
    return int(std::floor((p_x - _origin.x) / kCellWidth));
}

int NearestPoints::RowOf(float p_y) const
{
    return int(std::floor((p_y - _origin.y) / kCellWidth));
}

// Takes indices off the grid as well, so the searches can run past its edges without checks of
// their own.
const std::vector<NearestPoints::Point>& NearestPoints::Cell(int p_column, int p_row) const
{
    static const std::vector<Point> kOutside;
    if (p_column < 0 || p_row < 0 || p_column >= _columns || p_row >= _rows)
        return kOutside;
    return _cells[size_t(p_column) * size_t(_rows) + size_t(p_row)];
}

// Ring by ring outwards. Whatever lies beyond ring k is more than k cells' widths away, less the slack.
float NearestPoints::Nearest(Vec2 p_from) const
{
    float nearest = std::numeric_limits<float>::max();
    if (_points.empty())
        return nearest;
    const int column = ColumnOf(p_from.x);
    const int row = RowOf(p_from.y);
    // The ring that reaches the farthest edge of the grid. From column 1 of five that is 3, and
    // from column -2 it is 6.
    const int lastRing = std::max({column, _columns - 1 - column, row, _rows - 1 - row});
    const auto measure = [&](int p_column, int p_row) {
        for (const Point& point : Cell(p_column, p_row))
            nearest = std::min(nearest, Distance(p_from, point.hex->position));
    };

    for (int ring = 0; ring <= lastRing; ++ring) {
        if (ring == 0) {
            measure(column, row);
        } else {
            // The top and bottom rows include the corners, so the sides below leave them out.
            for (int across = column - ring; across <= column + ring; ++across) {
                measure(across, row - ring);
                measure(across, row + ring);
            }
            for (int down = row - ring + 1; down <= row + ring - 1; ++down) {
                measure(column - ring, down);
                measure(column + ring, down);
            }
        }
        // After ring 2 a point at most 63 away cannot be beaten by one farther out. After ring 0
        // the limit is negative, so the neighbouring cells are always searched too.
        if (nearest <= float(ring) * kCellWidth - kFilingSlack)
            break;
    }
    return nearest;
}

const TileGO* NearestPoints::FirstNearerThan(Vec2 p_from, float p_radius) const
{
    const int column = ColumnOf(p_from.x);
    const int row = RowOf(p_from.y);
    const Point* first = nullptr;
    // Three by three cells are enough because the radius is at most one cell's width.
    for (int across = column - 1; across <= column + 1; ++across) {
        for (int down = row - 1; down <= row + 1; ++down) {
            for (const Point& point : Cell(across, down)) {
                // Cells are not visited in the order of the points, so the lowest order is sought.
                // Testing it first saves measuring points that could not win.
                if ((!first || point.order < first->order) && Distance(p_from, point.hex->position) < p_radius)
                    first = &point;
            }
        }
    }
    return first ? first->hex : nullptr;
}
