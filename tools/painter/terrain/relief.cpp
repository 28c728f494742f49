// High ground is modelled as heights, then tinted, shaded and contoured as a surveyor's map would be.

#include "looks.h"
#include "motifs.h"

namespace Terrain {
namespace {

// One height for each pixel, in pixels.
using Heights = std::vector<double>;

// Filled by position in the Paint functions below, so the order of the fields matters.
struct ReliefStyle {
    const char* lowTint;
    const char* highTint;
    // The high tint fades in between these two heights.
    double highFrom;
    double highTo;
    // Must stay above zero even when contourStrength is 0, because a remainder by zero is not a
    // number and would spoil the pixel.
    double contourInterval;
    double contourStrength;
    double shading;
};

// The ground sinks to nothing over p_skirt pixels before the edge, where any neighbour may lie.
Heights Survey(double p_skirt, const std::function<double(QPointF)>& p_height)
{
    // Stored row by row, so Render can use one index for both heights and pixels.
    Heights heights;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Whole pixels from the centre.
            const QPointF point(x - kWidth / 2, y - kHeight / 2); // NOLINT(bugprone-integer-division)
            const double share = Ease(0, p_skirt, Depth(point));
            // Negative heights are cut to zero, which lets the height functions dip below the
            // ground freely.
            heights.push_back(share > 0 ? share * std::max(0.0, p_height(point)) : 0);
        }
    return heights;
}

// Blends into the pixels already in the image, so the paper has to be there first and anything
// standing on the relief has to come later.
void Render(Canvas& p_canvas, const Heights& p_heights, const ReliefStyle& p_style)
{
    const Palette& colour = p_canvas.colour;
    const QRgb low = colour(p_style.lowTint).rgb(), high = colour(p_style.highTint).rgb();
    const QRgb contour = colour("contour").rgb(), light = colour("light").rgb(), shadow = colour("shadow").rgb();
    auto* pixels = reinterpret_cast<QRgb*>(p_canvas.image.bits());
    // The first and last rows are left out because the slope needs a neighbour above and below.
    for (int index = kWidth; index < kWidth * (kHeight - 1); ++index) {
        const double height = p_heights[index];
        if (height <= 0)
            continue;
        const double east = (p_heights[index + 1] - p_heights[index - 1]) / 2;
        const double south = (p_heights[index + kWidth] - p_heights[index - kWidth]) / 2;
        // The small addition keeps the division by slope finite on level ground.
        const double slope = std::sqrt(east * east + south * south) + 1e-6;
        // Positive where the ground rises to the south-east and so faces a light in the
        // north-west. A slope of 1 due east with shading 0.72 gives 0.72 * 0.75 / 1.41, about
        // 0.38.
        const double sun = p_style.shading * (0.75 * east + 0.66 * south) / std::sqrt(1 + slope * slope);
        // Contours lie at odd halves of the interval, so none runs along the foot at height 0.
        // With an interval of 5 they are at 2.5, 7.5 and so on, and a height of 8 is 0.5 away.
        const double toContour =
            std::abs(std::remainder(height - p_style.contourInterval / 2, p_style.contourInterval));

        QRgb pixel = Mixed(pixels[index], low, 0.8 * Ease(0, 14, height));
        pixel = Mixed(pixel, high, 0.85 * Ease(p_style.highFrom, p_style.highTo, height));
        pixel = sun > 0 ? Mixed(pixel, light, sun) : Mixed(pixel, shadow, -0.85 * sun);
        // Dividing by the slope turns a difference in height into pixels on the map, so lines keep
        // their width on steep and gentle ground. They come last so that tint and shade do not
        // cover them.
        pixels[index] = Mixed(pixel, contour, p_style.contourStrength * Ease(1.3, 0.2, toContour / slope));
    }
}

QPointF Warped(QPointF p_point, double p_reach, double p_size, int p_octaves)
{
    // The seeds are far enough apart that the octaves of one axis do not reuse those of the other.
    return p_point + p_reach * QPointF(Noise(p_point, p_size, 11, p_octaves), Noise(p_point, p_size, 23, p_octaves));
}

double HillHeight(QPointF p_point)
{
    struct Knoll {
        QPointF top;
        double reach;
        double height;
    };
    static constexpr Knoll kKnolls[] = {{{-38, -36}, 70, 27}, {{50, -8}, 66, 24}, {{-14, 50}, 60, 20},
                                        {{-72, 12}, 44, 9},   {{28, -66}, 42, 8}, {{42, 60}, 44, 9}};
    const QPointF point = Warped(p_point, 12, 36, 2);
    double height = 0;
    // Knolls add up where they overlap, which joins them with saddles.
    for (const Knoll& knoll : kKnolls)
        height += knoll.height * Ease(knoll.reach, 0, Length(point - knoll.top));
    return height;
}

double MountainHeight(QPointF p_point)
{
    struct Ridge {
        QPointF from;
        double fromHeight;
        QPointF to;
        double toHeight;
    };
    // Ridges that meet share a point and its height, so the crests run on without a step. A ridge
    // needs two different ends, since its length is divided by.
    static constexpr Ridge kRidges[] = {
        {{-6, -22}, 76, {-30, 4}, 50},  {{-30, 4}, 50, {-56, 16}, 56},   {{-6, -22}, 76, {22, 0}, 50},
        {{22, 0}, 50, {44, 30}, 62},    {{-6, -22}, 76, {-42, -76}, 20}, {{-6, -22}, 76, {20, -52}, 40},
        {{20, -52}, 40, {40, -62}, 44}, {{44, 30}, 62, {98, -2}, 16},    {{44, 30}, 62, {46, 86}, 18},
        {{44, 30}, 62, {4, 52}, 36},    {{4, 52}, 36, {-18, 66}, 42},    {{-56, 16}, 56, {-100, -6}, 16},
        {{-56, 16}, 56, {-62, 62}, 20}, {{-56, 16}, 56, {-70, -40}, 22}, {{40, -62}, 44, {72, -36}, 20},
        {{-18, 66}, 42, {-42, 90}, 14}};
    constexpr double kSteepness = 1.15;

    const QPointF point = Warped(p_point, 7, 20, 2);
    double height = 0;
    for (const Ridge& ridge : kRidges) {
        const QPointF run = ridge.to - ridge.from;
        const double along =
            std::clamp(QPointF::dotProduct(point - ridge.from, run) / QPointF::dotProduct(run, run), 0.0, 1.0);
        const double crest = ridge.fromHeight + (ridge.toHeight - ridge.fromHeight) * along;
        // The highest ridge wins. Flanks fall by 1.15 for each pixel from the crest, so the peak
        // of 76 reaches out (76 + 8) / 1.15, about 73 pixels.
        height = std::max(height, crest + 8 - kSteepness * Length(point - ridge.from - run * along));
    }
    const double gullies = 7 * std::abs(Noise(p_point, 15, 5, 2));
    // Low ground is pressed down to as little as 0.35 of its height while anything from 60 up
    // keeps it all, which steepens the slopes towards the top. Gullies fade out at the foot.
    return height * (0.35 + 0.65 * Ease(0, 60, height)) - gullies * Ease(0, 45, height);
}

double DuneHeight(QPointF p_point)
{
    constexpr double kWindward = 0.72;
    // One wave is about 44 pixels long: some 32 of gentle climb towards the south-east, then 12 of
    // steep fall.
    const double wave = (0.55 * p_point.x() + 0.83 * p_point.y() + 20 * Noise(p_point, 42, 3) + kWidth) / 44;
    const double phase = wave - std::floor(wave);
    const double rise = phase < kWindward ? phase / kWindward : (1 - phase) / (1 - kWindward);
    // Squaring gives wide troughs and sharp crests, between 4 and 14 high.
    return rise * rise * (9 + 5 * Noise(p_point, 40, 8));
}

double RockHeight(QPointF p_point)
{
    // Lowers the bed near the edge of the hex, so that rocks gather in the middle.
    const double bed = Noise(p_point, 30, 17, 3) - 0.5 * Ease(26, 4, Depth(p_point));
    // Two narrow ranges make cliffs of 7 and 6, and the wide one adds a gentle rise of 3.
    return 7 * Ease(0.02, 0.16, bed) + 6 * Ease(0.3, 0.42, bed) + 3 * Ease(-0.3, 0.6, bed);
}

} // namespace

