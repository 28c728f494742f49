/*
 * Turns grid points and a seed into repeatable values, and blends those values into smooth noise.
 * Interpolated reads Hash at the four grid points around a position; Noise sums it over octaves,
 * while SeamlessNoise gives it a short period that matches the hex grid. No state is kept, so
 * equal arguments give equal results.
 */
#include "noise.h"

#include "geometry.h"

#include <cmath>

namespace Terrain {
namespace {

constexpr int kNoRepeat = 1 << 16;

double Interpolated(double p_x, double p_y, uint32_t p_seed, int p_columns, int p_rows)
{
    const int column = int(std::floor(p_x));
    const int row = int(std::floor(p_y));
    const auto at = [&](int p_right, int p_down) {
        // Adding four periods keeps the remainder from going negative down to four periods below
        // zero: with 5 columns, column -3 becomes 17 % 5 = 2.
        return Hash((column + p_right + 4 * p_columns) % p_columns, (row + p_down + 4 * p_rows) % p_rows, p_seed);
    };
    const double across = Ease(0, 1, p_x - column);
    const double down = Ease(0, 1, p_y - row);
    const double upper = at(0, 0) * (1 - across) + at(1, 0) * across;
    const double lower = at(0, 1) * (1 - across) + at(1, 1) * across;
    return 2 * (upper * (1 - down) + lower * down) - 1;
}

} // namespace

double Hash(int p_x, int p_y, uint32_t p_seed)
{
    // Without the + 1, point (0, 0) with seed 0 would stay zero through every step. Unsigned
    // overflow wraps, so negative coordinates are fine.
    uint32_t bits = uint32_t(p_x) * 0x9e3779b1u + uint32_t(p_y) * 0x85ebca77u + p_seed * 0xc2b2ae3du + 1;
    bits = (bits ^ (bits >> 16)) * 0x7feb352du;
    bits = (bits ^ (bits >> 15)) * 0x846ca68bu;
    return (bits ^ (bits >> 16)) / 4294967296.0;
}

double Noise(QPointF p_point, double p_size, uint32_t p_seed, int p_octaves)
{
    double x = p_point.x() / p_size;
    double y = p_point.y() / p_size;
    double sum = 0;
    double weight = 1;
    for (int octave = 0; octave < p_octaves; ++octave, weight /= 2) {
        // Each octave is turned as well as halved, which hides the grid.
        const double turnedX = 0.8 * x - 0.6 * y;
        const double turnedY = 0.6 * x + 0.8 * y;
        // Octaves use consecutive seeds, so noises meant to be independent need seeds at least
        // p_octaves apart.
        sum += weight * Interpolated(turnedX, turnedY, p_seed + octave, kNoRepeat, kNoRepeat);
        x = 2 * turnedX;
        y = 2 * turnedY;
    }
    // Divides by the sum of the weights: three octaves give 1 + 0.5 + 0.25 = 1.75, which is 2 - 2
    // * 0.125. With no octaves this would be 0 / 0.
    return sum / (2 - 2 * weight);
}

double SeamlessNoise(QPointF p_point, int p_cells, uint32_t p_seed)
{
    // Coordinates in which a step to any neighbouring hex is a whole number.
    const double columns = p_point.x() / (1.5 * kRadius);
    const double rows = p_point.y() / kHeight - columns / 2;
    // The scale and the period must both be p_cells, so that one hex step is exactly one period.
    return Interpolated(columns * p_cells, rows * p_cells, p_seed, p_cells, p_cells);
}

} // namespace Terrain
