/*
 * Checks what a unit's counter shows, through DescribeCounter or by counting refresh events, and
 * what lack of fuel does to a plane.
 */
#include "battlefield/counter/counter_look.h"
#include "support/battle_test.h"

using Counter = BattleTest;

TEST_F(Counter, WarnsOfLowAmmunition)
{
    NewMap(1, 1);
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();
    const auto warning = [&](int16_t p_left, int16_t p_full) {
        unit.CurrAmmo = p_left;
        unit.MaxAmmo = p_full;
        return DescribeCounter(*unit.unitGO).ammo;
    };
    // The limit lies between a third and four tenths: 1 of 3 and 3 of 10 warn, 4 of 10 does not. A
    // unit with no room for rounds, 0 of 0, gets no warning.
    EXPECT_TRUE(warning(1, 3) && warning(3, 10) && warning(0, 1));
    EXPECT_NE(warning(1, 3), warning(0, 3));
    EXPECT_FALSE(warning(1, 1) || warning(4, 10) || warning(0, 0));
}

TEST_F(Counter, APlaneWithoutFuelLimpsUnlessItIsAtAnAirport)
{
    DrawMap({".A...C"});
    GiveVP(*germany, 1, 0);
    GiveVP(*poland, 5, 0);
    Unit& parked = AddUnit(*germany, 0, 0, UnitType::kPlane, UnitFilter::kFighter);
    Unit& stranded = AddUnit(*germany, 3, 0, UnitType::kPlane, UnitFilter::kFighter);
    // The airport at column 1 also serves the hex beside it, so the plane at 0 keeps its 10
    // rounds, while the one at 3 is two hexes away and loses them.
    parked.CurrAutonomy = stranded.CurrAutonomy = 0;
    rules.RealisticPlanes = false;
    StartBattle();
    EXPECT_EQ(parked.CurrAmmo, 10);
    EXPECT_EQ(stranded.CurrAmmo, 0);
    EXPECT_EQ(stranded.CurrMP, 2);
}

TEST_F(Counter, OfTwoOnAHexOneIsShownAndTellsOfTheOther)
{
    NewMap(1, 1);
    const Unit& plane = AddUnit(*germany, 0, 0, UnitType::kPlane, UnitFilter::kFighter);
    const Unit& enemy = AddUnit(*poland, 0, 0);
    StartBattle();
    // The ground unit is on top at first; the switch below swaps the two, and the marker then
    // tells of the other one.
    EXPECT_FALSE(DescribeCounter(*plane.unitGO).isVisible);
    EXPECT_EQ(DescribeCounter(*enemy.unitGO).otherUnitMarker, "UI/Two units indicator/Own air");
    MapGO::ShowHideAirGroundUnit(true);
    EXPECT_FALSE(DescribeCounter(*enemy.unitGO).isVisible);
    EXPECT_EQ(DescribeCounter(*plane.unitGO).otherUnitMarker, "UI/Two units indicator/Enemy ground");
}

TEST_F(Counter, AUnitBelowZeroHitPointsKeepsTheFiguresItHad)
{
    NewMap(1, 1);
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();
    int refreshed = 0;
    On(&BoardEvents::CounterChanged, [&refreshed] { ++refreshed; });
    for (const int16_t hitPoints : {int16_t(-1), int16_t(0), int16_t(40)}) {
        refreshed = 0;
        unit.CurrHP = hitPoints;
        unit.unitGO->UpdateAllUnitsInfo();
        // Below zero the update sends no refresh, while zero itself still does.
        EXPECT_EQ(refreshed, hitPoints < 0 ? 0 : 1) << hitPoints;
    }
}
