#pragma once

#include "battlefield/counter/counter_look.h"
#include "battlefield/view/canvas.h"

// A counter's look, with what the layout needs to know besides.
struct CounterFace {
    CounterLook look;
    float strength = 1; // Its share of full health.
    bool isRound = false;
    bool isSymbol = false;
};

struct CounterPlacement {
    Vec2 centre;
    float scale = 1;
    float opacity = 1; // of its background and picture
};

// The body is its background and picture, which the placement's opacity fades; the rest is what is written on it.
enum class CounterParts { All, Body, Rest };

// The smaller it is on screen, the less it says: its side, strength and readiness are the last to go.
void DrawCounter(Canvas& o_canvas, const CounterFace& p_face, const CounterPlacement& p_placement,
                 CounterParts p_parts = CounterParts::All);
