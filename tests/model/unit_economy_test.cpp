/*
 * Checks what units cost in money, crew, turns and upkeep, and what healing, refilling and
 * upgrading them takes. A test makes units through the fixture's NewUnit, sets the fields that a
 * rule reads, calls the calculating method and compares the result with figures worked out
 * beforehand. The sides us and enemy, the rules and the current map are shared state that a test
 * may alter first, as are the global TurnState and MenuState. A calculated field keeps its last
 * value, so a changed rule shows only after the method is called again.
 */
#include "model/menu_state.h"
#include "sides_fixture.h"

using UnitEconomy = SidesTest;
namespace T = UnitType;
namespace F = UnitFilter;

// The fixture's stats give every class a base value of 68.
TEST_F(UnitEconomy, EachClassHasItsPriceManpowerProductionTimeAndUpkeep)
{
    struct Case {
        QLatin1StringView type;
        QLatin1StringView filter;
        const char* name;
        // A pointer to a bool member of Unit, so that one table can switch on a different trait in
        // each row; nullptr leaves the unit as its type, filter and name make it.
        bool Unit::*flag;
        int price;
        int manpower;
        int turns;
        float upkeep;
    };
    // The first two rows differ only in the case of one letter: "Militia" needs a crew of 5000,
    // "militia" the 15000 of other infantry. Type and filter also count apart, as the assault gun
    // shares the howitzer's filter but costs 215 against 145.
    const Case cases[] = {
        {T::kInfantry, F::kInfantry, "Militia", nullptr, 100, 5000, 1, 1},
        {T::kInfantry, F::kInfantry, "militia", nullptr, 100, 15000, 1, 1},
        {T::kInfantry, F::kInfantry, "Heavy infantry", &Unit::IsMechanized, 100, 15000, 2, 8},
        {T::kInfantry, F::kInfantry, "Partisans", &Unit::IsPartisans, 100, 0, 1, 0},
        {T::kInfantry, F::kInfantry, "General", &Unit::IsCommander, 60, 100, 1, 15},
        {T::kPlane, F::kInfantry, "Paratroopers", &Unit::IsParatrooper, 250, 15000, 1, 4.5f},
        {T::kTank, F::kTank, "Tank", &Unit::IsPrototype, 130, 5000, 2, 2.5f},
        {T::kArtillery, F::kArtillery, "Howitzer", nullptr, 145, 5000, 2, 3},
        {T::kTank, F::kArtillery, "Assault gun", nullptr, 215, 5000, 2, 2.5f},
        {T::kPlane, F::kFighter, "Scout", &Unit::IsRecon, 150, 1000, 2, 2.5f},
        {T::kPlane, F::kBomber, "Bomber", &Unit::HasABomb, 220, 3000, 2, 55},
        {T::kBoat, F::kBoat, "Grom", &Unit::IsDestroyer, 70, 3000, 4, 3},
        {T::kBoat, F::kBoat, "Class battleship", nullptr, 135, 10000, 10, 4.75f},
        {T::kBoat, F::kBoat, "Class heavy cruiser", &Unit::IsRADAR, 190, 7500, 7, 4.75f},
        {T::kBoat, F::kBoat, "Class carrier", &Unit::IsCarrier, 170, 10000, 15, 5},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Unit& unit = NewUnit(row.type, row.filter, row.name);
        if (row.flag)
            unit.*row.flag = true;
        unit.CalculateAndSetUnitPrice();
        unit.CalculateAndSetManpowerCost();
        unit.SetTurnToProduce();
        unit.CalculateAndSetUpkeepValue();
        EXPECT_EQ(unit.Cost, row.price);
        EXPECT_EQ(unit.manpowerCost, row.manpower);
        EXPECT_EQ(unit.TurnToProduce, row.turns);
        // The upkeeps in the table, such as 4.75, are exact in binary, so the floats are compared
        // without a tolerance.
        EXPECT_EQ(unit.UpkeepValue, row.upkeep);
    }
}

