#pragma once

#include "battlefield/view/atlas.h"

#include <unordered_map>

// All are white and take their colour when drawn. Those with a halo stand out on any ground.
enum class Lettering { Figure, HaloedFigure, PlaceName, Title, Count };
enum class Shape { Solid, Disc, Glow, Shadow, Plate, Arrowhead, Hatching, Count };

// Every sprite that the board has asked for. References to them stay good.
class Sprites {
public:
    Sprites();

    // Its nominal size is its longer side. One that cannot be read shows the fall-back.
    Sprite& Picture(const QString& p_picture, const QString& p_fallback = {});
    // Its nominal size is the font's, and it is centred on its capitals.
    Sprite& Text(const QString& p_text, Lettering p_lettering);
    Sprite& Of(Shape p_shape) { return _shapes[size_t(p_shape)]; }
    // The ground of a hex: some pictures laid over each other, and its share of the grid.
    Sprite& Ground(const QStringList& p_pictures);

private:
    using Named = std::unordered_map<QString, Sprite>;

    Named _pictures;
    Named _grounds;
    std::array<Named, size_t(Lettering::Count)> _texts;
    std::array<Sprite, size_t(Shape::Count)> _shapes;
};
