/*
 * Draws trees, fields, buildings, ships and craters as stacks of filled shapes, in which later
 * calls cover earlier ones. Tree chooses a kind by season, and House chooses a roof colour and
 * hands over to Building. Shadows and highlights are offset along kShadowFall, or along the
 * frame's own shadow where a Frame has turned the axes, so the light comes from one side. Random
 * choices are taken in sequence from the canvas's scatter, so adding or removing a draw changes
 * whatever is drawn after it.
 */
#include "motifs.h"

namespace Terrain {
namespace {

// Even vertices are the tips and odd ones the notches, at p_waist of the radius. Nine points give
// 18 vertices, 20 degrees apart.
QPolygonF Star(QPointF p_at, double p_radius, int p_points, double p_waist, double p_degrees)
{
    QPolygonF star;
    for (int point = 0; point < 2 * p_points; ++point)
        star << p_at + Heading(p_degrees + 180.0 * point / p_points) * p_radius * (point % 2 ? p_waist : 1);
    return star;
}

void Fir(Canvas& p_canvas, QPointF p_at, double p_radius, const QColor& p_leaf)
{
    const double turn = p_canvas.scatter.Between(0, 40);
    // A positive lean moves a tier towards the shadow and a negative one towards the light. The
    // size also enters the angle, so the tips of one tier do not lie over those of the next.
    const auto tier = [&](double p_lean, double p_size, const QColor& p_colour) {
        p_canvas.Fill(Star(p_at + kShadowFall * p_radius * p_lean, p_radius * p_size, 9, 0.7, turn + 70 * p_size),
                      p_colour);
    };
    tier(0.45, 1.05, p_canvas.colour("shadow", 0.24));
    tier(0, 1.08, Mixed(p_leaf, p_canvas.colour("leaf dark"), 0.65));
    tier(-0.14, 0.78, Mixed(p_leaf, p_canvas.colour("leaf light"), 0.2));
    tier(-0.26, 0.42, p_canvas.colour("leaf light", 0.85));
}

void PitchedRoof(Canvas& p_canvas, QSizeF p_size, const QColor& p_roof, QPointF p_shadow)
{
    // The sign of y puts the dark slope on the side where the shadow falls, however the building
    // is turned. The triangles at both ends stay in the plain roof colour. A 15 by 10 roof has
    // hips of 3 and a ridge from -4.5 to 4.5; a width below 0.6 of the height would turn the ridge
    // inside out.
    const double x = p_size.width() / 2;
    const double y = p_size.height() / 2 * (p_shadow.y() > 0 ? 1 : -1);
    const double hip = std::abs(y) * 0.6;
    p_canvas.Fill({{-x + hip, 0}, {x - hip, 0}, {x, y}, {-x, y}}, Mixed(p_roof, p_canvas.colour("shadow"), 0.34));
    p_canvas.Fill({{-x + hip, 0}, {x - hip, 0}, {x, -y}, {-x, -y}}, Mixed(p_roof, p_canvas.colour("light"), 0.2));
}

} // namespace

void Tree(Canvas& p_canvas, QPointF p_at, double p_radius)
{
    // Mixed treats a negative share as 0, so nearly a third of the trees keep the pure leaf
    // colour.
    const QColor leaf =
        Mixed(p_canvas.colour("leaf"), p_canvas.colour("leaf dark"), p_canvas.scatter.Between(-0.2, 0.45));
    switch (p_canvas.colour.season) {
    case TileSeason::SUMMER: return Broadleaf(p_canvas, p_at, p_radius, leaf);
    case TileSeason::WINTER: return Fir(p_canvas, p_at, p_radius, leaf);
    case TileSeason::DESERT: return Palm(p_canvas, p_at, p_radius * 1.2, leaf);
    }
}

void Broadleaf(Canvas& p_canvas, QPointF p_at, double p_radius, const QColor& p_leaf)
{
    const double turn = p_canvas.scatter.Between(0, 360);
    QPolygonF crown;
    // The crown is built at unit size, with six lobes and a radius between 0.8 and 1.1. The turn
    // is left out of the lobe terms, so it rotates the crown without changing its shape.
    for (int degrees = 0; degrees < 360; degrees += 15)
        crown << Heading(degrees + turn) *
                     (0.86 + 0.18 * std::abs(Heading(degrees * 3).y()) + 0.06 * Heading(degrees * 2).x());

    const auto layer = [&](double p_lean, double p_size, const QColor& p_colour) {
        const double size = p_radius * p_size;
        p_canvas.Fill(QTransform::fromScale(size, size).map(crown).translated(p_at + kShadowFall * p_radius * p_lean),
                      p_colour);
    };
    layer(0.38, 1, p_canvas.colour("shadow", 0.24));
    layer(0, 1, Mixed(p_leaf, p_canvas.colour("leaf dark"), 0.7));
    layer(-0.13, 0.8, p_leaf);
    layer(-0.3, 0.44, p_canvas.colour("leaf light", 0.55));
}

void Palm(Canvas& p_canvas, QPointF p_at, double p_radius, const QColor& p_leaf)
{
    const double turn = p_canvas.scatter.Between(0, 50);
    p_canvas.Fill(Star(p_at + kShadowFall * p_radius * 0.45, p_radius, 7, 0.4, turn), p_canvas.colour("shadow", 0.22));
    p_canvas.Fill(Star(p_at, p_radius, 7, 0.4, turn), Mixed(p_leaf, p_canvas.colour("leaf dark"), 0.5));
    // Seven fronds stand about 51 degrees apart, so a turn of 26 puts the light ones between the
    // dark ones.
    p_canvas.Fill(Star(p_at, p_radius * 0.75, 7, 0.28, turn + 26), Mixed(p_leaf, p_canvas.colour("leaf light"), 0.5));
}

void Tuft(Canvas& p_canvas, QPointF p_at, double p_height, const QColor& p_colour)
{
    for (int blade = -2; blade <= 2; ++blade) {
        const QPointF root = p_at + QPointF(blade * p_height * 0.2, 0);
        // The outermost blades lean 34 degrees and have 0.6 of the full height.
        const QPointF tip = root + Heading(-90 + 17 * blade) * p_height * (1 - 0.2 * std::abs(blade));
        p_canvas.Fill({root - QPointF(0.8, 0), tip, root + QPointF(0.8, 0)}, p_colour);
    }
}

void Field(Canvas& p_canvas, const QPolygonF& p_corners, double p_opacity)
{
    constexpr const char* kCrops[] = {"crop", "pasture", "plough", "pasture", "crop"};
    constexpr int kFurrows = 8;
    // A draw stays below its upper bound, so the index is at most 4. Listing crop and pasture
    // twice gives each two fifths of the fields.
    p_canvas.Fill(p_corners, p_canvas.colour(kCrops[int(p_canvas.scatter.Between(0, std::size(kCrops)))], p_opacity));

    // The furrows join opposite sides, starting from side 0 or side 1, so p_corners needs four
    // corners in order around the field.
    const int first = p_canvas.scatter.Chance(0.5);
    for (int furrow = 1; furrow < kFurrows; ++furrow) {
        const double share = double(furrow) / kFurrows;
        p_canvas.Stroke({p_corners[first] * (1 - share) + p_corners[first + 1] * share,
                         p_corners[(first + 3) % 4] * (1 - share) + p_corners[first + 2] * share},
                        p_canvas.colour("earth", 0.22 * p_opacity), 1.1);
    }
}

// The answer depends on the rounded position alone and takes no draw from the scatter. Asking
// again for the same spot gives the same result, and ruin does not shift later draws. About four
// in five positions burn.
bool IsBurnt(const Canvas& p_canvas, QPointF p_at)
{
    return p_canvas.subject.ruined && Hash(qRound(p_at.x()), qRound(p_at.y()), 0) < 0.8;
}

void Building(Canvas& p_canvas, QPointF p_at, double p_degrees, QSizeF p_size, const QColor& p_roof)
{
    // The walls are centred on the origin of this frame, and frame.shadow is the shadow's
    // direction as seen in the turned axes.
    const Frame frame(p_canvas, p_at, p_degrees);
    const QPolygonF walls = Box({}, p_size.width(), p_size.height());
    if (IsBurnt(p_canvas, p_at)) {
        p_canvas.Fill(walls, p_canvas.colour("soot", 0.6));
        p_canvas.Stroke(walls, p_canvas.colour("concrete"), 1.8, {5, 1.5, 3, 1});
        return;
    }
    p_canvas.Fill(walls.translated(frame.shadow * 2.8), p_canvas.colour("shadow", 0.38));
    // Only a rim of 0.7 pixels shows around the roof that is filled next.
    p_canvas.Fill(Box({}, p_size.width() + 1.4, p_size.height() + 1.4), p_canvas.colour("ink", 0.6));
    p_canvas.Fill(walls, p_roof);
    // Desert roofs are flat, with a shaded inner area that needs a building more than 4 pixels
    // across each way.
    if (p_canvas.In(TileSeason::DESERT))
        p_canvas.Fill(Box(frame.shadow * -0.5, p_size.width() - 4, p_size.height() - 4),
                      p_canvas.colour("shadow", 0.14));
    else
        PitchedRoof(p_canvas, p_size, p_roof, frame.shadow);
}

void House(Canvas& p_canvas, QPointF p_at, double p_degrees, QSizeF p_size)
{
    // Drawn even if the building turns out burnt, so that later draws stay in step.
    const double pick = p_canvas.scatter.Between(0, 1);
    Building(p_canvas, p_at, p_degrees, p_size,
             p_canvas.colour(pick < 0.56   ? "roof"
                             : pick < 0.88 ? "roof other"
                                           : "slate"));
}

void Ship(Canvas& p_canvas, QPointF p_at, double p_degrees, double p_length)
{
    // The hull is drawn 40 units long with its bow towards positive x. A ship of 54 pixels is
    // scaled by 1.35.
    const Frame frame(p_canvas, p_at, p_degrees, p_length / 40);
    const QPolygonF hull{{20, 0},  {16, 2.8},   {10, 4.4},   {-15, 4.4}, {-19, 2.6},
                         {-20, 0}, {-19, -2.6}, {-15, -4.4}, {10, -4.4}, {16, -2.8}};
    const bool wrecked = p_canvas.subject.ruined;
    p_canvas.Fill(hull.translated(frame.shadow * 2), p_canvas.colour("shadow", 0.3));
    p_canvas.Fill(hull, p_canvas.colour(wrecked ? "soot" : "concrete"));
    p_canvas.Outline(hull, p_canvas.colour("ink"), 1.05);
    for (const double hatch : {-12.5, 5.5, 11.0})
        p_canvas.Fill(Box({hatch, 0}, 4, 4), p_canvas.colour("slate"));
    p_canvas.Fill(Box({-3.5, 0}, 9, 6), p_canvas.colour(wrecked ? "slate" : "light"));
    p_canvas.Disc({-4.5, 0}, 1.7, p_canvas.colour("soot"));
}

void Crater(Canvas& p_canvas, QPointF p_at, double p_radius)
{
    p_canvas.Blot(p_at, p_radius * 2.6, p_canvas.colour("soot", 0.4));
    p_canvas.Fill(Blob(p_at, {p_radius * 1.3, p_radius * 1.3}, 0.3, p_canvas.scatter.Seed()), p_canvas.colour("earth"));
    p_canvas.Disc(p_at, p_radius * 0.9, p_canvas.colour("soot", 0.85));
    // The pale patch lies on the shadow side, the reverse of a tree's highlight, which makes the
    // shape read as a hollow.
    p_canvas.Disc(p_at + kShadowFall * p_radius * 0.3, p_radius * 0.55, p_canvas.colour("earth", 0.5));
}

} // namespace Terrain
