// Roads and rivers cross an edge at its midpoint and at a right angle. Railways cross a little to the east of it, so
// that one can run beside a road.

#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

using TilePieces::EdgeAt;
using TilePieces::Edges;
using TilePieces::kEdgeCount;
using Network = std::vector<Line>;

constexpr double kRoadWidth = 8;
// Rivers and river mouths both build on this width, which lets them meet at the edge.
constexpr double kRiverWidth = 23;
constexpr double kRailAside = 18;
// Ways are drawn this far beyond the edge, so that no end shows.
constexpr double kOverrun = 5;

// The sides come in ascending order, which settles ties in the searches below: the lowest side
// wins.
std::vector<int> SidesOf(Edges p_edges)
{
    std::vector<int> sides;
    for (int side = 0; side < kEdgeCount; ++side)
        if (p_edges & EdgeAt(side))
            sides.push_back(side);
    return sides;
}

// 1 for neighbouring sides, up to 3 for opposite ones.
int Apart(int p_from, int p_to)
{
    // Counts whichever way round is shorter: sides 0 and 5 differ by 5, but 6 - 5 = 1 makes them
    // neighbours.
    return std::min(std::abs(p_from - p_to), kEdgeCount - std::abs(p_from - p_to));
}

// The list must not be empty. It may contain p_side itself, which is 0 apart and so is chosen only
// when it stands alone.
int Farthest(int p_side, const std::vector<int>& p_sides)
{
    return *std::ranges::max_element(p_sides, {}, [=](int p_other) { return Apart(p_side, p_other); });
}

QPointF Gate(int p_side, double p_aside)
{
    const QPointF along = RightOf(Inward(p_side));
    // The inward directions of two hexes sharing an edge are opposite, and so are their right-hand
    // sides. Choosing the sign by x turns the offset the same way for both, so their rails meet.
    return Midpoint(p_side) + along * (along.x() > 0 ? p_aside : -p_aside);
}

// Both handles lie along the inward normals, which makes the curve cross each edge at a right
// angle. Neighbouring sides get shorter handles because their bend is tighter.
Line Through(int p_from, int p_to, double p_aside = 0)
{
    const double handle = Apart(p_from, p_to) == 1 ? 56 : 72;
    const QPointF from = Gate(p_from, p_aside);
    const QPointF to = Gate(p_to, p_aside);
    return Curve(from, from + Inward(p_from) * handle, to + Inward(p_to) * handle, to);
}

// Leaves its edge at a right angle and bends towards p_end. The line always begins at the edge and
// ends inland, and tapering rivers, widening lanes and the terminus houses depend on that order.
Line Spur(int p_side, QPointF p_end, double p_aside = 0)
{
    const QPointF from = Gate(p_side, p_aside);
    const QPointF handle = from + Inward(p_side) * Length(p_end - from) * 0.45;
    return Curve(from, handle, (handle + p_end) / 2, p_end);
}

// The straightest course through the hex, which every other edge then joins at its middle.
Network Branching(Canvas& p_canvas, Edges p_edges, double p_wander, double p_bendLength)
{
    const auto wandering = [&](const Line& p_line) {
        return Wandering(p_line, p_wander, p_bendLength, p_canvas.scatter.Seed());
    };
    const std::vector<int> sides = SidesOf(p_edges);
    if (sides.empty())
        return {};
    // A lone way runs 30 past the centre before it ends.
    if (sides.size() == 1)
        return {wandering(Spur(sides.front(), Inward(sides.front()) * 30))};

    // Picks the side whose farthest partner is farthest away. For sides 0, 1 and 3 that is 0,
    // paired with 3, and side 1 then joins as a spur.
    const int from =
        *std::ranges::max_element(sides, {}, [&](int p_side) { return Apart(p_side, Farthest(p_side, sides)); });
    const int to = Farthest(from, sides);
    Network network{wandering(Through(from, to))};
    // Taken from the course after it has wandered, so the spurs end on the line as drawn. The main
    // course stays first in the network, where PaintWays looks for it.
    const QPointF junction = network.front()[network.front().size() / 2];
    for (const int side : sides)
        if (side != from && side != to)
            network.push_back(wandering(Spur(side, junction)));
    return network;
}

// A train cannot turn a corner, so each edge has its own sweep to the one that lies most nearly ahead.
Network Tracks(Edges p_edges)
{
    const std::vector<int> sides = SidesOf(p_edges);
    if (sides.size() == 1)
        return {Spur(sides.front(), Gate(sides.front(), kRailAside) + Inward(sides.front()) * 130, kRailAside)};

    Network tracks;
    Edges served = 0;
    // Opposite pairs are served first, then ever tighter ones, and a track serves both its ends.
    // With sides 0, 1 and 3, the first round lays 0 to 3; side 1 is still unserved and gets its
    // own track to 3 in the second round.
    for (int apart = 3; apart > 0; --apart)
        for (const int side : sides)
            if (const int goal = Farthest(side, sides); !(served & EdgeAt(side)) && Apart(side, goal) == apart) {
                tracks.push_back(Through(side, goal, kRailAside));
                served |= EdgeAt(side) | EdgeAt(goal);
            }
    return tracks;
}

