/*
 * Paints villages, towns and cities from shared parts. Fields go down first, then lanes, houses
 * and the church, and bomb damage comes last so that it lies over everything. Town and city are
 * both a borough, which fills its middle with PaintQuarter and lines the lanes further out with
 * houses. A Region, a test on a point, tells the quarter and the bomb damage where they may go.
 * All parts draw from the one scatter, so their order also decides the random details.
 */
#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

bool IsClearOf(const std::vector<Line>& p_lanes, QPointF p_point, double p_distance)
{
    // True when there are no lanes at all.
    return std::ranges::all_of(p_lanes, [&](const Line& p_lane) { return Distance(p_point, p_lane) > p_distance; });
}

// One patch of strips in each corner, between the lanes.
void PaintFarmland(Canvas& p_canvas, double p_from)
{
    for (int side = 0; side < TilePieces::kEdgeCount; ++side) {
        // The x axis of this frame points out through the corner, give or take 4 degrees.
        const Frame frame(p_canvas, {}, DegreesOf(Corner(side)) + p_canvas.scatter.Between(-4, 4));
        const double outer = p_canvas.scatter.Between(98, 106);
        const double split = p_canvas.scatter.Between(-8, 8);
        // Both fields use the same outer and split, which leaves a strip 2 pixels wide between
        // them. The corners go around in order, as Field expects.
        Field(p_canvas, {{p_from, -p_from * 0.4}, {outer, -30}, {outer + 5, split - 1}, {p_from, split - 1}}, 0.8);
        Field(p_canvas, {{p_from + 4, split + 1}, {outer + 5, split + 1}, {outer - 3, 31}, {p_from + 4, p_from * 0.42}},
              0.8);
    }
}

void PaintLaneHouses(Canvas& p_canvas, const std::vector<Line>& p_lanes, double p_from, double p_to, double p_share)
{
    Line built;
    for (const Line& lane : p_lanes)
        for (qsizetype index = 0; index < lane.size(); index += 2)
            for (const int side : {-1, 1}) {
                const QPointF along = Tangent(lane, index);
                // At 12.5 from the middle of the lane, a house 10.5 deep keeps its front about 7
                // pixels away from it.
                const QPointF plot = lane[index] + RightOf(along) * 12.5 * side;
                // The limit of 11 is less than 12.5, so a plot passes its own lane but fails near
                // a bend or another lane. The random test comes last and is drawn only for plots
                // that fit.
                if (Length(plot) < p_from || Length(plot) > p_to || Distance(plot, built) < 19 ||
                    !IsClearOf(p_lanes, plot, 11) || !p_canvas.scatter.Chance(p_share))
                    continue;
                built << plot;
                House(p_canvas, plot, DegreesOf(along) + p_canvas.scatter.Between(-8, 8),
                      {p_canvas.scatter.Between(14, 18), 10.5});
            }
    // Trees come after all the houses because they have to keep clear of every one in built.
    for (const QPointF& spot : p_canvas.Spots(17, 12))
        if (Length(spot) > p_from && Length(spot) < p_to + 8 && Distance(spot, built) > 15 &&
            IsClearOf(p_lanes, spot, 10) && p_canvas.scatter.Chance(0.5))
            Tree(p_canvas, spot, p_canvas.scatter.Between(4.5, 7));
}

void PaintChurch(Canvas& p_canvas, QPointF p_at, double p_degrees, double p_size)
{
    const QColor lead = p_canvas.colour("slate");
    const QPointF east = Heading(p_degrees) * p_size;
    p_canvas.Fill(Blob(p_at, {p_size * 0.78, p_size * 0.66}, 0.12, 1), p_canvas.colour("road"));
    // The parts overlap, so the cross arm goes first, the long body over it and the short block on
    // top. Each is a Building with its own position, so in ruins they burn or survive separately.
    Building(p_canvas, p_at + east * 0.17, p_degrees + 90, {p_size * 0.7, p_size * 0.28}, lead);
    Building(p_canvas, p_at, p_degrees, {p_size, p_size * 0.34}, lead);
    Building(p_canvas, p_at - east * 0.42, p_degrees, {p_size * 0.36, p_size * 0.4}, lead.lighter(115));
}

