/*
 * Checks the hero names of the three branches: the size of some lists, and that no name occurs
 * twice within a branch.
 */
#include "content/hero_names.h"
#include "engine/built_in.h"
#include "engine/table.h"
#include "support/engine_test.h"

#include <set>

TEST(HeroNames, EachBranchHasItsOwnListForACountryNamedExactly)
{
    EXPECT_EQ(AirHeroes::PopulateAirHeroes("Nazi Germany").size(), 11u);
    EXPECT_EQ(BoatHeroes::PopulateAirHeroes("Nazi Germany").size(), 6u);
    EXPECT_EQ(GroundHeroes::PopulateAirHeroes("Nazi Germany").size(), 21u);
    // Names are matched exactly, so "france" in lower case finds nothing and gives an empty list.
    for (const char* country : {"Neutral", "None", "france", ""})
        EXPECT_TRUE(GroundHeroes::PopulateAirHeroes(country).empty()) << country;
}

// A name in use is not given out again, so a repeated one would be a hero lost.
TEST(HeroNames, NoNameIsRepeatedWithinABranch)
{
    // A set stores a repeated name once, even if two countries share it, so each repeat would
    // leave the total one short.
    std::set<QString> air, naval, ground;
    for (const Table::Row& row : Table::Read(BuiltIn::Path("tables/heroes.txt"))) {
        const QString country = row.Text("Country");
        std::ranges::copy(AirHeroes::PopulateAirHeroes(country), std::inserter(air, air.end()));
        std::ranges::copy(BoatHeroes::PopulateAirHeroes(country), std::inserter(naval, naval.end()));
        std::ranges::copy(GroundHeroes::PopulateAirHeroes(country), std::inserter(ground, ground.end()));
    }
    EXPECT_EQ(air.size(), 342u);
    EXPECT_EQ(naval.size(), 311u);
    EXPECT_EQ(ground.size(), 319u);
}