TEST_F(UnitEconomy, TheProgressivePriceFollowsTheCurrentPlayersPurchases)
{
    Unit& unit = NewUnit();
    unit.CustomCost = 121;
    unit.ProgressiveCost = 15;
    // The purchases are entered for enemy while another side has the turn, so the price stays at
    // 121. Once enemy is the current player its three purchases of this name count: 121 + 3 * 15 =
    // 166.
    enemy->PurchasedUnits[unit.Name] = 3;
    unit.CalculateAndSetUnitPrice();
    EXPECT_EQ(unit.Cost, 121);
    TurnState::currPlayer = enemy;
    unit.CalculateAndSetUnitPrice();
    EXPECT_EQ(unit.Cost, 166);
}

TEST_F(UnitEconomy, BritishShipsNeedHalfTheCrewDuringTheWar)
{
    Unit& ship = NewUnit(T::kBoat, F::kBoat, "Class battleship");
    ship.Country = Countries::kGreatBritain;
    // The same ship needs 10000 in peace, as in the table above; on 1 January 1945 half of that is
    // enough.
    for (const auto& [year, crew] : {std::pair{1945, 5000}, {1946, 10000}}) {
        CurrentMap().Date = DateTime(year, 1, 1);
        ship.CalculateAndSetManpowerCost();
        EXPECT_EQ(ship.manpowerCost, crew);
    }
}

// Every member reckons a unit's crew afresh when it opens a game, so the crew may not follow the unit's levels.
TEST_F(UnitEconomy, ATanketteKeepsItsCrewAsItGainsLevels)
{
    Unit& tankette = NewUnit(T::kTank, F::kTank, "Tankette");
    tankette.Armour = 16;
    tankette.MaxHP = tankette.BaseMaxHP = 50;
    tankette.CalculateAndSetManpowerCost();
    EXPECT_EQ(tankette.manpowerCost, 2500);
    // A higher MaxHP alone, as levels bring it, must leave the crew at 2500.
    tankette.MaxHP = 60;
    tankette.CalculateAndSetManpowerCost();
    EXPECT_EQ(tankette.manpowerCost, 2500);
    // With no base value to go by, a MaxHP of 50 must still give a tankette's crew.
    tankette.BaseMaxHP = 0;
    tankette.MaxHP = 50;
    tankette.CalculateAndSetManpowerCost();
    EXPECT_EQ(tankette.manpowerCost, 2500);
}

TEST_F(UnitEconomy, ProductionModifiersApplyInOrderAndNeverWrap)
{
    Unit& tank = NewUnit(T::kTank, F::kTank);
    tank.Armour = 30;
    tank.IsPrototype = tank.IsEliteUnit = true;
    TurnState::currPlayer = enemy;
    Adopt(Policies::Recruitment_boost_armoured);
    tank.SetTurnToProduce();
    EXPECT_EQ(tank.TurnToProduce, 4);
    MenuState::isEditor = true;
    tank.SetTurnToProduce();
    EXPECT_EQ(tank.TurnToProduce, 9);
    // The result is expected to stop at 255, the most that eight bits hold, instead of wrapping
    // round to a few turns.
    tank.CustomTurnProduction = 64;
    tank.SetTurnToProduce();
    EXPECT_EQ(tank.TurnToProduce, 255);
}

TEST_F(UnitEconomy, AnUpgradeTakesLongerTheDearerItIs)
{
    Unit& from = NewUnit();
    Unit& to = NewUnit();
    to.Cost = 250;
    // The price differences are 50, 150 and 250, which take 1, 2 and 3 turns.
    for (const auto& [oldCost, turns] : {std::pair<int16_t, int>{200, 1}, {100, 2}, {0, 3}}) {
        from.Cost = oldCost;
        EXPECT_EQ(to.GetUpgradeTurnProduction(from, 0), turns);
    }
    // From the last round the difference is still 250, worth 3 turns, yet a second argument of 5
    // gives 5.
    EXPECT_EQ(to.GetUpgradeTurnProduction(from, 5), 5);
}

