#pragma once

#include "battlefield/view/counter_layer.h"
#include "battlefield/view/effect_layer.h"
#include "battlefield/view/order_layer.h"
#include "battlefield/view/sky_layer.h"
#include "battlefield/view/territory_layer.h"

#include <future>

// Gathers a frame from what the camera sees, so the cost follows the screen and not the map. What changes seldom, the
// ground, flags, names, borders and the counters that stand still, is kept from frame to frame in blocks of hexes, each
// made again when something in it changes.
class BoardPainter {
public:
    void Paint(const Lens& p_lens, float p_pixelRatio);

    Canvas canvas;

private:
    void PaintLayers();
    void FindHexesInView();
    void DrawTable();
    void DrawPictureOverlay();
    void DrawSketches();

    TerrainLayer _terrain;
    TerritoryLayer _territory;
    OrderLayer _orders;
    CounterLayer _counters;
    EffectLayer _effects;
    SkyLayer _sky;
    std::vector<TileGO*> _hexes;

    QString _overlayFile;
    std::future<std::pair<QImage, Vec2>> _overlayRead;
    QImage _overlay;
    Vec2 _overlayPixels;
};
