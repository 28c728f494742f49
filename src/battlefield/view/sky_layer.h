#pragma once

class Canvas;

// Clouds, and the rain or snow of a bad turn.
void DrawSky(Canvas& o_canvas);
