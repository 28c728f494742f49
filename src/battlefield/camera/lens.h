#pragma once

#include "engine/vec2.h"

// What an orthographic camera shows of the board, and where. World y points up and pixel y down.
struct Lens {
    float PixelsPerUnit() const { return pixels.y / (2 * size); }
    Vec2 HalfExtent() const { return {size * pixels.x / pixels.y, size}; }

    Vec2 ToWorld(Vec2 p_pixel) const
    {
        const Vec2 offset = (p_pixel - corner - pixels / 2) / PixelsPerUnit();
        return {position.x + offset.x, position.y - offset.y};
    }
    Vec2 ToPixel(Vec2 p_world) const
    {
        const Vec2 offset = (p_world - position) * PixelsPerUnit();
        return corner + pixels / 2 + Vec2{offset.x, -offset.y};
    }
    bool Shows(Vec2 p_world, float p_margin = 0) const
    {
        const Vec2 half = HalfExtent();
        return std::abs(p_world.x - position.x) <= half.x + p_margin &&
               std::abs(p_world.y - position.y) <= half.y + p_margin;
    }

    bool operator==(const Lens&) const = default;

    Vec2 position;
    float size = 20; // Half the height, in world units.
    Vec2 corner;
    Vec2 pixels{1280, 720};
};
