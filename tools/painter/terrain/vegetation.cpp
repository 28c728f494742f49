/*
 * Paints open ground, woods, jungle, hedged fields and marsh as layers, from the tint of the
 * ground up to the plants. Positions, sizes and chances come from the canvas's scatter, which is
 * shared by all steps of a picture, so adding, dropping or reordering a draw changes what follows
 * it. Depth, the distance to the hex edge, limits many of the sizes so that plants and pools stay
 * inside the tile. Where shapes overlap, a whole layer is painted before the next one begins.
 */
#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

// Tints the ground nearly out to the edges, so that neighbouring woods read as one.
void Undergrowth(Canvas& p_canvas, const char* p_colour, double p_opacity)
{
    const uint32_t seed = p_canvas.scatter.Seed();
    // Three outlines, each further in, are laid over each other at half the opacity, which softens
    // the rim. With an opacity of 1 the layers cover 50, 75 and then 87.5 per cent towards the
    // middle. They share one seed, so their wobbles run parallel.
    for (const double margin : {-3.0, 1.0, 6.0}) {
        QPolygonF outline;
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const QPointF heading = Heading(degrees);
            // The distance from the centre to the edge along this heading. Straight towards the
            // middle of an edge, a unit step reduces Depth by 1, so the divisor is 2 and the
            // result kHeight / 2. The minimum below cuts off the corners.
            const double toEdge = kHeight / (kHeight - 2 * Depth(heading));
            outline << heading * (std::min(toEdge, kRadius - 5) - margin - 3 * (1 + Noise(heading, 0.2, seed)));
        }
        p_canvas.Fill(outline, p_canvas.colour(p_colour, p_opacity / 2));
    }
}

// Sets a bush about every 5.5 units, a little out of line, and none within 6 of the edge. Some 7
// in 100 grow to 8, but only deeper than 12, where the larger crown has room.
void Hedge(Canvas& p_canvas, QPointF p_from, QPointF p_to)
{
    const QColor leaf = p_canvas.colour("leaf");
    for (const QPointF& bush : Resampled({p_from, p_to}, 5.5))
        if (Depth(bush) > 6)
            Broadleaf(p_canvas, bush + p_canvas.scatter.Within(1),
                      p_canvas.scatter.Chance(0.07) && Depth(bush) > 12 ? 8 : p_canvas.scatter.Between(3.4, 4.8), leaf);
}

} // namespace

void PaintPlain(Canvas& p_canvas)
{
    for (const QPointF& spot : p_canvas.Spots(40, 9))
        if (p_canvas.In(TileSeason::DESERT))
            p_canvas.Disc(spot, p_canvas.scatter.Between(0.8, 1.5), p_canvas.colour("scrub", 0.4));
        else if (p_canvas.scatter.Chance(0.6))
            Tuft(p_canvas, spot, p_canvas.scatter.Between(4, 6), p_canvas.colour("scrub", 0.3));
}

void PaintThinForest(Canvas& p_canvas)
{
    Undergrowth(p_canvas, "wood floor", 0.16);
    const uint32_t groves = p_canvas.scatter.Seed();
    Line trees = p_canvas.Spots(16, 12);
    // The bar rises with depth: 0.05 at depth 40, 0.25 at 90 and -0.07 at 10. Trees are therefore
    // thinned more in the middle than near the edge, while the noise gathers the rest into groves.
    trees.removeIf([&](QPointF p_spot) {
        return Noise(p_spot, 26, groves) + p_canvas.scatter.Between(-0.3, 0.3) < 0.05 + 0.004 * (Depth(p_spot) - 40);
    });
    // All the shade goes down before any tree, or the shade of one tree would darken the crown of
    // its neighbour.
    for (const QPointF& tree : trees)
        p_canvas.Blot(tree, std::min(20.0, Depth(tree)), p_canvas.colour("wood floor", 0.45));
    for (const QPointF& tree : trees)
        Tree(p_canvas, tree, p_canvas.scatter.Between(6.5, 10));
}

void PaintThickForest(Canvas& p_canvas)
{
    Undergrowth(p_canvas, "wood floor", 1);
    // The crown is capped 1.5 short of the edge, so a tree at depth 9 gets at most 7.5. Six in a
    // hundred spots stay empty as gaps.
    for (const QPointF& tree : p_canvas.Spots(14, 8))
        if (p_canvas.scatter.Chance(0.94))
            Tree(p_canvas, tree, std::min(p_canvas.scatter.Between(8, 12.5), Depth(tree) - 1.5));
}

