#pragma once

#include "battlefield/scenery/cloud_manager.h"

#include <array>

class Canvas;
struct Sprite;

// Clouds, and the rain or snow of a bad turn.
class SkyLayer {
public:
    void Draw(Canvas& o_canvas);

private:
    void DrawClouds(Canvas& o_canvas);

    std::array<Sprite*, Cloud::kPictures> _clouds{};
};