// A way whose last point lies at the edge is drawn 5 beyond it, but one that ends inland only 1,
// so that it does not stick out past its junction or its end.
void PaintBands(Canvas& p_canvas, const Network& p_network, double p_width, const QColor& p_colour)
{
    for (const Line& line : p_network)
        p_canvas.Fill(Ribbon(Extended(line, Depth(line.last()) < 1 ? kOverrun : 1), p_width), p_colour);
}

// The edging of the whole network goes down before any surface; otherwise one road's edging would
// cut across another at a junction.
void PaintRoads(Canvas& p_canvas, const Network& p_roads)
{
    PaintBands(p_canvas, p_roads, kRoadWidth + 4, p_canvas.colour("road edge"));
    PaintBands(p_canvas, p_roads, kRoadWidth, p_canvas.colour("road"));
}

void PaintRivers(Canvas& p_canvas, const Network& p_rivers)
{
    // A river that touches a single edge rises in this hex and tapers towards its inland end.
    const bool isSource = std::popcount(p_canvas.subject.joins.river) == 1;
    // All bands share one seed, so the banks swell and narrow together with the water.
    const uint32_t seed = p_canvas.scatter.Seed();
    const auto band = [&](double p_share, double p_bank, const QColor& p_colour) {
        for (const Line& river : p_rivers)
            p_canvas.Fill(Ribbon(Extended(river, isSource ? 1 : kOverrun),
                                 [&](double p_along) {
                                     // The width may vary only away from the ends, and fully from
                                     // a quarter of the way in. At the edge it is therefore
                                     // exactly the common width, and rivers of adjoining hexes
                                     // fit.
                                     const double freedom = Ease(0.04, 0.25, std::min(p_along, 1 - p_along));
                                     const double swell = 1 + 0.28 * freedom * Noise({p_along, 0}, 0.16, seed);
                                     const double spring = isSource ? Ease(1.02, 0.2, p_along) : 1;
                                     // The banks shrink by the square root, more slowly than the
                                     // water: where the water is down to a quarter, half the bank
                                     // is left.
                                     return kRiverWidth * p_share * swell * spring + p_bank * std::sqrt(spring);
                                 }),
                          p_colour);
    };
    // From wide to narrow, each band covering the middle of the last. At an edge they measure 49,
    // 37, 26.6, 23 and about 14.3.
    band(1, 26, p_canvas.colour("meadow", 0.3));
    band(1, 14, p_canvas.colour("meadow", 0.45));
    band(1, 3.6, p_canvas.colour("shoreline"));
    band(1, 0, Mixed(p_canvas.colour("river"), p_canvas.colour("shallows"), 0.5));
    band(0.62, 0, p_canvas.colour("river"));
}

// p_middle is the point of the way that lies over the middle of the water; p_reach counts points to either side.
void PaintBridge(Canvas& p_canvas, const Line& p_way, qsizetype p_middle, int p_reach, bool p_isRail)
{
    // With the middle at point 40 and a reach of 7, the span is the 15 points from 33 to 47. Near
    // the start of a way it is cut short instead of running below 0.
    const qsizetype first = std::max<qsizetype>(0, p_middle - p_reach);
    const Line span = p_way.mid(first, p_middle + p_reach + 1 - first);
    // A ruined bridge keeps only a quarter of its points at either bank, 3 of 15, and the gap
    // shows the water.
    const Network decks =
        p_canvas.subject.ruined ? Network{span.first(span.size() / 4), span.last(span.size() / 4)} : Network{span};
    for (const Line& deck : decks) {
        p_canvas.Fill(Ribbon(deck, 18).translated(kShadowFall * 4), p_canvas.colour("shadow", 0.35));
        p_canvas.Fill(Ribbon(deck, 19), p_canvas.colour("ink"));
        p_canvas.Fill(Ribbon(deck, 13), p_canvas.colour(p_isRail ? "concrete" : "road"));
    }
    // The posts stand at the ends of the whole span rather than of the decks, so they survive the
    // ruin.
    for (const qsizetype end : {qsizetype(0), span.size() - 1})
        for (const int side : {-1, 1}) {
            // The tangent runs along the way, so it is reversed at the first end to point off the
            // bridge at both. The wing walls then splay outwards.
            const QPointF away = Tangent(span, end) * (end ? 1 : -1);
            const QPointF post = span[end] + RightOf(away) * 8 * side;
            p_canvas.Stroke({post - away, post + (away + RightOf(away) * side) * 6}, p_canvas.colour("ink"), 3);
        }
    if (p_isRail)
        PaintRailway(p_canvas, decks);
    if (!p_canvas.subject.ruined)
        return;

    // Debris has its own scatter, started from the subject's seed, so it does not depend on how
    // many numbers the canvas has already drawn.
    Scatter debris(p_canvas.subject.seed);
    for (const QPointF& stump : {decks.front().last(), decks.back().first()})
        p_canvas.Blot(stump, 19, p_canvas.colour("soot", 0.6));
    for (int piece = 0; piece < 6; ++piece) {
        const Frame frame(p_canvas, p_way[p_middle] + debris.Within(11), debris.Between(0, 180));
        p_canvas.Fill(Box({}, debris.Between(4, 10), 3), p_canvas.colour(piece % 2 ? "soot" : "slate"));
    }
}

