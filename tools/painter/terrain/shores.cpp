// The shore runs inside the sea hex. It crosses every edge between two sea hexes at a right angle and at the same
// distance from the land's corner, which is all that neighbouring pictures need to agree on.

#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

using TilePieces::EdgeAt;
using TilePieces::kEdgeCount;

// Fixed rather than random, because the picture across a sea edge must put its shore at the same
// point.
constexpr double kShoreFromCorner = 17;
constexpr double kSandWidth = 5.5;

// Neighbouring land edges, clockwise.
struct Stretch {
    // Counting may start at any edge, so End() can pass kEdgeCount and first - 1 can be -1.
    // Corner, EdgeAt and Inward are called with such numbers and have to wrap them.
    int first;
    int count;

    int End() const { return first + count; }
    bool IsClosed() const { return count == kEdgeCount; }
};

// The water lies to the right of the line.
struct Shore {
    Stretch land;
    // The broad run of the shore, which shallows, quay and piers follow.
    Line course;
    // The visible water's edge: the course with a finer wobble added.
    Line line;
};

std::vector<Stretch> LandStretches(TilePieces::Edges p_sea)
{
    // Without any sea edge the counting loop below would not end.
    if (!p_sea)
        return {{0, kEdgeCount}};
    std::vector<Stretch> stretches;
    for (int side = 0; side < kEdgeCount; ++side) {
        int count = 0;
        while (!(p_sea & EdgeAt(side + count)))
            ++count;
        // Only the first edge after sea starts a stretch. With sea on edges 2 and 3 the result is
        // a single stretch with first 4 and count 4, across the wrap. With sea on every edge the
        // list is empty.
        if (count > 0 && p_sea & EdgeAt(side - 1))
            stretches.push_back({side, count});
    }
    return stretches;
}

Shore ShoreThrough(Canvas& p_canvas, Stretch p_land, const Line& p_bends, double p_roughness)
{
    constexpr double kStraightRun = 26;
    Line course = p_bends;
    // Repeating the first bend closes the ring, so at least one bend is needed.
    if (p_land.IsClosed())
        course << p_bends.first();
    else {
        // The shore starts on the sea edge before the land and ends on the one after it, each time
        // measured from the corner that touches land.
        const QPointF from =
            Corner(p_land.first) + Direction(Corner(p_land.first - 1) - Corner(p_land.first)) * kShoreFromCorner;
        const QPointF to =
            Corner(p_land.End()) + Direction(Corner(p_land.End() + 1) - Corner(p_land.End())) * kShoreFromCorner;
        // The straight runs make the line cross both edges at a right angle before it may bend.
        course = Line{from, from + Inward(p_land.first - 1) * kStraightRun}
                 << p_bends << to + Inward(p_land.End()) * kStraightRun << to;
    }
    course = Wandering(Rounded(course), p_roughness, 42, p_canvas.scatter.Seed());
    return {p_land, course, Wandering(course, p_roughness * 0.5, 13, p_canvas.scatter.Seed(), 2)};
}

Shore CoastShore(Canvas& p_canvas, Stretch p_land)
{
    // By the number of land edges: how far out towards the corners the water reaches.
    constexpr double kReach[] = {0, 0, 0.5, 0.66, 0.74, 0.78, 0.8};
    Line bends;
    // One bend for each corner between two land edges, or all six when the land is closed. A
    // single land edge has none and gets one bend in front of its middle instead.
    for (int side = p_land.first + !p_land.IsClosed(); side < p_land.End(); ++side)
        bends << Corner(side) * (kReach[p_land.count] + p_canvas.scatter.Between(-0.05, 0.05));
    if (bends.isEmpty())
        bends << Midpoint(p_land.first) * p_canvas.scatter.Between(0.55, 0.8) + p_canvas.scatter.Within(9);
    return ShoreThrough(p_canvas, p_land, bends, p_land.count == 1 ? 11 : 15);
}

// A hex with no sea edge has its water to the south.
QPointF Seaward(Stretch p_land)
{
    // Edge 0 faces north and each further edge 60 degrees on, so the bracket is the mean direction
    // of the land. First 0 and count 1 give 30 - 120 = -90, which is north, and the water lies
    // south.
    return p_land.IsClosed() ? QPointF(0, 1) : -Heading(30 * (p_land.first + p_land.End()) - 120);
}

