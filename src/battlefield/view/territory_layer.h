#pragma once

#include "battlefield/scenery/territory.h"
#include "battlefield/view/terrain_layer.h"

#include <QHash>

// The colour at the heart of each country's counters.
class CountryColours {
public:
    std::optional<Color> Of(const Player& p_side);

private:
    QHash<QString, std::optional<Color>> _byCountry;
};

// Borders, and the political map with its names.
class TerritoryLayer : public QObject {
public:
    TerritoryLayer();

    void DrawBorders(Canvas& o_canvas);
    void DrawPoliticalMap(Canvas& o_canvas, Hexes p_hexes);
    void DrawCountryNames(Canvas& o_canvas);

private:
    struct Label {
        QString text;
        Vec2 centre;
        float size;
    };

    void ForgetBordersAround(const TileGO& p_hex);
    void MarkBlockOf(const Tile& p_tile);

    CountryColours _colours;
    std::optional<std::vector<Label>> _labels;
    // The border run of each hex, found when the hex first comes into view after the territory last changed. Finding
    // it asks all the neighbours, which on a large map are seldom in the processor's cache.
    Grid<uint8_t> _borders;
    // Drawn from those runs, block by block.
    Grid<KeptTriangles> _borderBlocks;
};