void PaintHill(Canvas& p_canvas)
{
    // Surveyed on the first call and then shared by every hill, so a height function must not
    // depend on the canvas.
    static const Heights heights = Survey(16, HillHeight);
    Render(p_canvas, heights, {"upland", "summit", 20, 60, 5, 0.45, 0.72});
}

void PaintWoodedHill(Canvas& p_canvas)
{
    PaintHill(p_canvas);
    // The random limit blurs the tree line between heights 6 and 17, and the noise leaves
    // clearings.
    for (const QPointF& tree : p_canvas.Spots(13, 10))
        if (HillHeight(tree) < p_canvas.scatter.Between(6, 17) && Noise(tree, 30, 4) > -0.35)
            Tree(p_canvas, tree, p_canvas.scatter.Between(6, 9));
}

void PaintMountain(Canvas& p_canvas)
{
    static const Heights heights = Survey(12, MountainHeight);
    Render(p_canvas, heights, {"rock", "summit", 38, 62, 12, 0.12, 0.85});
}

void PaintDunes(Canvas& p_canvas)
{
    static const Heights heights = Survey(22, DuneHeight);
    Render(p_canvas, heights, {"upland", "sand", 6, 20, 1, 0, 0.62});
}

void PaintRocks(Canvas& p_canvas)
{
    static const Heights heights = Survey(8, RockHeight);
    Render(p_canvas, heights, {"rock", "summit", 10, 24, 1, 0, 0.7});
    for (const QPointF& spot : p_canvas.Spots(19, 8)) {
        const double size = p_canvas.scatter.Between(1.2, 3.2);
        const QPolygonF stone = Blob(spot, {size * 1.2, size}, 0.5, p_canvas.scatter.Seed());
        // The shadow is the same outline moved, so it has to be filled before the stone.
        p_canvas.Fill(stone.translated(kShadowFall * 1.6), p_canvas.colour("shadow", 0.45));
        p_canvas.Fill(stone, p_canvas.colour("rock"));
    }
}

} // namespace Terrain
