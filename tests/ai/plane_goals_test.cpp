/*
 * Tests which hex a German plane is sent to, by running FindFighterGoal or FindBomberGoal on a
 * small open board. Each table row arranges units around the plane's base; Check then opens the
 * battle, sets what the cities produce, and compares the goal with the hex named in the row or
 * with a free one beside it. GoalOf stands between them: it takes stock as the computer would at
 * the start of its turn and gives the search a single enemy city to aim at. Units are added before
 * the battle opens, since the search works on the plane's unitGO.
 */
#include "ai/goals/goal_search.h"
#include "computer_turn_fixture.h"

namespace {
using namespace UnitType;
namespace F = UnitFilter;

// In column 6 of 15 and on the middle row of seven, so the columns given in the cases show at a
// glance how far a target lies from the plane.
constexpr HexCell kBase{6, 3};

// Germany's plane takes off from (6, 3), between Germany's city at (1, 3) and Poland's at (13, 3).
class PlaneGoals : public ComputerTurnFixture {
public:
    using BattleTest::AddUnit;
    using BattleTest::germany;
    using BattleTest::GiveVP;
    using BattleTest::OpenBattle;
    using BattleTest::poland;
    using ModelTest::At;

    PlaneGoals()
    {
        // The base fixture has already drawn a map of its own; this one is drawn before the
        // victory points, whose cities it holds at columns 1 and 13.
        DrawMap({"...............", "...............", "...............", ".C...........C.", "...............",
                 "...............", "..............."})
            .Date = DateTime(1941, 6, 1);
        GiveVP(*germany, 1, 3);
        GiveVP(*poland, 13, 3);
        rules.IsFogOfWar = false;
    }

    Unit& Plane(QLatin1StringView p_filter)
    {
        Unit& plane = AddUnit(*germany, kBase.x, kBase.y, kPlane, p_filter);
        plane.AirDamage = plane.BaseAirDamage = 20;
        return plane;
    }

    // One that any of our planes would finish off.
    Unit& Weak(Player& p_owner, HexCell p_cell, QLatin1StringView p_type, QLatin1StringView p_filter)
    {
        // Returned by reference so that a case can go on to set the cost, which decides between
        // two targets that can both be destroyed.
        Unit& unit = AddUnit(p_owner, p_cell.x, p_cell.y, p_type, p_filter);
        unit.CurrHP = 2;
        return unit;
    }

    Tile* GoalOf(Unit& p_plane, Verdict (*p_find)(GoalSearch&))
    {
        TakeStock();
        // Done after taking stock and before the search is built, in the order that the search
        // expects to find its plane prepared.
        p_plane.unitGO->ShowPotentialPaths();
        GoalSearch search(*p_plane.unitGO, false);
        // Poland's city replaces the list that the computer would make, so a goal beside or on the
        // way to an enemy city can refer to (13, 3) only.
        search.enemyVPs = AimAt({&At(13, 3)}, search);
        return p_find(search).Goal();
    }

