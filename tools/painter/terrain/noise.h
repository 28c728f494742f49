#pragma once

#include <QPointF>

#include <cstdint>

namespace Terrain {

// A fixed value from 0 up to 1 for each grid point.
double Hash(int p_x, int p_y, uint32_t p_seed);

// Smooth noise from -1 to 1, with features about p_size pixels across and finer detail for each further octave.
double Noise(QPointF p_point, double p_size, uint32_t p_seed, int p_octaves = 1);

// Noise that repeats from hex to hex, so that neighbours agree along their edge. p_cells sets how fine it is.
double SeamlessNoise(QPointF p_point, int p_cells, uint32_t p_seed);

// The irregularities of one picture: the same on every machine for the same seed.
class Scatter {
public:
    explicit Scatter(uint32_t p_seed) : _seed(p_seed) {}

    double Between(double p_low, double p_high) { return p_low + (p_high - p_low) * Hash(_draws++, 0, _seed); }
    bool Chance(double p_share) { return Between(0, 1) < p_share; }
    QPointF Within(double p_reach) { return {Between(-p_reach, p_reach), Between(-p_reach, p_reach)}; }
    uint32_t Seed() { return uint32_t(Between(0, 1 << 24)); }

private:
    uint32_t _seed;
    int _draws = 0;
};

} // namespace Terrain
