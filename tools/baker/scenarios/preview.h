#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

class Draft;
class Map;
class QPainter;
class Tile;
struct AssetFolders;

// Draws a whole map from the pictures of its tiles, with its frontiers, objectives and forces.
class PreviewPainter {
public:
    explicit PreviewPainter(const AssetFolders& p_folders);

    QByteArray Jpeg(const Draft& p_draft, const Map& p_map);

private:
    const QImage& PictureOf(const Tile& p_tile, int p_width);
    void DrawTerritory(QPainter& o_painter, const Draft& p_draft, const Map& p_map) const;
    void DrawForces(QPainter& o_painter, const Map& p_map) const;

    QHash<QString, QColor> _colours;
    QHash<QString, QImage> _originals;
    QHash<std::pair<QString, QString>, QImage> _hexes; // of the map in hand, by name and season
};