// The shore of a hex that is mostly land: a bay where the sea front is narrow, a headland where it is wide.
Shore Waterfront(Canvas& p_canvas, double p_roughness)
{
    // The hex needs at least one land edge, since front() has no meaning on an empty list.
    const Stretch land = LandStretches(p_canvas.subject.joins.sea).front();
    // The ring begins and ends in the south, so the middle of the course falls on the north shore,
    // where PaintPort builds its quay.
    if (land.IsClosed())
        return ShoreThrough(p_canvas, land, {{0, 94}, {-52, 92}, {-66, 8}, {66, 8}, {52, 92}, {12, 94}}, p_roughness);

    // By the number of land edges.
    constexpr double kFromCentre[] = {0, 0, 42, 28, 16, 8};
    const QPointF middle = Seaward(land) * kFromCentre[land.count];
    const QPointF along = RightOf(Seaward(land)) * 50;
    return ShoreThrough(p_canvas, land, {middle + along, middle - along}, p_roughness);
}

// All that lies on the landward side of a line that follows the shore.
QPolygonF Landward(Stretch p_land, const Line& p_line)
{
    // Open ends are carried past the hex before the outline turns back around the land.
    QPolygonF land = p_land.IsClosed() ? p_line : Extended(p_line, 60);
    // Corners are taken backwards and at twice their distance, so the outline closes outside the
    // picture. Around a closed shore they run against the ring, so by the winding rule the water
    // inside counts as zero and stays out.
    for (int side = p_land.End(); side >= p_land.first; --side)
        land << Corner(side) * 2;
    return land;
}

void PaintShallows(Canvas& p_canvas, const Shore& p_shore)
{
    // Widest first: the translucent bands overlap, so the tint gets stronger towards the shore.
    // The strokes do too, from an opacity of about 0.10 at 34 to 0.19 at 12.
    for (const double distance : {34, 22, 12}) {
        const Line line = Parallel(p_shore.course, distance);
        p_canvas.Fill(Landward(p_shore.land, line), p_canvas.colour("shallows", 0.32));
        if (!p_canvas.subject.frozen)
            p_canvas.Stroke(Extended(line, p_shore.land.IsClosed() ? 0.01 : 4),
                            p_canvas.colour("shoreline", 0.24 - distance / 240), 1.2);
    }
}

void PaintLand(Canvas& p_canvas, const Shore& p_shore, const Line& p_grassLine)
{
    p_canvas.Fill(Landward(p_shore.land, p_shore.line), p_canvas.colour("sand"));
    // The ground covers all the sand but the strip between p_grassLine and the water.
    p_canvas.Fill(Landward(p_shore.land, p_grassLine), p_canvas.Ground());
    p_canvas.Stroke(Extended(p_shore.line, p_shore.land.IsClosed() ? 0.01 : 4), p_canvas.colour("shoreline"), 2);
}

void PaintLand(Canvas& p_canvas, const Shore& p_shore)
{
    PaintLand(p_canvas, p_shore, Parallel(p_shore.line, -kSandWidth));
}

void Stipple(Canvas& p_canvas, const Region& p_isSand)
{
    for (const QPointF& grain : p_canvas.Spots(9, 4))
        if (p_isSand(grain))
            p_canvas.Fill(Box(grain, 1.5, 1.5), p_canvas.colour("earth", 0.5));
}

void PaintPier(Canvas& p_canvas, QPointF p_foot, double p_degrees, double p_length, bool p_hasShip)
{
    {
        // This frame has its own block so that it ends before the ship, which is placed in the
        // coordinates of the hex.
        const Frame frame(p_canvas, p_foot, p_degrees);
        const double length = p_canvas.subject.ruined ? p_length / 2 : p_length;
        // The deck runs from 6 behind the foot, where it overlaps the quay, to its full length.
        const QPolygonF deck = Box({length / 2 - 3, 0}, length + 6, 8);
        p_canvas.Fill(deck.translated(frame.shadow * 2.5), p_canvas.colour("shadow", 0.3));
        p_canvas.Fill(deck, p_canvas.colour("paving"));
        p_canvas.Outline(deck, p_canvas.colour("ink", 0.8), 1.2);
    }
    const QPointF out = Heading(p_degrees);
    if (p_hasShip)
        Ship(p_canvas, p_foot + out * (p_length / 2 + 8) + RightOf(out) * 11, p_degrees + 14 * p_canvas.subject.ruined,
             p_length - 4);
}