void PaintJungle(Canvas& p_canvas)
{
    Undergrowth(p_canvas, "jungle", 0.8);
    for (const QPointF& tree : p_canvas.Spots(16, 9))
        Broadleaf(p_canvas, tree, std::min(p_canvas.scatter.Between(9, 15), Depth(tree) - 1.5),
                  Mixed(p_canvas.colour("jungle"), p_canvas.colour("leaf"), p_canvas.scatter.Between(0, 0.7)));
    // Palms come last so that they stand above the canopy.
    for (const QPointF& palm : p_canvas.Spots(36, 16))
        Palm(p_canvas, palm, p_canvas.scatter.Between(12, 16), p_canvas.colour("leaf light"));
}

void PaintBocage(Canvas& p_canvas)
{
    constexpr int kReach = 3;
    // Points are scaled first and turned afterwards, so the cells stay 56 by 44 at whatever angle
    // the grid lies.
    const QTransform lie = QTransform().rotate(p_canvas.scatter.Between(0, 90)).scale(56, 44);
    const uint32_t seed = p_canvas.scatter.Seed();
    // Depends only on the grid position and the seed, so neighbouring fields and the hedges
    // between them meet at exactly the same corner.
    const auto post = [&](int p_x, int p_y) {
        return lie.map(QPointF(p_x + 0.5 * Hash(p_x, p_y, seed), p_y + 0.5 * Hash(p_x, p_y, seed + 1)));
    };
    for (int y = -kReach - 1; y < kReach; ++y)
        for (int x = -kReach - 1; x < kReach; ++x)
            Field(p_canvas, {post(x, y), post(x + 1, y), post(x + 1, y + 1), post(x, y + 1)}, 0.85);

    // The fields give way to bare ground before the edge.
    QPolygonF hex;
    for (int side = 0; side < TilePieces::kEdgeCount; ++side)
        hex << Corner(side);
    p_canvas.painter.setBrush(Qt::NoBrush);
    p_canvas.painter.setOpacity(0.55);
    // Half of each stroke falls inside the hex, so the bands reach 2, 4, 6 and 9 inwards. The
    // outermost 2 units get all four coats, about 96 per cent cover, and the innermost only one,
    // 55 per cent.
    for (const double width : {4, 8, 12, 18}) {
        p_canvas.painter.setPen(QPen(p_canvas.Ground(), width));
        p_canvas.painter.drawPolygon(hex);
    }
    // The painter's opacity would otherwise carry over to the hedges.
    p_canvas.painter.setOpacity(1);

    // Each post plants only the hedges to its next neighbour in x and in y, so no boundary is
    // planted twice. They come after the fading, which would wash them out.
    for (int y = -kReach - 1; y < kReach; ++y)
        for (int x = -kReach - 1; x < kReach; ++x) {
            Hedge(p_canvas, post(x, y), post(x + 1, y));
            Hedge(p_canvas, post(x, y), post(x, y + 1));
        }
}

void PaintMarsh(Canvas& p_canvas)
{
    const bool isSalt = p_canvas.In(TileSeason::DESERT);
    Undergrowth(p_canvas, isSalt ? "concrete" : "meadow", 0.55);
    std::vector<QPolygonF> pools;
    for (const QPointF& spot : p_canvas.Spots(38, 20)) {
        const double reach = std::min(p_canvas.scatter.Between(12, 30), Depth(spot) - 8);
        pools.push_back(Blob(spot, {reach, p_canvas.scatter.Between(5, 10)}, 0.55, p_canvas.scatter.Seed()));
    }
    // All rims are drawn before any water, so where pools overlap they merge and no shoreline
    // crosses the surface.
    for (const QPolygonF& pool : pools)
        p_canvas.Outline(pool, isSalt ? p_canvas.colour("light") : p_canvas.colour("shoreline", 0.5), isSalt ? 6 : 2.2);
    for (const QPolygonF& pool : pools)
        p_canvas.Fill(pool, Mixed(p_canvas.colour("river"), p_canvas.colour("shallows"), 0.4));

    for (const QPointF& spot : p_canvas.Spots(27, 15)) {
        // Subtracting the negative y puts both ends at the same height, so these ripples are
        // level.
        p_canvas.Stroke({spot - QPointF(10, -1), spot + QPointF(10, 1)}, p_canvas.colour("shoreline", 0.6), 1.3);
        p_canvas.Stroke({spot - QPointF(5, -4.5), spot + QPointF(6, 4.5)}, p_canvas.colour("shoreline", 0.45), 1.2);
        if (p_canvas.scatter.Chance(0.7))
            Tuft(p_canvas, spot, p_canvas.scatter.Between(9, 13), p_canvas.colour("leaf dark", 0.9));
    }
}

} // namespace Terrain