// Paints the one road and the one railway of a bridge piece. p_crossing finds where a way is over the water.
void PaintBridges(Canvas& p_canvas, const Network& p_roads, const Network& p_tracks, int p_reach,
                  const std::function<qsizetype(const Line&)>& p_crossing)
{
    // Cuts each way into its two banks, leaving out the stretch under the deck, where a ruin must
    // show water. With the middle at 40 and a reach of 7, the banks end at point 34 and resume at
    // 46, while the span runs from 33 to 47, so the joints overlap. The clamps leave at least two
    // points for each bank.
    const auto approaches = [&](const Network& p_ways) {
        Network banks;
        for (const Line& way : p_ways) {
            const qsizetype middle = p_crossing(way);
            banks.push_back(way.first(std::max<qsizetype>(2, middle - p_reach + 2)));
            banks.push_back(way.mid(std::min(way.size() - 2, middle + p_reach - 1)));
        }
        return banks;
    };
    PaintRoads(p_canvas, approaches(p_roads));
    PaintRailway(p_canvas, approaches(p_tracks));
    for (const Line& road : p_roads)
        PaintBridge(p_canvas, road, p_crossing(road), p_reach, false);
    for (const Line& track : p_tracks)
        PaintBridge(p_canvas, track, p_crossing(track), p_reach, true);
}

// A few trees beside the water or the road keep a long run of one piece from looking ruled.
void PaintWaysideTrees(Canvas& p_canvas, const Network& p_ways)
{
    for (const Line& line : p_ways)
        for (int tree = 0; tree < 5; ++tree) {
            const QPointF spot =
                line[qsizetype(p_canvas.scatter.Between(0, double(line.size())))] + p_canvas.scatter.Within(30);
            // Five tries are made per way, and those too near the edge or any way are dropped, so
            // a line may get fewer trees or none.
            if (Depth(spot) > 12 &&
                std::ranges::all_of(p_ways, [&](const Line& p_way) { return Distance(spot, p_way) > 19; }))
                Tree(p_canvas, spot, p_canvas.scatter.Between(4.5, 6.5));
        }
}

// Expects a way that ends inland. One house lies across its end, the other alongside it, a little
// way back.
void PaintTerminus(Canvas& p_canvas, const Line& p_way)
{
    const QPointF ahead = Tangent(p_way, p_way.size() - 1);
    House(p_canvas, p_way.last() + ahead * 5, DegreesOf(ahead) + 90, {24, 12});
    House(p_canvas, p_way.last() - ahead * 18 + RightOf(ahead) * 17, DegreesOf(ahead), {18, 10});
}

} // namespace

void PaintRailway(Canvas& p_canvas, const Network& p_tracks)
{
    PaintBands(p_canvas, p_tracks, 7, p_canvas.colour("ink"));
    for (const Line& track : p_tracks) {
        // Whole pairs of dashes, beginning and ending in the middle of a dark one, carry on into the next hex.
        const Line marks = Resampled(track, double(track.size() - 1) / std::max(1, qRound(double(track.size()) / 7)));
        // A light dash covers two steps and the next begins four further on, leaving two dark
        // steps between. With 17 marks the light runs from 1 to 3, 5 to 7, 9 to 11 and 13 to 15,
        // and a single dark step, half a dash, remains at each end.
        for (qsizetype mark = 1; mark + 2 < marks.size(); mark += 4)
            p_canvas.Fill(Ribbon(marks.mid(mark, 3), 3.6), p_canvas.colour("light"));
    }
}

