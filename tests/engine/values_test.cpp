/*
 * Checks small value types on their own: rounding, curves, an ordered map, dates and random draws,
 * mostly at the edges of their ranges.
 */
#include "engine/containers.h"
#include "engine/curve.h"
#include "engine/date_time.h"
#include "engine/random.h"
#include "support/engine_test.h"

namespace {

TEST(NumericsTest, TheThreeRoundingsDifferOnHalvesAndSurviveAnything)
{
    // Out-of-range values are clamped to the limits of int and NaN gives 0, where a plain cast
    // would be undefined.
    const struct {
        float value;
        int halfEven, halfAway, truncated;
    } cases[] = {{2.5f, 2, 3, 2},
                 {3.5f, 4, 4, 3},
                 {-2.5f, -2, -3, -2},
                 {NAN, 0, 0, 0},
                 {INFINITY, INT_MAX, INT_MAX, INT_MAX},
                 {-3e9f, INT_MIN, INT_MIN, INT_MIN}};
    for (const auto& [value, halfEven, halfAway, truncated] : cases) {
        EXPECT_EQ(RoundHalfEven(value), halfEven);
        EXPECT_EQ(RoundHalfAway(value), halfAway);
        EXPECT_EQ(Truncate(value), truncated);
    }
}

TEST(CurveTest, JoinsItsKeysAndIsLevelBeyondThem)
{
    // Values between keys are linear: at 3, halfway from 20 to 0, the result is 10. Before the
    // first key and after the last, the nearest key's value holds.
    const Curve curve{{0, 10}, {2, 20}, {4, 0}};
    for (const auto& [at, value] : {std::pair(-1.f, 10.f), {1, 15}, {2, 20}, {3, 10}, {9, 0}})
        EXPECT_EQ(curve.Evaluate(at), value);
}

TEST(OrderedMapTest, KeepsItsOrderAndItsIndexThroughErasures)
{
    OrderedMap<int, int> map;
    // Descending keys tell insertion order from sorted order. Erasing the first entry, 40, shifts
    // the position of all the others, so the lookups below fail if the index is not kept in step.
    // Adding 40 again puts it at the end.
    for (int key = 40; key > 0; --key)
        map[key] = -key;
    EXPECT_FALSE(map.insert(7, 0));
    EXPECT_TRUE(map.erase(40));
    map[40] = -40;
    EXPECT_EQ(map.begin()->first, 39);
    EXPECT_EQ(map.end()[-1].first, 40);
    for (int key = 1; key <= 40; ++key)
        EXPECT_EQ(map.ValueOr(key), -key);
    EXPECT_EQ(map.Find(41), nullptr);
}

TEST(DateTimeTest, CountsTicksFromYearOneAndStaysInTheCalendar)
{
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // A day the target month lacks becomes that month's last, here the 29th of a leap year. Beyond
    // the calendar's end, a date stops at its last day.
    EXPECT_EQ(DateTime(1940, 1, 31).AddMonths(1), DateTime(1940, 2, 29));
    EXPECT_EQ(DateTime(9999, 12, 1).AddDays(500), DateTime(9999, 12, 31));
    EXPECT_FALSE(DateTime::FromDate(1939, 2, 29));
    EXPECT_FALSE(DateTime::FromBinary(~uint64_t(0)));
}

TEST(RandomTest, ADrawTakesOneStepWhateverItsRange)
{
    SeededRandom narrow(5);
    SeededRandom wide(5);
    // Only one result is possible, yet the generator must still advance, or the two sequences
    // would part here.
    EXPECT_EQ(narrow.Range(3, 3), 3);
    wide.Range(INT_MIN, INT_MAX);
    EXPECT_EQ(narrow.Next(), wide.Next());
}

TEST(RandomTest, OneSeedFixesTheDiceAndTheClocksSeedings)
{
    const auto play = [](int p_seed) {
        const Sandbox sandbox(p_seed);
        std::vector<int> draws;
        for (int round = 0; round < 4; ++round) {
            // Seeding from the clock inside a sandbox has to follow the sandbox's seed, or two
            // runs with the same seed would differ.
            Random::SeedFromClock();
            draws.insert(draws.end(), {Random::Range(0, 1000), Dice::NextByte()});
        }
        return draws;
    };
    EXPECT_EQ(play(1), play(1));
    EXPECT_NE(play(1), play(2));
}

} // namespace