void PaintBorough(Canvas& p_canvas, double p_radius, double p_churchSize, double p_degrees)
{
    const std::vector<Line> lanes = PaintLanes(p_canvas, TilePieces::kAllEdges);
    const uint32_t seed = p_canvas.scatter.Seed();
    const Region isBuiltUp = [&](QPointF p_point) {
        // The noise is read by direction only, which makes the outline bulge by up to 16 percent
        // either way.
        return Length(p_point) < p_radius * (1 + 0.16 * Noise(Direction(p_point), 0.5, seed)) && Depth(p_point) > 13;
    };
    PaintQuarter(p_canvas, p_degrees,
                 [&](QPointF p_point) { return isBuiltUp(p_point) && Length(p_point) > p_churchSize * 0.75; });
    PaintChurch(p_canvas, {}, p_degrees, p_churchSize);
    // For the town this is a belt from 86.8 to 100. For the city it would start at 141.8, beyond
    // its end, so no houses or trees are placed.
    PaintLaneHouses(p_canvas, lanes, p_radius * 1.1 + 12, 100, 0.6);
    PaintBombDamage(p_canvas, isBuiltUp);
}

} // namespace

void PaintQuarter(Canvas& p_canvas, double p_degrees, const Region& p_isBuiltUp)
{
    // Houses stand in blocks of three by two, on a grid that is bent to look grown rather than planned.
    constexpr QSizeF kPlot{15, 12.5};
    constexpr double kStreet = 7;
    constexpr int kReach = 9;
    const uint32_t seed = p_canvas.scatter.Seed();
    const auto place = [&](double p_x, double p_y) {
        const QPointF point = Heading(p_degrees) * p_x + Heading(p_degrees + 90) * p_y;
        // The two seeds bend each axis by up to 13 pixels. Neighbouring plots move almost
        // together, so the blocks hold their shape.
        return point + 13 * QPointF(Noise(point, 95, seed), Noise(point, 95, seed + 1));
    };

    std::vector<std::pair<QPointF, double>> plots;
    for (int row = -kReach; row <= kReach; ++row)
        for (int column = -kReach; column <= kReach; ++column) {
            // Two rows share a street. The added 2 * kReach keeps the dividend positive, since
            // integer division rounds towards zero and would otherwise put rows -1 to 1 together.
            const int street = (row + 2 * kReach) / 2 - kReach;
            // The street count steps every third column.
            const int step = (column + street + 3 * kReach) / 3 - kReach;
            // Adding street to the column staggers the cross streets by one house per block, and
            // street / 3.0 takes the resulting drift out again. Row 2, column 4 has street 1 and
            // step 1, so x = 60 + 0.67 * 7, about 64.7.
            const double x = column * kPlot.width() + (step - street / 3.0) * kStreet;
            const double y = row * kPlot.height() + street * kStreet;
            if (const QPointF plot = place(x, y); p_isBuiltUp(plot))
                plots.emplace_back(plot, DegreesOf(place(x + 1, y) - plot));
        }

    // Each paving slab is wider than its plot, so all of them go down before the first house;
    // otherwise a slab would cover the house next door.
    for (const auto& [plot, degrees] : plots) {
        const Frame frame(p_canvas, plot, degrees);
        p_canvas.Fill(Box({}, kPlot.width() + kStreet + 2, kPlot.height() + kStreet + 1), p_canvas.colour("paving"));
    }
    for (const auto& [plot, degrees] : plots)
        if (p_canvas.scatter.Chance(0.08))
            Tree(p_canvas, plot, 6.5);
        else
            House(p_canvas, plot, degrees, {p_canvas.scatter.Between(12.5, 15), p_canvas.scatter.Between(9, 12)});
}

void PaintBombDamage(Canvas& p_canvas, const Region& p_isTarget)
{
    if (!p_canvas.subject.ruined)
        return;
    for (const QPointF& spot : p_canvas.Spots(40, 22))
        if (p_isTarget(spot)) {
            // The radius is limited by the distance to the edge, so the soot does not spill over
            // it.
            p_canvas.Blot(spot, std::min(36.0, Depth(spot)), p_canvas.colour("soot", 0.22));
            if (p_canvas.scatter.Chance(0.7))
                Crater(p_canvas, spot, p_canvas.scatter.Between(4.5, 8));
        }
}

void PaintVillage(Canvas& p_canvas)
{
    PaintFarmland(p_canvas, 66);
    p_canvas.Blot({}, 70, p_canvas.colour("paving", 0.7));
    // Houses start 28 out, which leaves the middle free for the church.
    PaintLaneHouses(p_canvas, PaintLanes(p_canvas, TilePieces::kAllEdges), 28, 84, 0.45);
    PaintChurch(p_canvas, {}, -12, 25);
    PaintBombDamage(p_canvas, [](QPointF p_point) { return Length(p_point) < 75; });
}

void PaintTown(Canvas& p_canvas)
{
    // The fields begin at 80, just beyond the borough's widest bulge of 68 * 1.16, about 79.
    PaintFarmland(p_canvas, 80);
    PaintBorough(p_canvas, 68, 29, 16);
}

void PaintCity(Canvas& p_canvas)
{
    // No fields are needed, because the borough is cut off mainly by its distance from the hex
    // edge.
    PaintBorough(p_canvas, 118, 38, -20);
}

} // namespace Terrain
