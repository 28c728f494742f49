/*
 * Converts between latitude and longitude, points on a flat sheet measured in rows, and hex cells.
 * The projection is Lambert's azimuthal equal-area on a spherical Earth, centred on the point that
 * the grid's header gives. CentreOf defines where the cells lie, and CellAt and CellsAlong build
 * on it to go from points back to cells.
 */
#include "projection.h"

#include "model/tile_pieces.h"

#include <QtMath>

namespace {

constexpr double kEarthRadius = 6371;
constexpr double kColumnWidth = 0.864;
// Even columns sit a quarter row up and odd ones a quarter down, half a row apart.
constexpr double kStagger = 0.25;
constexpr double kTracingStep = 0.2;

void Extend(std::vector<HexCell>& o_line, HexCell p_cell)
{
    if (!o_line.empty() && o_line.back() == p_cell)
        return;
    // Drops cells that the line can do without: if the last but one already touches the new cell,
    // the last is a needless corner. Stepping back from B to A leaves just A.
    while (o_line.size() >= 2 && (o_line.end()[-2] == p_cell || SideTowards(o_line.end()[-2], p_cell) >= 0))
        o_line.pop_back();
    if (o_line.empty() || o_line.back() != p_cell)
        o_line.push_back(p_cell);
}

} // namespace

QPointF Projection::PointAt(double p_latitude, double p_longitude) const
{
    const double centre = qDegreesToRadians(latitude);
    const double north = qDegreesToRadians(p_latitude);
    const double turn = qDegreesToRadians(p_longitude - longitude);
    // The cosine of the angle from the centre: 1 there, which makes the square root below 1 as
    // well.
    const double nearness = std::sin(centre) * std::sin(north) + std::cos(centre) * std::cos(north) * std::cos(turn);
    const double scale = kEarthRadius / kmPerRow * std::sqrt(2 / (1 + nearness));
    return {column * kColumnWidth + scale * std::cos(north) * std::sin(turn),
            row + scale * (std::cos(centre) * std::sin(north) - std::sin(centre) * std::cos(north) * std::cos(turn))};
}

double Projection::LatitudeAt(QPointF p_point) const
{
    const QPointF offset = (p_point - QPointF(column * kColumnWidth, row)) * kmPerRow;
    const double reach = Distance({}, offset);
    // At the centre the division by reach below would be 0 / 0.
    if (reach == 0)
        return latitude;
    // Distance on the sheet equals the straight chord through the globe, from which the arc
    // follows.
    const double arc = 2 * std::asin(reach / (2 * kEarthRadius));
    const double centre = qDegreesToRadians(latitude);
    return qRadiansToDegrees(
        std::asin(std::cos(arc) * std::sin(centre) + offset.y() * std::sin(arc) * std::cos(centre) / reach));
}

QPointF CentreOf(HexCell p_cell)
{
    // Cell (1, 3) lies at (0.864, 2.75) and (2, 3) at (1.728, 3.25). Negative odd columns also
    // take the lower place, as their remainder is not 0.
    return {p_cell.x * kColumnWidth, p_cell.y + (p_cell.x % 2 == 0 ? kStagger : -kStagger)};
}

// The point lies between two column centres, so the best row of each is compared and a tie goes
// west. The cell may be off the map.
HexCell CellAt(QPointF p_point)
{
    const auto nearestIn = [&](int p_column) {
        return HexCell{p_column, qRound(p_point.y() - CentreOf({p_column, 0}).y())};
    };
    const HexCell west = nearestIn(qFloor(p_point.x() / kColumnWidth));
    const HexCell east = nearestIn(west.x + 1);
    return Distance(p_point, CentreOf(west)) <= Distance(p_point, CentreOf(east)) ? west : east;
}

double Distance(QPointF p_from, QPointF p_to)
{
    return std::hypot(p_from.x() - p_to.x(), p_from.y() - p_to.y());
}

HexCell Across(HexCell p_cell, int p_side)
{
    using enum HexDirection;
    // Side 0 is north, the order that the preview's corners follow too.
    constexpr HexDirection kClockwise[] = {North, NorthEast, SouthEast, South, SouthWest, NorthWest};
    return HexStep(p_cell, kClockwise[p_side]);
}

int SideTowards(HexCell p_from, HexCell p_to)
{
    for (int side = 0; side < TilePieces::kEdgeCount; ++side)
        if (Across(p_from, side) == p_to)
            return side;
    return -1;
}

std::vector<HexCell> CellsAlong(const std::vector<QPointF>& p_points)
{
    // Needs at least one point, which LocateAll ensures.
    std::vector<HexCell> line{CellAt(p_points.front())};
    for (size_t leg = 1; leg < p_points.size(); ++leg) {
        const QPointF from = p_points[leg - 1];
        // A leg of 0.9 rows takes 5 steps. Two equal points give none, so the division by steps is
        // never by zero.
        const int steps = qCeil(Distance(from, p_points[leg]) / kTracingStep);
        for (int step = 1; step <= steps; ++step)
            Extend(line, CellAt(from + (p_points[leg] - from) * step / steps));
    }
    return line;
}
