/*
 * Holds a season's named colours and blends them into the paper for ground, sea and ice. The
 * constructor makes each paper with Wash, which mixes two colours pixel by pixel by the shares
 * from Mottle. Those shares are computed once and serve all palettes. The two forms of Mixed do
 * the blending here and for the painting code.
 */
#include "palette.h"

#include "engine/error.h"
#include "geometry.h"
#include "noise.h"

namespace Terrain {
namespace {

// Every plain hex shows the same picture, so anything bolder than this would read as wallpaper.
const std::vector<double>& Mottle()
{
    static const std::vector<double> mottle = [] {
        std::vector<double> shares;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QPointF point(x + 0.5, y + 0.5);
                // The shares run from about -0.07 to 0.67, and Mixed takes those below zero as
                // zero. The last term is grain of a single pixel, which needs no matching at the
                // edges.
                shares.push_back(0.3 + 0.07 * SeamlessNoise(point, 5, 1) + 0.1 * SeamlessNoise(point, 13, 2) +
                                 0.1 * SeamlessNoise(point, 37, 3) + 0.2 * (Hash(x, y, 4) - 0.5));
            }
        return shares;
    }();
    return mottle;
}

QImage Wash(const QColor& p_colour, const QColor& p_shade)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QRgb colour = p_colour.rgb();
    const QRgb shade = p_shade.rgb();
    // RGB32 rows have no padding, so one pointer can run through the image in the row order of
    // Mottle.
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());
    for (const double share : Mottle())
        *pixel++ = Mixed(colour, shade, share);
    return image;
}

} // namespace

Palette::Palette(TileSeason p_season, QMap<QString, QColor> p_colours)
    : season(p_season), _colours(std::move(p_colours))
{
    // The papers are made in the body because _colours is declared after them and would not yet be
    // filled in the initialiser list. A missing base colour throws from here.
    const Palette& colour = *this;
    ground = Wash(colour("ground"), colour("ground shade"));
    sea = Wash(colour("sea"), colour("sea").darker(107));
    ice = Wash(colour("ice"), colour("ice").lighter(111));
}

QColor Palette::operator()(const char* p_name, double p_opacity) const
{
    QColor colour = _colours.value(QString::fromLatin1(p_name));
    if (!colour.isValid())
        throw Error(QStringLiteral("The terrain palettes have no colour \"%1\".").arg(QLatin1StringView(p_name)));
    // Changes a copy, and replaces any opacity the stored colour had.
    colour.setAlphaF(float(p_opacity));
    return colour;
}

QColor Mixed(const QColor& p_from, const QColor& p_to, double p_share)
{
    // rgb() drops opacity, so the result is opaque even for translucent inputs.
    return Mixed(p_from.rgb(), p_to.rgb(), p_share);
}

QRgb Mixed(QRgb p_from, QRgb p_to, double p_share)
{
    // Shares become steps of 1/256. Mixing 100 with 200 at 0.3 gives 76 steps and (100 * 180 + 200
    // * 76) >> 8 = 129.
    const uint to = p_share <= 0 ? 0 : p_share >= 1 ? 256 : uint(p_share * 256);
    const auto blend = [&](uint p_mask) {
        // Red and blue fit in one multiplication because the empty byte between them takes the
        // fraction of red, which the mask then removes.
        return ((p_from & p_mask) * (256 - to) + (p_to & p_mask) * to) >> 8 & p_mask;
    };
    return 0xff000000 | blend(0xff00ff) | blend(0x00ff00);
}

} // namespace Terrain
