// Industry, airfields and field works.

#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

// Given to PaintBombDamage as the test for where damage may fall: more than 24 from the edge.
bool IsNearMiddle(QPointF p_point)
{
    return Depth(p_point) > 24;
}

// Lanes from all six edges go down first, so the paving covers their meeting point. The yard is
// the same when turned by half a circle.
void PaintYard(Canvas& p_canvas)
{
    PaintLanes(p_canvas, TilePieces::kAllEdges);
    const QPolygonF yard{{-56, -84}, {52, -84}, {94, -22}, {94, 26}, {56, 84}, {-52, 84}, {-94, 22}, {-94, -26}};
    p_canvas.Fill(yard, Mixed(p_canvas.colour("paving"), p_canvas.colour("concrete"), 0.5));
    p_canvas.Outline(yard, p_canvas.colour("ink", 0.5), 1.4);
}

// A ruined chimney keeps only its round base: the long shadow and the smoke belong to a standing
// one.
void PaintChimney(Canvas& p_canvas, QPointF p_at)
{
    if (!p_canvas.subject.ruined)
        p_canvas.Stroke({p_at, p_at + kShadowFall * 24}, p_canvas.colour("shadow", 0.4), 8);
    p_canvas.Disc(p_at, 6.5, p_canvas.colour("ink"));
    p_canvas.Disc(p_at, 5.4, p_canvas.colour("marking"));
    p_canvas.Disc(p_at, 3, p_canvas.colour("soot"));
    // The puffs drift up and to the right, growing from radius 8 to 14 while their opacity falls
    // from 0.53 to 0.26.
    for (int puff = 1; puff < 5 && !p_canvas.subject.ruined; ++puff)
        p_canvas.Blot(p_at + QPointF(7, -3.5) * puff, 6 + 2 * puff, p_canvas.colour("light", 0.62 - 0.09 * puff));
}

void PaintSawtoothHall(Canvas& p_canvas, QPointF p_at, int p_bays, double p_breadth)
{
    constexpr double kBay = 13;
    // The bays are centred on p_at: eight of them lie from -45.5 to 45.5 in steps of 13. Dividing
    // by 2.0 keeps the half step that an even number needs.
    for (int bay = 0; bay < p_bays; ++bay)
        Building(p_canvas, p_at + QPointF(kBay * (bay - (p_bays - 1) / 2.0), 0), 90, {p_breadth, kBay},
                 p_canvas.colour("slate"));
}

void PaintOilTank(Canvas& p_canvas, QPointF p_at, double p_radius)
{
    p_canvas.Outline(Box(p_at, 2 * p_radius + 8, 2 * p_radius + 8), p_canvas.colour("earth", 0.7), 2);
    p_canvas.Disc(p_at + kShadowFall * 5, p_radius, p_canvas.colour("shadow", 0.4));
    p_canvas.Disc(p_at, p_radius + 1, p_canvas.colour("ink"));
    // A burnt tank ends as a patch of soot over its dark rim, without the shine and details below.
    if (IsBurnt(p_canvas, p_at))
        return p_canvas.Blot(p_at, p_radius * 1.6, p_canvas.colour("soot", 0.9));
    // The gradient runs along the direction of the shadows, so the light side faces away from
    // them.
    QLinearGradient dome(p_at - kShadowFall * p_radius, p_at + kShadowFall * p_radius);
    dome.setColorAt(0.1, p_canvas.colour("light"));
    dome.setColorAt(1, p_canvas.colour("slate"));
    p_canvas.Disc(p_at, p_radius, dome);
    p_canvas.Outline(Blob(p_at, {p_radius * 0.7, p_radius * 0.7}, 0, 0), p_canvas.colour("ink", 0.25), 1.1);
    p_canvas.Disc(p_at, 2, p_canvas.colour("ink", 0.7));
}

void PaintParkedPlane(Canvas& p_canvas, QPointF p_at, double p_degrees)
{
    const Frame frame(p_canvas, p_at, p_degrees);
    // One side of the outline, from nose to tail along the axis. The mirrored half also starts at
    // the nose; the line joining the two runs along the axis, so together they fill as a whole
    // plane.
    const QPolygonF half{{9, 0},   {8, 1.5},  {5, 1.7},  {4, 11},   {1.5, 11},
                         {0, 1.5}, {-6, 0.8}, {-7, 4.5}, {-9, 4.5}, {-9, 0}};
    const QPolygonF plane = half + QTransform::fromScale(1, -1).map(half);
    // Drawing happens in a turned frame, hence the frame's own shadow direction instead of
    // kShadowFall.
    p_canvas.Fill(plane.translated(frame.shadow * 2), p_canvas.colour("shadow", 0.3));
    p_canvas.Fill(plane, p_canvas.colour(IsBurnt(p_canvas, p_at) ? "soot" : "leaf dark"));
}

