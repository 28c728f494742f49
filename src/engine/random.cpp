/*
 * Draws repeatable random numbers by adding a constant to a 64-bit counter and mixing the result,
 * as SplitMix64 does. The shared generator serves the game, while two optional ones replace the
 * clock and the system's randomness once FixAllSources is given a seed.
 */
#include "engine/random.h"

#include "engine/date_time.h"

#include <QRandomGenerator>

namespace {

constexpr uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
constexpr int kFloatBits = 24;

uint64_t Mix(uint64_t p_bits)
{
    p_bits = (p_bits ^ p_bits >> 30) * 0xbf58476d1ce4e5b9;
    p_bits = (p_bits ^ p_bits >> 27) * 0x94d049bb133111eb;
    return p_bits ^ p_bits >> 31;
}

SeededRandom sharedGenerator{DateTime::Now().Ticks()};
std::optional<SeededRandom> fixedClock;
std::optional<SeededRandom> fixedDice;

} // namespace

// The seed is mixed because the weather seeds its generators with neighbouring numbers.
SeededRandom::SeededRandom(int64_t p_seed) : _state(Mix(uint64_t(p_seed) + kGoldenRatio)) {}

uint64_t SeededRandom::Next()
{
    return Mix(_state += kGoldenRatio);
}

int SeededRandom::Range(int p_min, int p_max)
{
    // Drawn before the check, so that an empty range also uses up one step.
    const uint64_t draw = Next();
    if (p_max <= p_min)
        return p_min;
    // In 64 bits the width cannot overflow. For -2 to 3 it is 5, so a draw of 13 leaves 3 and
    // gives 1.
    return int(p_min + int64_t(draw % uint64_t(int64_t(p_max) - p_min)));
}

float SeededRandom::Range(float p_min, float p_max)
{
    // A float holds 24 bits exactly, so the top 24 bits divided by their largest value reach both
    // 0 and 1.
    const float share = float(Next() >> (64 - kFloatBits)) / float((1 << kFloatBits) - 1);
    return p_min + (p_max - p_min) * share;
}

int Random::Range(int p_min, int p_max)
{
    return sharedGenerator.Range(p_min, p_max);
}

float Random::Range(float p_min, float p_max)
{
    return sharedGenerator.Range(p_min, p_max);
}

void Random::Seed(int p_seed)
{
    sharedGenerator = SeededRandom(p_seed);
}

void Random::SeedFromClock()
{
    // The clock counts only milliseconds, so the old state keeps two quick seedings from repeating each other.
    const uint64_t reading = fixedClock ? fixedClock->Next() : DateTime::Now().Ticks() ^ sharedGenerator.Next();
    Seed(int(reading));
}

void Random::FixAllSources(std::optional<int64_t> p_seed)
{
    fixedClock.reset();
    fixedDice.reset();
    if (p_seed) {
        SeededRandom seeds(*p_seed);
        fixedClock.emplace(seeds.Next());
        fixedDice.emplace(seeds.Next());
    }
    // Must come last, since it reads the clock that was just fixed or freed.
    SeedFromClock();
}

uint8_t Dice::NextByte()
{
    return uint8_t(fixedDice ? fixedDice->Next() : QRandomGenerator::system()->generate());
}
