#pragma once

#include <QString>
#include <cstdint>

// A colour for the layers that do without Qt Gui.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Color&) const = default;

    // "#aarrggbb", which QML and QColor read.
    QString Name() const { return QString::asprintf("#%02x%02x%02x%02x", a, r, g, b); }
};