    static Tile* FreeNeighbour(HexCell p_cell, bool p_isLast)
    {
        Tile* found = nullptr;
        // Goes through the neighbours in the order the tile lists them. With p_isLast each free
        // one replaces the one before; without it the first is kept. Only a plane makes a hex
        // taken, so ground units do not matter. The result is null if planes hold them all, and
        // Check reads its position, so a case's hex needs at least one free neighbour.
        for (Tile* next : At(p_cell.x, p_cell.y).neighbours)
            if (!next->AirUnit && (p_isLast || !found))
                found = next;
        return found;
    }
};

// In the cases a target on the ground is met on its own hex, while a plane, friend or enemy, is
// met on a hex beside it.
enum Where { Exactly, FirstBeside, LastBeside };

// Two enemy bombers, the fighter and so many more German fighters, and a second German city at (4, 1).
template <int Escorts> void BombersAgainst(PlaneGoals& p_test, Unit&)
{
    p_test.AddUnit(*p_test.poland, 9, 2, kPlane, F::kBomber);
    p_test.AddUnit(*p_test.poland, 10, 4, kPlane, F::kBomber);
    // The escorts stand at (5, 2) and (5, 4), on either side of the base's row. The count is a
    // template argument because a case holds a plain function pointer, which could not carry a
    // captured number.
    for (int escort = 0; escort < Escorts; ++escort)
        p_test.AddUnit(*p_test.germany, 5, 2 + 2 * escort, kPlane, F::kFighter);
    p_test.GiveVP(*p_test.germany, 4, 1);
}

// What the case sets up before the board opens, and what the hexes produce once it is open. The goal is that hex, or
// the first or last free one beside it.
struct GoalCase {
    const char* what;
    QLatin1StringView filter;
    void (*arrange)(PlaneGoals&, Unit& p_plane);
    // Applied by Check after the battle has opened, and before the goal is looked for.
    std::vector<std::pair<HexCell, int16_t>> production;
    HexCell goal;
    Where where;
    bool hasAttacked = false;
};

// The bomber cases fix when a fighter stays to guard a city. Alone against two it guards the
// richest, 20 before 10. Two against two it guards a city worth 30 but leaves one worth 29 and
// goes for the bomber. Three against two it goes for the bomber even though a city is worth 30.
// The nearer bomber is the one at (9, 2), three columns from the base; the other is four away.
const GoalCase kFighterCases[] = {
    {"a tank that it can destroy, from above",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) {
         p_test.Weak(*p_test.poland, {8, 3}, kTank, F::kTank);
     },
     {},
     {8, 3},
     Exactly},
    {"a plane that it can destroy, from beside",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) {
         p_test.Weak(*p_test.poland, {8, 3}, kPlane, F::kBomber);
     },
     {},
     {8, 3},
     FirstBeside},
    {"the dearer of two that it can destroy",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) {
         p_test.Weak(*p_test.poland, {8, 3}, kTank, F::kTank).Cost = 100;
         // The dearer tank is also the farther one, three columns away against two, so cost has to
         // outweigh nearness.
         p_test.Weak(*p_test.poland, {9, 2}, kTank, F::kTank).Cost = 300;
     },
     {},
     {9, 2},
     Exactly},
    {"alone against two bombers, the richest city",
     F::kFighter,
     BombersAgainst<0>,
     {{{4, 1}, 20}, {{1, 3}, 10}},
     {4, 1},
     Exactly},
    {"two against two bombers, only a city worth 30",
     F::kFighter,
     BombersAgainst<1>,
     {{{4, 1}, 20}, {{1, 3}, 30}},
     {1, 3},
     Exactly},
    {"two against two bombers, and no city worth 30: the nearer bomber",
     F::kFighter,
     BombersAgainst<1>,
     {{{4, 1}, 29}, {{1, 3}, 10}},
     {9, 2},
     FirstBeside},
    {"three against two bombers: the nearer bomber",
     F::kFighter,
     BombersAgainst<2>,
     {{{4, 1}, 20}, {{1, 3}, 30}},
     {9, 2},
     FirstBeside},
    {"an unescorted paratrooper",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) {
         // A plane by type but infantry by filter; the fighter is expected on the last free hex
         // beside it, not the first.
         p_test.AddUnit(*p_test.germany, 8, 1, kPlane, F::kInfantry).IsParatrooper = true;
     },
     {},
     {8, 1},
     LastBeside},
    {"an enemy that it can strafe",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) { p_test.AddUnit(*p_test.poland, 12, 3, kInfantry, F::kInfantry); },
     {},
     {12, 3},
     Exactly},
    {"out of reach, an enemy beside the enemy's city",
     F::kFighter,
     [](PlaneGoals& p_test, Unit&) { p_test.AddUnit(*p_test.poland, 14, 3, kInfantry, F::kInfantry); },
     {},
     {14, 3},
     Exactly},
};

