#include "draft.h"
#include "steps.h"

namespace {

using namespace TilePieces;

// A river whose last point falls this many rows short of other water is led on to it.
constexpr double kMouthReach = 3;
// Within this many hexes of its end, a tributary flows into the first river that it touches.
constexpr size_t kConfluenceLength = 5;

bool CanTakeTributary(const Hex& p_hex)
{
    return p_hex.joins.river && std::popcount(p_hex.joins.river) < Detail::kMostRiverEdges;
}

// From the source to the first hex of the sea or of an older river.
std::vector<HexCell> TraceCourse(const Draft& p_draft, std::vector<QPointF> p_points)
{
    const auto isOutlet = [&](HexCell p_cell) {
        return p_draft.At(p_cell).isWater || CanTakeTributary(p_draft.At(p_cell));
    };
    if (p_draft.Contains(CellAt(p_points.back())))
        if (const auto mouth = p_draft.Nearest(p_points.back(), kMouthReach, isOutlet))
            p_points.push_back(CentreOf(*mouth));

    const std::vector<HexCell> line = CellsAlong(p_points);
    std::vector<HexCell> course;
    for (const HexCell cell : line) {
        course.push_back(cell);
        if (!p_draft.Contains(cell))
            continue;
        const Hex& hex = p_draft.At(cell);
        if (hex.joins.river || (hex.isWater && !hex.isLake))
            break;
        for (int side = 0; side < kEdgeCount && course.size() + kConfluenceLength > line.size(); ++side) {
            const HexCell beside = Across(cell, side);
            if (p_draft.Contains(beside) && CanTakeTributary(p_draft.At(beside))) {
                course.push_back(beside);
                return course;
            }
        }
    }
    return course;
}

void Flow(Draft& o_draft, HexCell p_from, HexCell p_to)
{
    if (o_draft.Contains(p_from) && !o_draft.At(p_from).isWater)
        o_draft.At(p_from).joins.river |= EdgeAt(SideTowards(p_from, p_to));
}

} // namespace

void LayRivers(Draft& o_draft)
{
    for (const Statement& river : o_draft.atlas.ways.All("river")) {
        const int coarsestScale = river.Int(river.Head().section(u' ', -1));
        if (o_draft.projection.kmPerRow > coarsestScale)
            continue;
        const std::vector<QPointF> points = o_draft.LocateAll(river, river.Body());
        if (std::ranges::none_of(points, [&](QPointF p_point) { return o_draft.Contains(CellAt(p_point)); }))
            continue;

        const std::vector<HexCell> course = TraceCourse(o_draft, points);
        for (size_t index = 1; index < course.size(); ++index) {
            Flow(o_draft, course[index - 1], course[index]);
            Flow(o_draft, course[index], course[index - 1]);
        }
    }
}
