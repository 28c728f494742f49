#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

class CountryColours;
class TileGO;

// The map from far above, as the minimap's camera sees it: terrain, fog, territory and the units in sight.
class MinimapPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    MinimapPicture();
    ~MinimapPicture() override;

    void paint(QPainter* p_painter) override;

private:
    void NoteChange(const TileGO& p_hex);
    void RefreshGround();
    void PaintHex(const TileGO& p_hex);
    void PaintUnits(QPainter& p_painter);

    std::unique_ptr<CountryColours> _colours;
    // Every hex is a brick, and every other column is half a brick higher.
    QImage _ground;
    int _brick = 2;
    std::vector<const TileGO*> _changed;
    bool _isAllChanged = true;
};