const GoalCase kBomberCases[] = {
    {"the dearer of two that it can destroy",
     F::kCAS,
     [](PlaneGoals& p_test, Unit&) {
         p_test.Weak(*p_test.poland, {8, 3}, kTank, F::kTank).Cost = 300;
         p_test.Weak(*p_test.poland, {9, 2}, kTank, F::kTank).Cost = 100;
     },
     {},
     {8, 3},
     Exactly},
    {"of two it cannot destroy, the nearer",
     F::kCAS,
     [](PlaneGoals& p_test, Unit&) {
         // The farther one is added first, so taking whichever comes first in the list would give
         // the wrong hex.
         p_test.AddUnit(*p_test.poland, 10, 3, kInfantry, F::kInfantry);
         p_test.AddUnit(*p_test.poland, 8, 3, kInfantry, F::kInfantry);
     },
     {},
     {8, 3},
     Exactly},
    {"a carrier before a nearer ship",
     F::kCAS,
     [](PlaneGoals& p_test, Unit& p_plane) {
         // Set on the plane itself, since this case is about ships as targets.
         p_plane.CanAttackShips = true;
         p_test.AddUnit(*p_test.poland, 8, 3, kBoat, F::kBoat);
         p_test.AddUnit(*p_test.poland, 10, 3, kBoat, F::kBoat).IsCarrier = true;
     },
     {},
     {10, 3},
     Exactly},
    {"a strategic bomber makes for the enemy city's industry",
     F::kBomber,
     [](PlaneGoals&, Unit&) {},
     {{{13, 3}, 12}},
     {13, 3},
     Exactly},
    {"after its attack, beside friends rather than alone",
     F::kCAS,
     [](PlaneGoals& p_test, Unit&) { p_test.AddUnit(*p_test.germany, 4, 3, kInfantry, F::kInfantry); },
     {},
     {4, 3},
     Exactly,
     true},
};

// The table parameter is added here and not in PlaneGoals, which also serves a plain test without
// a table.
class FighterGoals : public PlaneGoals, public testing::WithParamInterface<GoalCase> {};
class BomberGoals : public PlaneGoals, public testing::WithParamInterface<GoalCase> {};

void Check(PlaneGoals& p_test, const GoalCase& p_case, Verdict (*p_find)(GoalSearch&))
{
    // The order matters: the plane must exist before the case can change it, the units before the
    // board opens, and production and the attack flag must be in place before the search runs.
    Unit& plane = p_test.Plane(p_case.filter);
    p_case.arrange(p_test, plane);
    p_test.OpenBattle();
    for (const auto& [cell, money] : p_case.production)
        PlaneGoals::At(cell.x, cell.y).MoneyProductionPerTurn = money;
    plane.HasAttacked = p_case.hasAttacked;
    Tile* goal = p_test.GoalOf(plane, p_find);
    Tile* expected = p_case.where == Exactly ? &PlaneGoals::At(p_case.goal.x, p_case.goal.y)
                                             : PlaneGoals::FreeNeighbour(p_case.goal, p_case.where == LastBeside);
    ASSERT_TRUE(goal) << p_case.what;
    // Compared by position, so that a failure prints the two hexes and not two pointers.
    EXPECT_EQ(std::pair(goal->PosX, goal->PosY), std::pair(expected->PosX, expected->PosY)) << p_case.what;
}

TEST_P(FighterGoals, FollowTheDutiesInTheirOrder)
{
    Check(*this, GetParam(), FindFighterGoal);
}

TEST_P(BomberGoals, FollowTheTargetsInTheirOrder)
{
    Check(*this, GetParam(), FindBomberGoal);
}

INSTANTIATE_TEST_SUITE_P(Cases, FighterGoals, testing::ValuesIn(kFighterCases));
INSTANTIATE_TEST_SUITE_P(Cases, BomberGoals, testing::ValuesIn(kBomberCases));

TEST_F(PlaneGoals, AFighterThatHasAttackedButNotMovedEndsAsFarAsItCan)
{
    Unit& fighter = Plane(F::kFighter);
    OpenBattle();
    fighter.HasAttacked = true;
    const Tile* goal = GoalOf(fighter, FindFighterGoal);
    ASSERT_TRUE(goal);
    // The distance is compared and not the hex, as several hexes may lie equally far out. The
    // search is held to the radius that the plane's remaining movement allows.
    float farthest = 0;
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(At(kBase.x, kBase.y), fighter.CurrMP))
        farthest = std::max(farthest, Distance(At(kBase.x, kBase.y), *tile));
    EXPECT_EQ(Distance(At(kBase.x, kBase.y), *goal), farthest);

    // The second search takes stock again on the same board, with only this flag changed.
    fighter.HasMoved = true;
    goal = GoalOf(fighter, FindFighterGoal);
    ASSERT_TRUE(goal);
    // Columns 5 to 7 pass, as the neighbours of a hex in column 6 lie no farther off than that.
    EXPECT_LE(std::abs(goal->PosX - kBase.x), 1) << "once it has moved, only its own hex and those beside it";
}
} // namespace
