/*
 * Hands out the board's sprites and holds the code that paints them. Asking for one only finds or
 * makes its entry and gives it a paint function; the pixels come later, when that function is
 * called with a size. The maps are never pruned here, so an entry keeps its address and callers
 * may hold on to it. Shapes and letters are painted white on a transparent image, while grounds
 * are painted in full colour on an opaque one.
 */
#include "battlefield/view/sprites.h"

#include "battlefield/view/board_style.h"
#include "localisation/scene_translator.h"
#include "model/player_settings.h"
#include "ui/widgets/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kLargestText = 128;
constexpr int kLargestGround = 256;
constexpr int kLargestShape = 128;
constexpr int kLongestText = 48;

struct Typeface {
    const char* family;
    QFont::Weight weight;
    float halo; // As a share of the font's size.
    float spacing;
};
// Indexed by Lettering, so the rows must keep the order of that enum, and a new lettering needs a
// row here.
constexpr Typeface kTypefaces[] = {{kCondensedFace, QFont::Bold, 0, 0},
                                   {kCondensedFace, QFont::Bold, 0.11f, 0},
                                   {kSlabFace, QFont::Bold, 0.13f, 0.02f},
                                   {kSlabFace, QFont::Bold, 0.035f, 0.16f}};

QImage Blank(int p_width, int p_height)
{
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted on it.
    QImage image(p_width, p_height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The baseline lies at y = 0 until the painter is moved. The margin is equal above and below the
// capitals, which centres them whatever tails or accents the text has. With capitals 70 high,
// tails of 20 and a halo of 11, the margin is 31, the image 132 high and the baseline at 101.
QImage PaintText(const QString& p_text, const QString& p_family, const Typeface& p_face, int p_size)
{
    QFont font(p_family);
    font.setWeight(p_face.weight);
    font.setPixelSize(p_size);
    font.setLetterSpacing(QFont::AbsoluteSpacing, p_face.spacing * float(p_size));
    QPainterPath letters;
    letters.addText(0, 0, font, p_text);

    const qreal halo = p_face.halo * float(p_size);
    const QRectF bounds = letters.boundingRect();
    const int capitals = qRound(QFontMetricsF(font).capHeight());
    const int margin = qCeil(std::max({bounds.bottom(), -bounds.top() - capitals, 0.0}) + halo);
    // The extra pixel also keeps the width above zero for an empty text.
    QImage image = Blank(qCeil(bounds.width() + 2 * halo) + 1, capitals + 2 * margin);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(image.width() / 2.0 - bounds.center().x(), margin + capitals);
    // The pen straddles the outline, so twice the halo's width leaves one halo outside the
    // letters. The fill must come after it, to cover the half that falls inside.
    if (halo > 0)
        painter.strokePath(letters, QPen(ToQColor(Faded(Ink::kCharcoal, 0.85f)), 2 * halo, Qt::SolidLine, Qt::RoundCap,
                                         Qt::RoundJoin));
    painter.fillPath(letters, Qt::white);
    return image;
}

QBrush Falloff(qreal p_solidShare)
{
    QRadialGradient gradient({0.5, 0.5}, 0.5);
    gradient.setColorAt(p_solidShare, Qt::white);
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    return gradient;
}

// The layers shrink inwards and their opacities build up: 0.2 at the rim, and 1 - 0.8^8, about
// 0.83, where all eight overlap. That gives a soft edge without a blur.
void PaintShadow(QPainter& p_painter)
{
    constexpr int kLayers = 8;
    p_painter.setOpacity(0.2);
    for (int layer = 0; layer < kLayers; ++layer) {
        const qreal inset = 0.014 * layer;
        p_painter.drawRoundedRect(QRectF(inset, inset, 1 - 2 * inset, 1 - 2 * inset), 0.22 - inset, 0.22 - inset);
    }
}

// The stripes of neighbouring hexes meet: a step to any of them is a whole number of stripes.
void PaintHatching(QPainter& p_painter)
{
    constexpr int kStripes = 3;
    p_painter.fillRect(QRectF(0, 0, 1, 1), QColor(255, 255, 255, 110));
    p_painter.setPen(QPen(Qt::white, 0.14));
    // Stripes lie a third of the height apart and climb two thirds across the width, so a full
    // width is two stripes and a full height three. The range starts below zero and ends above
    // kStripes to fill the corners too.
    for (int stripe = -kStripes; stripe <= kStripes + 1; ++stripe)
        p_painter.drawLine(QLineF(0, qreal(stripe) / kStripes + 2.0 / 3, 1, qreal(stripe) / kStripes));
}

QImage PaintShape(Shape p_shape, int p_size)
{
    QImage image = Blank(p_size, p_size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the shapes are drawn in a unit square with y pointing down, whatever the size
    // in pixels. Pen widths are shares of that square as well.
    painter.scale(p_size, p_size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QRectF all(0, 0, 1, 1);
    switch (p_shape) {
    case Shape::Disc: painter.drawEllipse(all); break;
    case Shape::Glow: painter.fillRect(all, Falloff(0.15)); break;
    case Shape::Shadow: PaintShadow(painter); break;
    case Shape::Plate: painter.drawRoundedRect(QRectF(0, 0.19, 1, 0.62), 0.14, 0.14); break;
    case Shape::Arrowhead: painter.drawPolygon(QPolygonF({{1, 0.5}, {0.1, 0.04}, {0.3, 0.5}, {0.1, 0.96}})); break;
    case Shape::Hatching: PaintHatching(painter); break;
    default: painter.drawRect(all);
    }
    return image;
}

// Each hex paints its half of the grid line, which therefore costs nothing to draw and has no jagged edge.
void PaintGrid(QPainter& p_painter, QSizeF p_size)
{
    QPolygonF outline;
    for (const Vec2 corner : kHexCorners)
        outline << QPointF((0.5 + corner.x / kHexWidth) * p_size.width(),
                           (0.5 + corner.y / kRowPitch) * p_size.height());
    // The line is fainter on small hexes, where it would take up a larger share of the ground:
    // 0.11 at 45 pixels wide, 0.17 at 90.
    const float opacity = Lerp(0.05f, 0.17f, float(p_size.width()) / 90);
    p_painter.setPen(QPen(ToQColor(Faded(Ink::kCharcoal, opacity)), 2));
    p_painter.drawPolygon(outline);
}

// The pictures are laid in the order of the list, and the grid goes last so that none of them
// covers it. The image has no alpha channel: where the pictures are transparent, the fog colour
// shows.
QImage PaintGround(const QStringList& p_pictures, int p_width)
{
    QImage ground(p_width, qRound(float(p_width) * kRowPitch / kHexWidth), QImage::Format_RGB32);
    ground.fill(ToQColor(Ink::kFog));
    QPainter painter(&ground);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const QString& picture : p_pictures) {
        const QImage layer = Pictures::Load(picture, ground.size(), Pictures::Fit::Cover);
        painter.drawImage(ground.rect(), layer.isNull() ? Pictures::Load("Tile no graphics", ground.size()) : layer);
    }
    PaintGrid(painter, ground.size());
    return ground;
}
} // namespace

Sprites::Sprites()
{
    // All shapes get their paint function here, which is why Of can return an entry without
    // checking it.
    for (size_t shape = 0; shape < _shapes.size(); ++shape)
        _shapes[shape] = {[shape](int p_size) { return PaintShape(Shape(shape), p_size); }, kLargestShape};
}

Sprite& Sprites::Picture(const QString& p_picture, const QString& p_fallback)
{
    // The name alone is the key, so the fall-back given with the first request for a picture stays
    // in force for later ones.
    Sprite& sprite = _pictures[p_picture];
    if (!sprite.paint)
        sprite.paint = [p_picture, p_fallback](int p_size) {
            const QImage image = Pictures::Load(p_picture, {p_size, p_size});
            return image.isNull() ? Pictures::Load(p_fallback, {p_size, p_size}) : image;
        };
    return sprite;
}

Sprite& Sprites::Text(const QString& p_text, Lettering p_lettering)
{
    const size_t face = size_t(p_lettering);
    // The reader's script decides the face, as it does in the panels, so a change of language letters anew.
    const QString family = SceneTranslator::FaceOf(PlayerSettings::GetInstance().Language, kTypefaces[face].family);
    // The line break keeps family and text apart in the key. The whole text counts, though only
    // its first 48 characters are painted.
    Sprite& sprite = _texts[face][family + u'\n' + p_text];
    // Text of more than 16 characters gets half the largest size, 64 instead of 128, to limit how
    // wide its image grows.
    if (!sprite.paint)
        sprite = {[text = p_text.left(kLongestText), family, face](int p_size) {
                      return PaintText(text, family, kTypefaces[face], p_size);
                  },
                  p_text.size() > kLongestText / 3 ? kLargestText / 2 : kLargestText};
    return sprite;
}

Sprite& Sprites::Ground(const QStringList& p_pictures)
{
    // The order of the pictures is part of the key, since it decides which one lies on top.
    Sprite& sprite = _grounds[p_pictures.join('\n')];
    if (!sprite.paint)
        sprite = {[p_pictures](int p_width) { return PaintGround(p_pictures, p_width); }, kLargestGround};
    return sprite;
}