void PaintTrenchLine(Canvas& p_canvas, const Line& p_course)
{
    const Line bays = Resampled(p_course, 15);
    Line trench;
    // Bays lie alternately 4.5 to the right and left of the course. Each takes the part from one
    // sixth to five sixths of its 15 units, so 10 run straight and the next 5 slant 9 across to
    // the following bay.
    for (qsizetype bay = 1; bay < bays.size(); ++bay) {
        const QPointF aside = RightOf(Direction(bays[bay] - bays[bay - 1])) * (bay % 2 ? 4.5 : -4.5);
        trench << (bays[bay - 1] * 5 + bays[bay]) / 6 + aside << (bays[bay - 1] + bays[bay] * 5) / 6 + aside;
    }
    p_canvas.Stroke(p_course, p_canvas.colour("earth", 0.22), 26);
    p_canvas.Stroke(trench, p_canvas.colour("earth"), 9);
    // A light edge, shifted against the shadow direction, makes the spoil look raised. The dark
    // bottom of the trench must follow it, or the sand would cover part of it.
    p_canvas.Stroke(trench.translated(-kShadowFall * 2.6), p_canvas.colour("sand", 0.7), 2.5);
    p_canvas.Stroke(trench, p_canvas.colour("ink"), 3.6);
}

void PaintWire(Canvas& p_canvas, const Line& p_course)
{
    const QColor wire = p_canvas.colour("ink", 0.6);
    p_canvas.Stroke(p_course, wire, 1.05);
    // The two leans cross at each post, making an X 6 units wide and high.
    for (const QPointF& post : Resampled(p_course, 12))
        for (const double lean : {-3, 3})
            p_canvas.Stroke({post - QPointF(lean, 3), post + QPointF(lean, 3)}, wire, 1.3);
}

// Trenches face every way, since nobody knows where a scenario's enemy stands.
Line Perimeter(double p_radius)
{
    // The seed is fixed, so trenches and wire at different radii follow rings made from the same
    // numbers and look alike in every picture.
    Line ring = Blob({}, {p_radius * 1.06, p_radius}, 0.09, 7);
    // Repeats the first point to close the ring, since the callers stroke it as an open line.
    return ring << QPointF(ring.first());
}

} // namespace

void PaintAirfield(Canvas& p_canvas)
{
    p_canvas.Fill(Blob({}, {108, 98}, 0.08, 3), p_canvas.colour("pasture", 0.45));
    p_canvas.Outline(Blob({}, {84, 74}, 0.1, 5), p_canvas.colour("concrete"), 5);
    // Angle and length of each runway. The second is painted over the first where they cross.
    const std::pair<double, double> runways[] = {{52, 186}, {-14, 208}};
    for (const auto& [degrees, length] : runways) {
        const Frame frame(p_canvas, {}, degrees);
        p_canvas.Fill(Box({}, length + 2.5, 23.5), p_canvas.colour("ink", 0.55));
        p_canvas.Fill(Box({}, length, 21), Mixed(p_canvas.colour("concrete"), p_canvas.colour("slate"), 0.4));
        // The centre line stops 18 short of either end to leave room for the stripes, which cover
        // 3 to 13 from the end.
        p_canvas.Stroke({{18 - length / 2, 0}, {length / 2 - 18, 0}}, p_canvas.colour("light"), 2, {5, 4});
        for (const int end : {-1, 1})
            for (const int stripe : {-6, -2, 2, 6})
                p_canvas.Fill(Box({end * (length / 2 - 8), double(stripe)}, 10, 2), p_canvas.colour("light"));
    }
    for (int stand = 0; stand < 3; ++stand) {
        // Hangars step 29 along a 12 degree line and are turned 102, square to it. The planes
        // likewise step along 24 degrees and are turned -66.
        Building(p_canvas, QPointF(-10, -78) + Heading(12) * 29 * stand, 102, {25, 23}, p_canvas.colour("slate"));
        PaintParkedPlane(p_canvas, QPointF(-54, 58) + Heading(24) * 27 * stand, -66);
    }
    // Damage comes last, so that it lies over runways, hangars and planes.
    PaintBombDamage(p_canvas, IsNearMiddle);
}