// Each lane aims within 5 of the hub and widens from 3.6 at the edge to 7.1 there. Casings of all
// lanes are painted before any surface, so the lanes run into one another at the hub.
Network PaintLanes(Canvas& p_canvas, Edges p_edges, QPointF p_hub)
{
    Network lanes;
    for (const int side : SidesOf(p_edges))
        lanes.push_back(Wandering(Spur(side, p_hub + p_canvas.scatter.Within(5)), 9, 40, p_canvas.scatter.Seed()));
    for (const bool isCasing : {true, false})
        for (const Line& lane : lanes)
            p_canvas.Fill(
                Ribbon(Extended(lane, kOverrun), [=](double p_along) { return 3.6 + 3.5 * p_along + 2.6 * isCasing; }),
                isCasing ? p_canvas.colour("road edge", 0.55) : p_canvas.colour("road"));
    return lanes;
}

void PaintWays(Canvas& p_canvas)
{
    const TilePieces::Joins& joins = p_canvas.subject.joins;
    const bool isBridge = joins.river && (joins.road || joins.rail);
    // Rivers wander far less under a bridge. Roads run without wandering beside a railway, which
    // lies only 18 to the side, and across a bridge.
    const Network rivers = Branching(p_canvas, joins.river, isBridge ? 7 : 22, 38);
    const Network roads = Branching(p_canvas, joins.road, isBridge || joins.rail ? 0 : 7, 56);
    const Network tracks = Tracks(joins.rail);

    PaintRivers(p_canvas, rivers);
    // The bridge goes where a way comes nearest to the main river, the first in its network.
    // Bridge pieces end here, without terminus or trees.
    if (isBridge)
        return PaintBridges(p_canvas, roads, tracks, 7, [&](const Line& p_way) {
            const auto toWater = [&](QPointF p_point) { return Distance(p_point, rivers.front()); };
            return std::ranges::min_element(p_way, {}, toWater) - p_way.begin();
        });

    PaintRoads(p_canvas, roads);
    PaintRailway(p_canvas, tracks);
    // Road and rail are counted together by edge, so both ending from the same edge still make one
    // terminus, placed at the end of the road.
    if (std::popcount(joins.road | joins.rail) == 1)
        PaintTerminus(p_canvas, joins.road ? roads.front() : tracks.front());
    else if (joins.river || (!joins.rail && !p_canvas.In(TileSeason::DESERT)))
        PaintWaysideTrees(p_canvas, joins.river ? rivers : roads);
}

void PaintRiverMouth(Canvas& p_canvas, int p_side)
{
    constexpr double kLength = 84;
    // From here on the origin is the middle of the edge and x points into the hex.
    const Frame frame(p_canvas, Midpoint(p_side), DegreesOf(Inward(p_side)));
    const Line course = Resampled({{-kOverrun, 0}, {kLength, 0}}, 4);
    // The shore may lie anywhere along the way, so each band dissolves rather than ends.
    const auto band = [&](double p_width, QColor p_colour, double p_solidTo, double p_goneAt) {
        QLinearGradient fade(p_solidTo, 0, p_goneAt, 0);
        fade.setColorAt(0, p_colour);
        // The far stop keeps the same colour with no opacity, so only the opacity fades. The first
        // stop must be set before the alpha is cleared.
        p_colour.setAlpha(0);
        fade.setColorAt(1, p_colour);
        // The extra width grows with the square of the distance, so the river leaves the edge at
        // nearly its normal width and flares by 26 at the far end.
        p_canvas.Fill(Ribbon(course, [=](double p_along) { return p_width + 26 * p_along * p_along; }), fade);
    };
    band(kRiverWidth + 20, p_canvas.colour("meadow", 0.5), 0, 22);
    band(kRiverWidth + 3.6, p_canvas.colour("shoreline"), 26, 50);
    band(kRiverWidth, Mixed(p_canvas.colour("river"), p_canvas.colour("shallows"), 0.5), 58, kLength);
    band(kRiverWidth * 0.62, p_canvas.colour("river"), 10, 66);
}

void PaintCrossways(Canvas& p_canvas)
{
    PaintLanes(p_canvas, TilePieces::kAllEdges);
    // Shrinking discs, each covering the middle of the last, leave a road ring between radii 14
    // and 22 around a green island. They also hide the uneven ends of the lanes.
    p_canvas.Disc({}, 24, p_canvas.colour("road edge"));
    p_canvas.Disc({}, 22, p_canvas.colour("road"));
    p_canvas.Disc({}, 14, p_canvas.colour("road edge"));
    p_canvas.Disc({}, 12, p_canvas.Ground());
    Tree(p_canvas, {}, 7);
}

void PaintSeaBridge(Canvas& p_canvas)
{
    PaintCoast(p_canvas);
    const TilePieces::Joins& joins = p_canvas.subject.joins;
    // The bridge is centred on the halfway point of each way instead of a river, and 22 points
    // either side make a span of up to 45.
    PaintBridges(p_canvas, Branching(p_canvas, joins.road, 0, 1), Tracks(joins.rail), 22,
                 [](const Line& p_way) { return p_way.size() / 2; });
}

} // namespace Terrain