void PaintPort(Canvas& p_canvas, double p_townRadius, std::initializer_list<int> p_piers, double p_pierLength)
{
    PaintSea(p_canvas);
    const Shore shore = Waterfront(p_canvas, 3);
    PaintShallows(p_canvas, shore);
    PaintLand(p_canvas, shore);

    const QPointF seaward = Seaward(shore.land);
    const qsizetype middle = shore.course.size() / 2;
    // The town's centre is 22 pixels inland from the middle of the shore.
    const QPointF heart = shore.course[middle] - seaward * 22;
    const QPolygonF land = Landward(shore.land, shore.line);
    const Region isTown = [&](QPointF p_point) {
        return Length(p_point - heart) < p_townRadius && Depth(p_point) > 12 && Distance(p_point, shore.line) > 15 &&
               land.containsPoint(p_point, Qt::WindingFill);
    };

    TilePieces::Edges inland = 0;
    // Takes the land edges behind or beside the town. With water to the south these are the three
    // northern ones, whose inward direction has a positive share of south.
    for (int side = 0; side < kEdgeCount; ++side)
        if (QPointF::dotProduct(Inward(side), seaward) > -0.1 && !(p_canvas.subject.joins.sea & EdgeAt(side)))
            inland |= EdgeAt(side);
    PaintLanes(p_canvas, inland, heart);

    // The quay covers 11 course points on either side of the middle, so pier offsets have to stay
    // within that.
    const Line quay = Parallel(shore.course.mid(middle - 11, 23), -4);
    p_canvas.Fill(Ribbon(quay, 15), p_canvas.colour("ink", 0.8));
    // The paving is 3 narrower than the ink below it, which leaves a dark border along the quay.
    p_canvas.Fill(Ribbon(Extended(quay, 1), 12).translated(-seaward * 0.5), p_canvas.colour("paving"));
    // The first pier in the list stays without a ship.
    for (const int pier : p_piers)
        PaintPier(p_canvas, shore.course[middle + pier], DegreesOf(seaward), p_pierLength, pier != *p_piers.begin());
    // The extra 90 degrees lay the rows of houses along the shore.
    PaintQuarter(p_canvas, DegreesOf(seaward) + 90, isTown);
    PaintBombDamage(p_canvas, isTown);
}

void PaintSlick(Canvas& p_canvas)
{
    if (p_canvas.subject.ruined)
        for (const QPointF& spot : p_canvas.Spots(52, 36))
            p_canvas.Fill(Blob(spot, {28, 14}, 0.6, p_canvas.scatter.Seed()), p_canvas.colour("soot", 0.2));
}

} // namespace

void PaintSea(Canvas& p_canvas)
{
    p_canvas.Cover(p_canvas.subject.frozen ? p_canvas.colour.ice : p_canvas.colour.sea);
    if (!p_canvas.subject.frozen)
        return;
    // Cracks have a scatter of their own, so ice takes no draws from the canvas and the shore
    // comes out as it would in open water.
    Scatter cracks(p_canvas.subject.seed + 1);
    for (int crack = 0; crack < 9; ++crack) {
        Line line{cracks.Within(80)};
        // Each step turns from the first heading, not from the last step, so a crack does not curl
        // up. It stops within 20 pixels of the edge; a step is at most 18, so it does not run into
        // the next hex.
        for (double heading = cracks.Between(0, 360); line.size() < 6 && Depth(line.last()) > 20;)
            line << line.last() + Heading(heading + cracks.Between(-45, 45)) * cracks.Between(8, 18);
        p_canvas.Stroke(line.translated(1, 1), p_canvas.colour("light", 0.5), 1.4);
        p_canvas.Stroke(line, p_canvas.colour("shoreline", 0.25), 1.1);
    }
}

