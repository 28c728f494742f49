/*
 * Sets up a picture whose origin is the hex's centre and offers the basic strokes and fills for
 * it. A canvas starts from a copy of the season's ground, or fully clear for an overlay. Frame
 * moves the same painter into a local frame and puts it back when destroyed, so frames must end in
 * the reverse order of their making.
 */
#include "canvas.h"

namespace Terrain {
namespace {

constexpr QPoint kCentre{kWidth / 2, kHeight / 2};

QImage Paper(const Palette& p_palette, const Subject& p_subject)
{
    if (!p_subject.overlay)
        return p_palette.ground.copy();
    QImage clear(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    return clear;
}

} // namespace

// The painter works on the image member, so the image must stay declared before it: made first,
// destroyed last. The palette is held by reference and must outlive the canvas.
Canvas::Canvas(const Palette& p_palette, const Subject& p_subject)
    : colour(p_palette), subject(p_subject), scatter(p_subject.seed), image(Paper(p_palette, p_subject)),
      painter(&image)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kCentre);
}

QBrush Canvas::Ground() const
{
    QBrush brush(colour.ground);
    // Brush textures start at the painter's origin, the hex's centre. Moving this one by (-128,
    // -111) lines it up with the paper's corner. Inside a Frame it would turn and scale with the
    // frame.
    brush.setTransform(QTransform::fromTranslate(-kCentre.x(), -kCentre.y()));
    return brush;
}

void Canvas::Cover(const QImage& p_paper)
{
    painter.drawImage(-kCentre, p_paper);
}

void Canvas::Fill(const QPolygonF& p_shape, const QBrush& p_brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(p_brush);
    // Winding fill keeps a shape solid where it overlaps itself; the default rule would leave
    // holes there.
    painter.drawPolygon(p_shape, Qt::WindingFill);
}

void Canvas::Outline(const QPolygonF& p_shape, const QColor& p_colour, double p_width)
{
    Stroke(Line(p_shape) << p_shape.first(), p_colour, p_width);
}

void Canvas::Stroke(const Line& p_line, const QColor& p_colour, double p_width, const QList<qreal>& p_dashes)
{
    QPen pen(p_colour, p_width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in pen widths: a dash of 3 with a pen 2 wide is 6 pixels long.
    if (!p_dashes.isEmpty())
        pen.setDashPattern(p_dashes);
    painter.setPen(pen);
    painter.drawPolyline(p_line);
}

void Canvas::Disc(QPointF p_centre, double p_radius, const QBrush& p_brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(p_brush);
    painter.drawEllipse(p_centre, p_radius, p_radius);
}

void Canvas::Blot(QPointF p_centre, double p_radius, QColor p_colour)
{
    QRadialGradient gradient(p_centre, p_radius);
    gradient.setColorAt(0.25, p_colour);
    // The rim keeps the same colour at zero alpha, so the stain fades without changing its hue.
    p_colour.setAlpha(0);
    gradient.setColorAt(1, p_colour);
    Disc(p_centre, p_radius, gradient);
}

Line Canvas::Spots(double p_spacing, double p_margin)
{
    Line spots;
    const int reach = int(kRadius / p_spacing) + 1;
    for (int row = -reach; row <= reach; ++row)
        for (int column = -reach; column <= reach; ++column) {
            // Odd rows are moved by half a step and rows lie 0.866 apart, which gives a triangular
            // grid before the scatter. Scatter is drawn even for spots that are then rejected, so
            // the margin does not disturb the others.
            const QPointF spot = p_spacing * (QPointF(column + (row & 1) * 0.5, row * 0.866) + scatter.Within(0.36));
            if (Depth(spot) >= p_margin)
                spots << spot;
        }
    std::stable_sort(spots.begin(), spots.end(), [](QPointF p_a, QPointF p_b) { return p_a.y() < p_b.y(); });
    return spots;
}

// The shadow is turned back by the frame's angle so that it falls the same way on the picture: at
// 90 degrees (0.75, 0.85) becomes (0.85, -0.75) here.
Frame::Frame(Canvas& p_canvas, QPointF p_origin, double p_degrees, double p_scale)
    : shadow(QTransform().rotate(-p_degrees).map(kShadowFall)), _painter(p_canvas.painter)
{
    _painter.save();
    _painter.translate(p_origin);
    _painter.rotate(p_degrees);
    _painter.scale(p_scale, p_scale);
}

QPolygonF Box(QPointF p_centre, double p_length, double p_breadth)
{
    const double x = p_length / 2;
    const double y = p_breadth / 2;
    return QPolygonF{{-x, -y}, {x, -y}, {x, y}, {-x, y}}.translated(p_centre);
}

} // namespace Terrain
