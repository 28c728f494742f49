/*
 * Puts one German ship on a small sea with other ships around it and checks which tile the
 * computer's goal search picks. The other ships are arranged before the battle is opened; then
 * stock is taken, the ship's paths are worked out, and the search is given its enemy cities, in
 * that order, before FindShipGoal() chooses. GoalOf() holds these steps for the cases in the
 * table. The harbour test repeats them, because it aims at two harbours instead of the distant
 * city.
 */
#include "ai/goals/goal_search.h"
#include "computer_turn_fixture.h"

namespace {
using namespace UnitType;
namespace F = UnitFilter;

constexpr HexCell kBase{3, 2};
constexpr HexCell kEnemyCity{13, 4};

// Germany's ship sails from (3, 2) on a sea between two coasts, Poland's city at the east end of the southern one.
class ShipGoals : public ComputerTurnFixture {
public:
    using BattleTest::AddUnit;
    using BattleTest::germany;
    using BattleTest::OpenBattle;
    using BattleTest::poland;
    using ModelTest::At;

    ShipGoals()
    {
        DrawMap({"...............", "~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~", ".C...........C."}).Date =
            DateTime(1941, 6, 1);
        GiveVP(*germany, 1, 4);
        GiveVP(*poland, kEnemyCity.x, kEnemyCity.y);
        rules.IsFogOfWar = false;
    }

    Unit& Enemy(HexCell p_cell, QLatin1StringView p_type = kBoat, QLatin1StringView p_filter = F::kBoat)
    {
        return AddUnit(*poland, p_cell.x, p_cell.y, p_type, p_filter);
    }

    Tile* GoalOf(Unit& p_ship)
    {
        TakeStock();
        p_ship.unitGO->ShowPotentialPaths();
        GoalSearch search(*p_ship.unitGO, false);
        // The city is the one victory point given to the search, so a ship that finds no duty on
        // its way has this tile to fall back on.
        search.enemyVPs = AimAt({&At(kEnemyCity.x, kEnemyCity.y)}, search);
        return FindShipGoal(search).Goal();
    }
};

// Within its range of that hex, or that hex itself when the ship sails past every fight.
struct ShipCase {
    const char* what;
    // Null leaves the ship without a special kind, as the cruiser of these cases.
    bool Unit::*kind;
    // A lambda without captures fits this plain pointer. It is no member of the fixture, which is
    // why ShipGoals makes the inherited members it needs public.
    void (*arrange)(ShipGoals&);
    HexCell target;
};

const ShipCase kCases[] = {
    {"a destroyer hunts the submarine before a dearer cruiser",
     &Unit::IsDestroyer,
     [](ShipGoals& p_test) {
         p_test.Enemy({8, 1}).IsSubmarine = true;
         p_test.Enemy({5, 3}).Cost = 500;
     },
     {8, 1}},
    {"a cruiser leaves the submarine to the destroyers",
     nullptr,
     [](ShipGoals& p_test) {
         p_test.Enemy({8, 1}).IsSubmarine = true;
         p_test.Enemy({5, 3}).Cost = 500;
     },
     {5, 3}},
    {"a cruiser goes for a carrier first",
     nullptr,
     [](ShipGoals& p_test) {
         p_test.Enemy({5, 3});
         p_test.Enemy({8, 1}).IsCarrier = true;
     },
     {8, 1}},
    {"the dearer of two that it can sink",
     nullptr,
     [](ShipGoals& p_test) {
         Unit& cheap = p_test.Enemy({5, 3});
         Unit& dear = p_test.Enemy({8, 1});
         // Both are down to 2 so that either can be sunk and the price is left to decide. The dear
         // one is also the farther of the two.
         cheap.CurrHP = dear.CurrHP = 2;
         cheap.Cost = 100;
         dear.Cost = 300;
     },
     {8, 1}},
    {"a submarine passes a destroyer at full strength", &Unit::IsSubmarine,
     [](ShipGoals& p_test) {
         p_test.Enemy({6, 2}).IsDestroyer = true;
     },
     kEnemyCity},
    {"a submarine attacks a destroyer at half strength",
     &Unit::IsSubmarine,
     [](ShipGoals& p_test) {
         Unit& destroyer = p_test.Enemy({6, 2});
         destroyer.IsDestroyer = true;
         // Integer division rounds down, so an odd maximum gives slightly less than half and not
         // more.
         destroyer.CurrHP = destroyer.MaxHP / 2;
     },
     {6, 2}},
    {"a carrier takes no fight that cannot sink anything", &Unit::IsCarrier,
     [](ShipGoals& p_test) {
         p_test.Enemy({6, 2});
     },
     kEnemyCity},
    {"a convoy neither", &Unit::IsConvoy,
     [](ShipGoals& p_test) {
         p_test.Enemy({6, 2});
     },
     kEnemyCity},
    {"a cruiser escorts an allied carrier",
     nullptr,
     [](ShipGoals& p_test) { p_test.AddUnit(*p_test.germany, 6, 2, kBoat, F::kBoat).IsCarrier = true; },
     {6, 2}},
};

class ShipGoalCases : public ShipGoals, public testing::WithParamInterface<ShipCase> {};

TEST_P(ShipGoalCases, FollowTheDutiesOfItsKind)
{
    const ShipCase& c = GetParam();
    Unit& ship = AddUnit(*germany, kBase.x, kBase.y, kBoat, F::kBoat);
    ship.Name = "Emden cruiser";
    ship.CanAttackShips = true;
    if (c.kind)
        ship.*c.kind = true;
    c.arrange(*this);
    OpenBattle();

    const Tile* goal = GoalOf(ship);
    ASSERT_TRUE(goal) << c.what;
    const Tile& target = At(c.target.x, c.target.y);
    // The city must be met exactly. A duty is done from any tile within range, so there the
    // distance counts and not the tile.
    if (c.target == kEnemyCity)
        EXPECT_EQ(goal, &target) << c.what;
    else
        EXPECT_LE(StaticClass::GetHeuristicDistance(*goal, target), ship.Range)
            << c.what << ": " << goal->PosX << ", " << goal->PosY;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShipGoalCases, testing::ValuesIn(kCases));

TEST_F(ShipGoals, AnEmptyEnemyHarbourWithinReachComesFirstTheRichestOfThem)
{
    Unit& ship = AddUnit(*germany, kBase.x, kBase.y, kBoat, F::kBoat);
    for (const int x : {5, 7})
        GiveVP(*poland, x, 2);
    Enemy({4, 3});
    OpenBattle();
    // The incomes change places between the passes while the harbours and their order in the
    // search stay the same, so neither nearness nor order can explain the choice: the goal must
    // move from (7, 2) to (5, 2). The boat at (4, 3) must not draw the ship off in either pass.
    for (const auto& [poorer, richer] : {std::pair(5, 7), std::pair(7, 5)}) {
        At(poorer, 2).MoneyProductionPerTurn = 5;
        At(richer, 2).MoneyProductionPerTurn = 9;
        TakeStock();
        ship.unitGO->ShowPotentialPaths();
        GoalSearch search(*ship.unitGO, false);
        search.enemyVPs = AimAt({&At(5, 2), &At(7, 2)}, search);
        const Tile* goal = FindShipGoal(search).Goal();
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->PosX, richer);
    }
}
} // namespace
