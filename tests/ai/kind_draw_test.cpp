/*
 * Checks the kind that AI::DrawKind names for each of a hundred rolls, by setting an AI's fields
 * directly instead of opening a battle. A test first puts a new AI into one of two situations for
 * a given year, then hands ExpectRows a table of upper bounds. For each roll, ExpectRows seeds the
 * shared Random so that its first draw gives that roll, and compares the kind. This relies on
 * Random and SeededRandom giving the same numbers for the same seed.
 */
#include "ai/ai.h"
#include "engine/random.h"
#include "model/unit_kinds.h"

#include <gtest/gtest.h>

namespace F = UnitFilter;

// The kind the computer draws for each roll of 0 to 99, era by era. A major power is used so that no second draw
// decides, and each row is written as the rule reads.
class KindDrawTable : public testing::Test {
protected:
    struct Row {
        // Inclusive; a row begins just after the one before it. {5, kAA} and then {10, kAntitank}
        // stand for rolls 0 to 5 and 6 to 10, so the first row holds six rolls and the second
        // five.
        int last;
        QLatin1StringView kind;
    };

    // Lacking everything that it could buy, against planes and tanks, with nothing in the air.
    void Outnumbered(int p_year, bool p_isNavalPower)
    {
        AI& ai = Fresh();
        ai._currYear = p_year;
        ai._isNavalPower = p_isNavalPower;
        ai._hasAA = ai._hasAT = ai._hasArtillery = ai._hasTanks = ai._hasShips = ai._hasFighters = true;
        ai._hasAirport = ai._hasHarbour = ai._ownsEngineers = true;
        ai._numberOfEnemyPlanes = ai._numberOfEnemyTanks = 1;
        ai._numberOfOurInfantry = 5;
    }

    // Winning, with one fighter, no enemy in sight and every plane on offer.
    void Winning(int p_year)
    {
        AI& ai = Fresh();
        ai._currYear = p_year;
        ai._areWeWinning = true;
        // Harbour and ships are left unset, and no table for this situation has a row for boats.
        ai._hasFighters = ai._hasCAS = ai._hasStrategicBombers = ai._hasAirport = true;
        ai._hasTanks = ai._hasArtillery = true;
        ai._numberOfOurFighters = ai._numberOfOurPlanes = 1;
        ai._numberOfOurInfantry = 5;
        // Set by hand, as nothing here works it out from the counts above: one plane to five
        // infantry would make 0.2.
        ai._ourPlanesToGroundUnitsRatio = 0.1f;
    }

    // A seed whose first draw of a hundred is the roll.
    static int SeedFor(int p_roll)
    {
        // The loop ends only at a seed that fits, so the roll must lie within 0 to 99.
        for (int seed = 0;; ++seed)
            if (SeededRandom(seed).Range(0, 100) == p_roll)
                return seed;
    }

    void ExpectRows(std::initializer_list<Row> p_rows)
    {
        int roll = 0;
        for (const Row& row : p_rows)
            for (; roll <= row.last; ++roll) {
                // Seeded anew for each roll, as DrawKind would otherwise go on from wherever the
                // previous draw left the shared Random.
                Random::Seed(SeedFor(roll));
                EXPECT_EQ(_ai->DrawKind(), row.kind) << "roll " << roll;
            }
        // A table that stops early fails here: with a last row ending at 95, the count would stand
        // at 96.
        ASSERT_EQ(roll, 100);
    }

    AI& Fresh() { return _ai.emplace(); }

    std::optional<AI> _ai;
};

TEST_F(KindDrawTable, WorldWarsOutnumbered)
{
    Outnumbered(1941, false);
    ExpectRows({{5, F::kAA},
                {10, F::kAntitank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {35, F::kAA},
                {40, F::kBuilding},
                {50, F::kTank},
                {55, F::kBoat},
                {99, F::kInfantry}});
    // 1900 draws by the same rows as 1941. Being a naval power only stretches the boats from rolls
    // 51 to 55 to rolls 51 to 70, at the expense of the infantry.
    Outnumbered(1900, true);
    ExpectRows({{5, F::kAA},
                {10, F::kAntitank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {35, F::kAA},
                {40, F::kBuilding},
                {50, F::kTank},
                {70, F::kBoat},
                {99, F::kInfantry}});
}

TEST_F(KindDrawTable, WorldWarsWinning)
{
    Winning(1950);
    ExpectRows({{5, F::kFighter},
                {10, F::kTank},
                {20, F::kArtillery},
                {25, F::kFighter},
                {30, F::kCAS},
                {35, F::kBomber},
                {40, F::kInfantry},
                {50, F::kTank},
                {55, F::kArtillery},
                {99, F::kInfantry}});
}

TEST_F(KindDrawTable, ColdWar)
{
    Outnumbered(1951, false);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {55, F::kBoat},
                {65, F::kArtillery},
                {70, F::kAA},
                {75, F::kAntitank},
                {85, F::kAA},
                {90, F::kFighter},
                {95, F::kBuilding},
                {99, {}}});
    // Here the naval power's extra boats, rolls 56 to 60, come out of the artillery's row instead.
    Outnumbered(1960, true);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {60, F::kBoat},
                {65, F::kArtillery},
                {70, F::kAA},
                {75, F::kAntitank},
                {85, F::kAA},
                {90, F::kFighter},
                {95, F::kBuilding},
                {99, {}}});
    Winning(1960);
    ExpectRows({{35, F::kInfantry},
                {50, F::kTank},
                {65, F::kArtillery},
                {70, F::kFighter},
                {75, F::kTank},
                {80, F::kCAS},
                {85, F::kBomber},
                {90, F::kFighter},
                {95, F::kInfantry},
                {99, {}}});
}

TEST_F(KindDrawTable, AgeOfMuskets)
{
    Outnumbered(1899, false);
    ExpectRows({{60, F::kInfantry}, {75, F::kTank}, {85, F::kBoat}, {90, F::kBuilding}, {99, F::kArtillery}});
    Winning(1850);
    ExpectRows({{60, F::kInfantry}, {75, F::kTank}, {85, F::kArtillery}, {90, F::kInfantry}, {99, F::kArtillery}});
}