void PaintCoast(Canvas& p_canvas)
{
    PaintSea(p_canvas);
    std::vector<Shore> shores;
    for (const Stretch land : LandStretches(p_canvas.subject.joins.sea))
        shores.push_back(CoastShore(p_canvas, land));
    // All shallows come before any land, or those of one shore could wash over the land of
    // another.
    for (const Shore& shore : shores)
        PaintShallows(p_canvas, shore);
    for (const Shore& shore : shores)
        PaintLand(p_canvas, shore);
}

void PaintBeach(Canvas& p_canvas)
{
    PaintSea(p_canvas);
    const Shore shore = Waterfront(p_canvas, 6);
    const Line dunes = Shifted(shore.course, [](double p_along) {
        // The sand is 5.5 wide at both ends, as on a plain coast, and grows to 49.5 in the middle.
        // That lets a beach meet an ordinary shore at the hex edge.
        return -kSandWidth - 44 * Ease(0.03, 0.42, std::min(p_along, 1 - p_along));
    });
    PaintShallows(p_canvas, shore);
    PaintLand(p_canvas, shore, dunes);
    const QPolygonF land = Landward(shore.land, shore.line);
    const QPolygonF grass = Landward(shore.land, dunes);
    Stipple(p_canvas, [&](QPointF p_point) {
        // The bare sand is what lies on land but outside the grass.
        return land.containsPoint(p_point, Qt::WindingFill) && !grass.containsPoint(p_point, Qt::WindingFill);
    });
    for (const QPointF& spot : Resampled(dunes, 17))
        if (Depth(spot) > 14)
            Tuft(p_canvas, spot + p_canvas.scatter.Within(4), 8, p_canvas.colour("scrub"));
}

void PaintSands(Canvas& p_canvas)
{
    const QPolygonF sands = Blob({}, {104, 96}, 0.12, p_canvas.scatter.Seed());
    p_canvas.Fill(sands, p_canvas.colour("sand"));
    Stipple(p_canvas, [&](QPointF p_point) { return sands.containsPoint(p_point, Qt::WindingFill); });
}

void PaintHarbour(Canvas& p_canvas)
{
    PaintPort(p_canvas, 112, {-7, 0, 7}, 44);
}

void PaintSmallHarbour(Canvas& p_canvas)
{
    PaintPort(p_canvas, 64, {-4, 4}, 30);
}

void PaintConvoy(Canvas& p_canvas)
{
    PaintSea(p_canvas);
    PaintSlick(p_canvas);
    constexpr double kCourse = -14;
    for (const QPointF ship : {QPointF(22, -62), QPointF(-46, -6), QPointF(58, -2), QPointF(6, 60)}) {
        const QPointF astern = -Heading(kCourse);
        // The wake starts 10 behind the ship's middle, under a hull that reaches back 27, so it is
        // painted first. It narrows from 13 to nothing.
        p_canvas.Fill(Ribbon(Resampled({ship + astern * 10, ship + astern * 62}, 8),
                             [](double p_along) { return 13 * (1 - p_along); }),
                      p_canvas.colour("light", 0.35));
        Ship(p_canvas, ship, kCourse, 54);
    }
}

void PaintAnchorage(Canvas& p_canvas)
{
    PaintSea(p_canvas);
    PaintSlick(p_canvas);
    PaintArrivalRing(p_canvas);
    const QColor ink = p_canvas.colour("shoreline");
    // With no roughness the blob is a plain ring, and the shank starts at its lower rim, at -36 +
    // 8.
    p_canvas.Outline(Blob({0, -36}, {8, 8}, 0, 0), ink, 5);
    p_canvas.Stroke({{0, -28}, {0, 42}}, ink, 6);
    p_canvas.Stroke({{-19, -17}, {19, -17}}, ink, 5);
    p_canvas.Stroke(Curve({-33, 16}, {-24, 48}, {24, 48}, {33, 16}), ink, 6);
    for (const int side : {-1, 1})
        p_canvas.Fill({{side * 36.0, 5}, {side * 41.0, 24}, {side * 23.0, 19}}, ink);
}

} // namespace Terrain
