#pragma once

#include "engine/color.h"
#include "engine/numerics.h"
#include "engine/scheduler.h"
#include "model/hex_grid.h"

#include <QColor>

// The inks of the map. The first three are those of the interface's theme.
namespace Ink {
inline constexpr Color kPaper{236, 229, 211};
inline constexpr Color kCharcoal{18, 20, 22};
inline constexpr Color kBrass{232, 197, 115};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kRed{226, 62, 48};
inline constexpr Color kGreen{96, 200, 88};
inline constexpr Color kBlue{0, 178, 255};
inline constexpr Color kAmber{240, 180, 50};
inline constexpr Color kFog{164, 167, 182};
} // namespace Ink

constexpr Color Faded(Color p_colour, float p_opacity)
{
    p_colour.a = uint8_t(float(p_colour.a) * Clamp(p_opacity, 0, 1));
    return p_colour;
}

constexpr Color Mixed(Color p_from, Color p_to, float p_share)
{
    const auto mix = [p_share](float p_a, float p_b) { return uint8_t(Lerp(p_a, p_b, p_share)); };
    return {mix(p_from.r, p_to.r), mix(p_from.g, p_to.g), mix(p_from.b, p_to.b), p_from.a};
}

inline QColor ToQColor(Color p_colour)
{
    return {p_colour.r, p_colour.g, p_colour.b, p_colour.a};
}

inline Color FromQColor(const QColor& p_colour)
{
    return {uint8_t(p_colour.red()), uint8_t(p_colour.green()), uint8_t(p_colour.blue())};
}

inline constexpr int kHexSides = 6;
inline constexpr float kHexWidth = kColumnPitch * 4 / 3;
// Clockwise from the north-west, so that side i runs from corner i to the next.
inline constexpr Vec2 kHexCorners[kHexSides] = {
    {-kHexWidth / 4, kRowPitch / 2}, {kHexWidth / 4, kRowPitch / 2},   {kHexWidth / 2, 0},
    {kHexWidth / 4, -kRowPitch / 2}, {-kHexWidth / 4, -kRowPitch / 2}, {-kHexWidth / 2, 0}};

constexpr Vec2 HexCorner(int p_index)
{
    return kHexCorners[(p_index + kHexSides) % kHexSides];
}

// The game's seconds since then.
inline float Since(double p_time)
{
    return float(Scheduler::Time() - p_time);
}

// From 0 to 1 as p_elapsed reaches p_seconds: evenly, or fast at first or at last by a power above 1.
inline float EaseIn(float p_elapsed, float p_seconds, int p_power = 1)
{
    return float(std::pow(Clamp(p_elapsed / p_seconds, 0, 1), p_power));
}

inline float EaseOut(float p_elapsed, float p_seconds, int p_power)
{
    return 1 - EaseIn(p_seconds - p_elapsed, p_seconds, p_power);
}

// Evenly spread from 0 to 1, and always the same for one number.
constexpr float Scatter(uint32_t p_number)
{
    p_number = (p_number ^ p_number >> 16) * 0x7feb352dU;
    p_number = (p_number ^ p_number >> 15) * 0x846ca68bU;
    return float((p_number ^ p_number >> 16) >> 8) / (1 << 24);
}