void PaintFactory(Canvas& p_canvas)
{
    PaintYard(p_canvas);
    PaintRailway(p_canvas, {Resampled({{-66, 52}, {68, 52}}, 4)});
    PaintSawtoothHall(p_canvas, {-32, 10}, 8, 54);
    PaintSawtoothHall(p_canvas, {-22, -54}, 5, 40);
    Building(p_canvas, {44, 6}, 90, {66, 24}, p_canvas.colour("roof"));
    Building(p_canvas, {74, 4}, 90, {40, 17}, p_canvas.colour("roof other"));
    Building(p_canvas, {-22, 70}, 0, {48, 15}, p_canvas.colour("roof"));
    p_canvas.Fill(Blob({28, 70}, {17, 8}, 0.4, 2), p_canvas.colour("soot", 0.75));
    // Chimneys follow the buildings so that their smoke drifts over the roofs.
    for (const QPointF chimney : {QPointF(26, -66), QPointF(30, -44), QPointF(56, -42)})
        PaintChimney(p_canvas, chimney);
    PaintBombDamage(p_canvas, IsNearMiddle);
}

void PaintRefinery(Canvas& p_canvas)
{
    PaintYard(p_canvas);
    // The pipes are laid before the tanks, so those running across end hidden beneath the outer
    // two.
    for (const double aside : {-3, 3}) {
        p_canvas.Stroke({{-66, aside}, {66, aside}}, p_canvas.colour("ink", 0.7), 2);
        p_canvas.Stroke({{aside, -58}, {aside, 58}}, p_canvas.colour("ink", 0.7), 2);
    }
    for (const QPointF tank :
         {QPointF(-26, -57), QPointF(24, -57), QPointF(-24, 57), QPointF(26, 57), QPointF(-66, 0), QPointF(66, 0)})
        PaintOilTank(p_canvas, tank, 18);
    Building(p_canvas, {-8, 14}, 0, {48, 20}, p_canvas.colour("slate"));
    for (const double x : {-26, -6})
        PaintOilTank(p_canvas, {x, -17}, 6);
    PaintChimney(p_canvas, {20, -15});
    PaintBombDamage(p_canvas, IsNearMiddle);
}

void PaintArrivalRing(Canvas& p_canvas)
{
    const QColor marking = p_canvas.colour("marking", 0.75);
    p_canvas.Disc({}, 96, p_canvas.colour("light", 0.22));
    for (int side = 0; side < TilePieces::kEdgeCount; ++side) {
        // Each sixth of the ring has an arc from 12 to 48 degrees, which leaves gaps of 24
        // degrees. The two chevrons on the frame's axis stand in such a gap, with their tips
        // towards the centre.
        const Frame frame(p_canvas, {}, 60 * side);
        Line arc;
        for (int degrees = 12; degrees <= 48; degrees += 4)
            arc << Heading(degrees) * 96;
        p_canvas.Stroke(arc, marking, 4);
        for (const double tip : {80, 94})
            p_canvas.Stroke({{tip + 11, -11}, {tip, 0}, {tip + 11, 11}}, marking, 5);
    }
}

void PaintMuster(Canvas& p_canvas)
{
    PaintArrivalRing(p_canvas);
    p_canvas.Blot({}, 78, p_canvas.colour("plough", 0.7));
    // Adding 15 centres the four rows on the tile, at -45, -15, 15 and 45. The outermost tents
    // stand only in the two middle rows, which rounds off the camp: 3 + 5 + 5 + 3 = 16.
    for (int row = -2; row <= 1; ++row)
        for (int tent = -2; tent <= 2; ++tent)
            if (std::abs(tent) < 2 || row == -1 || row == 0)
                Building(p_canvas, {tent * 24.0, row * 30.0 + 15}, 90, {20, 14}, p_canvas.colour("scrub"));
    PaintBombDamage(p_canvas, IsNearMiddle);
}

void PaintTrench(Canvas& p_canvas)
{
    PaintPlain(p_canvas);
    PaintTrenchLine(p_canvas, Perimeter(84));
}

void PaintTrenches(Canvas& p_canvas)
{
    PaintWire(p_canvas, Perimeter(100));
    // Three connecting trenches run from the inner ring to the outer, slanting by 12 degrees. They
    // are drawn first so that the rings cover their ends.
    for (const double degrees : {20, 140, 260})
        PaintTrenchLine(p_canvas, {Heading(degrees) * 38, Heading(degrees + 12) * 80});
    PaintTrenchLine(p_canvas, Perimeter(36));
    PaintTrenchLine(p_canvas, Perimeter(80));
    // The bunkers sit on the outer ring, turned along it, at angles well away from where the
    // connecting trenches arrive at 32, 152 and 272 degrees.
    for (const double degrees : {85, 205, 325})
        Building(p_canvas, Heading(degrees) * 80, degrees + 90, {19, 15}, p_canvas.colour("concrete"));
}

} // namespace Terrain
