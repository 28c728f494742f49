#pragma once

#include "battlefield/view/counter_layer.h"
#include "battlefield/view/effect_layer.h"
#include "battlefield/view/order_layer.h"
#include "battlefield/view/territory_layer.h"

// Gathers a frame from what the camera sees. Nothing is kept from frame to frame but looked-up pictures, so the cost
// follows the screen and not the map, and no geometry can go stale.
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
    std::vector<TileGO*> _hexes;

    QString _overlayFile;
    QImage _overlay;
    Vec2 _overlayPixels;
};
