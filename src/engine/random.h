#pragma once

#include <cstdint>
#include <optional>

// The same seed gives the same sequence on every platform, and every draw takes exactly one step.
class SeededRandom {
public:
    explicit SeededRandom(int64_t p_seed);

    // From p_min up to, but without, p_max. An empty range gives p_min.
    int Range(int p_min, int p_max);
    // From p_min to p_max, both included.
    float Range(float p_min, float p_max);
    uint64_t Next();

private:
    uint64_t _state;
};

// The game's shared generator. Whatever is only for show keeps a SeededRandom of its own.
namespace Random {

int Range(int p_min, int p_max);
float Range(float p_min, float p_max);
void Seed(int p_seed);
void SeedFromClock();

// Makes this generator, its seedings from the clock and the dice all follow from one seed. No seed frees them again.
void FixAllSources(std::optional<int64_t> p_seed);

} // namespace Random

// The cryptographic source behind the fair dice.
namespace Dice {

uint8_t NextByte();

} // namespace Dice
