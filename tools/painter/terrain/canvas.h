#pragma once

#include "geometry.h"
#include "model/tile_pieces.h"
#include "noise.h"
#include "palette.h"

#include <QPainter>

namespace Terrain {

// Which picture of which tile is wanted.
struct Subject {
    TilePieces::Joins joins = {};
    uint32_t seed = 0;
    bool frozen = false;
    bool ruined = false;
    // Starts clear, to be laid over another picture.
    bool overlay = false;
};

// The sun stands in the north-west, as on any map.
inline constexpr QPointF kShadowFall{0.75, 0.85};

// One picture in the making. It starts as the season's bare ground.
class Canvas {
public:
    Canvas(const Palette& p_palette, const Subject& p_subject);

    bool In(TileSeason p_season) const { return colour.season == p_season; }

    // Paints bare ground back, in step with the grain of the paper.
    QBrush Ground() const;

    void Cover(const QImage& p_paper);
    void Fill(const QPolygonF& p_shape, const QBrush& p_brush);
    void Outline(const QPolygonF& p_shape, const QColor& p_colour, double p_width);
    void Stroke(const Line& p_line, const QColor& p_colour, double p_width, const QList<qreal>& p_dashes = {});
    void Disc(QPointF p_centre, double p_radius, const QBrush& p_brush);
    // A stain that fades out towards its rim.
    void Blot(QPointF p_centre, double p_radius, QColor p_colour);
    // Points about p_spacing apart and at least p_margin inside the hex, from north to south.
    Line Spots(double p_spacing, double p_margin);

    const Palette& colour;
    const Subject subject;
    Scatter scatter;
    QImage image;
    QPainter painter;
};

// Draws in a thing's own frame, its x axis along p_degrees, for as long as this lives.
class Frame {
public:
    Frame(Canvas& p_canvas, QPointF p_origin, double p_degrees, double p_scale = 1);
    ~Frame() { _painter.restore(); }

    // The way that shadows fall, seen from inside the frame.
    const QPointF shadow;

private:
    QPainter& _painter;
};

QPolygonF Box(QPointF p_centre, double p_length, double p_breadth);

} // namespace Terrain