TEST_F(UnitEconomy, HealingCostsMoneyManpowerExperienceAndTheTurn)
{
    rules.Manpower = rules.FiniteManpower = true;
    Unit& unit = NewUnit();
    unit.IsMotorized = true;
    unit.manpowerCost = 16000;
    unit.CurrHP = 40;
    unit.CurrAmmo = 5;
    unit.XP = 10;
    // The first round is one short in money and the second one short in manpower, so neither may
    // heal. The third has exactly enough and leaves both at zero. The assertion at the top of a
    // round judges the round before it.
    for (const auto& [money, manpower] : {std::pair{51, 1400}, {52, 1399}, {52, 1400}}) {
        ASSERT_EQ(unit.CurrHP, 40) << "healed without the means";
        us->MoneyAmount = money;
        us->ManpowerAvailable = manpower;
        unit.ResupplyHP();
    }
    EXPECT_EQ(unit.CurrHP, 75);
    EXPECT_EQ(unit.CurrAmmo, 8);
    EXPECT_EQ(unit.XP, 6);
    EXPECT_EQ(unit.ActionPoints, 0);
    EXPECT_EQ(us->MoneyAmount, 0);
    EXPECT_EQ(us->ManpowerAvailable, 0);
}

TEST_F(UnitEconomy, ARefillFollowsTheSupplyLevelAndComesOnceATurn)
{
    rules.ComplexSupplies = true;
    us->MoneyAmount = 100;
    Unit& unit = NewUnit();
    unit.CurrAmmo = 5;
    unit.CurrAutonomy = unit.CurrMP = 0;
    // At a supply level of 0 nothing is refilled, and the attempt must not count as the turn's
    // refill, or the next call would be turned away.
    unit.SupplyPercentage = 0;
    unit.ResupplyAmmoAndFuel();
    unit.SupplyPercentage = 40;
    unit.ResupplyAmmoAndFuel();
    // This second refill in the same turn must change nothing: ammunition stays at 7, fuel at 16,
    // and the money is charged once, leaving 90.
    unit.ResupplyAmmoAndFuel();
    EXPECT_EQ(unit.CurrAmmo, 7);
    EXPECT_EQ(unit.CurrAutonomy, 16);
    EXPECT_EQ(unit.CurrMP, unit.MaxMP);
    EXPECT_EQ(us->MoneyAmount, 100 - 2 - 8);
}

TEST_F(UnitEconomy, SupplyPricesFollowClassAndPolicies)
{
    Unit& ship = NewUnit(T::kBoat, F::kBoat);
    // A single missing point already costs 1 and five cost 2, so the price is a whole number that
    // does not vanish for a small need; a full tank costs nothing.
    for (const auto& [missing, cost] : {std::pair{0, 0}, {1, 1}, {5, 2}}) {
        ship.CurrAutonomy = static_cast<int16_t>(ship.MaxAutonomy - missing);
        EXPECT_EQ(ship.GetResupplyFuelCost(), cost);
    }

    Unit& unit = NewUnit();
    unit.IsMechanized = true;
    unit.CurrAutonomy -= 9;
    Adopt(Policies::Blitzkrieg);
    EXPECT_EQ(unit.GetResupplyFuelCost(), 36);
    // The same nine points of fuel that cost 36 now cost 18. The 5000 comes with HasABomb,
    // although the test took no ammunition from the unit.
    Adopt(Policies::Cheap_supplies);
    unit.HasABomb = true;
    EXPECT_EQ(unit.GetResupplyAmmoAndFuelCost(), 18 + 5000);
    rules.IsInfiniteAmmoAndFuel = true;
    EXPECT_EQ(unit.GetResupplyAmmoAndFuelCost(), 0);
}
