#pragma once

#include "model/hex_grid.h"

#include <QPointF>

// Lambert's equal-area azimuthal projection onto hexes, as the terrain cutter has it. A point of the sheet is measured
// in rows from the map's south-west corner, northwards and eastwards alike.
struct Projection {
    double latitude = 0;
    double longitude = 0;
    double column = 0; // where that centre falls
    double row = 0;
    double kmPerRow = 1;

    QPointF PointAt(double p_latitude, double p_longitude) const;
    double LatitudeAt(QPointF p_point) const;
};

QPointF CentreOf(HexCell p_cell);
// It may lie outside the map.
HexCell CellAt(QPointF p_point);
double Distance(QPointF p_from, QPointF p_to);
// Sides are numbered clockwise from north, as the edges of tile pieces are.
HexCell Across(HexCell p_cell, int p_side);
// -1 when the cells do not touch.
int SideTowards(HexCell p_from, HexCell p_to);
// The cells along a line through the points: each touches the next, and no turn is sharper than a gentle bend.
std::vector<HexCell> CellsAlong(const std::vector<QPointF>& p_points);
