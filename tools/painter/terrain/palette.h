#pragma once

#include "model/tile_kinds.h"

#include <QColor>
#include <QImage>
#include <QMap>

namespace Terrain {

// A season's colours, and the bare paper on which its pictures are drawn.
class Palette {
public:
    Palette(TileSeason p_season, QMap<QString, QColor> p_colours);

    QColor operator()(const char* p_name, double p_opacity = 1) const;

    const TileSeason season;
    QImage ground;
    QImage sea;
    QImage ice;

private:
    QMap<QString, QColor> _colours;
};

QColor Mixed(const QColor& p_from, const QColor& p_to, double p_share);
QRgb Mixed(QRgb p_from, QRgb p_to, double p_share);

} // namespace Terrain
