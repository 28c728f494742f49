/*
 * Renders SVG drawings to JPEG at a fixed width, for the wallpaper and the mod templates. The
 * wallpaper gets grain between rendering and compression; the read-me is copied byte for byte.
 */
#include "stills.h"

#include "tool_main.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <algorithm>
#include <span>

namespace {

constexpr int kJpegQuality = 90;
constexpr int kWallpaperWidth = 2880;
constexpr int kTemplateWidth = 480;
constexpr int kGrain = 4;

QImage Render(const QString& p_path, int p_width)
{
    QSvgRenderer drawing(p_path);
    if (!drawing.isValid())
        throw Error(p_path + ": not a drawing");
    const QSize shape = drawing.viewBox().size();
    // The height follows the view box: a 200 by 100 drawing at width 480 becomes 240 high.
    QImage image(p_width, p_width * shape.height() / shape.width(), QImage::Format_RGB32);
    // A new image holds undefined pixels and this format has no transparency, so whatever the
    // drawing leaves open turns out black.
    image.fill(Qt::black);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    return image;
}

// Grain makes the paper look like paper, and hides the bands in the lamplight.
void AddGrain(QImage& o_image)
{
    // A default generator starts from a fixed seed, so the grain is the same on each run.
    QRandomGenerator random;
    // One span can cover the whole image because rows of 32-bit pixels have no padding between
    // them.
    for (QRgb& pixel :
         std::span(reinterpret_cast<QRgb*>(o_image.bits()), size_t(o_image.width()) * size_t(o_image.height()))) {
        // The upper bound is exclusive, hence the + 1: shifts run from -4 to 4. All three channels
        // share one shift, which changes brightness rather than hue.
        const int grain = random.bounded(-kGrain, kGrain + 1);
        const auto shifted = [grain](int p_channel) { return std::clamp(p_channel + grain, 0, 255); };
        pixel = qRgb(shifted(qRed(pixel)), shifted(qGreen(pixel)), shifted(qBlue(pixel)));
    }
}

QByteArray Jpeg(const QImage& p_image)
{
    QBuffer buffer;
    if (!p_image.save(&buffer, "JPEG", kJpegQuality))
        throw Error("Qt cannot write JPEG pictures");
    return buffer.data();
}

} // namespace

void PaintWallpaper(const AssetFolders& p_folders)
{
    QImage wallpaper = Render(p_folders.Source("art/wallpaper.svg"), kWallpaperWidth);
    AddGrain(wallpaper);
    p_folders.Write("resources/UI/Wallpaper.jpg", Jpeg(wallpaper));
}

void PaintModTemplates(const AssetFolders& p_folders)
{
    const QString sources = p_folders.Source("art/modding/");
    p_folders.Write("Modding/Thumbnail.jpg", Jpeg(Render(sources + "thumbnail.svg", kTemplateWidth)));
    p_folders.Write("Modding/NATO template.jpg", Jpeg(Render(sources + "symbol_template.svg", kTemplateWidth)));
    p_folders.Write("Modding/READ ME.rtf", Files::Read(sources + "read_me.rtf"));
}
