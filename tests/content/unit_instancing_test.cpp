/*
 * Checks how a unit takes its figures from a list of kinds: GenerateNewUnit fills a fresh unit by
 * name and country, UpdateUnitStatsOnTurnOne works out the figures of one that may already carry a
 * level, equipment or a hero, and CloneUnit copies one. Tests build units through New and then set
 * their state by hand. The two kinds of the fixture differ in health but share movement 3, fuel 70
 * and damage 20, 8 and 30, from which the expected numbers follow. MenuState::isLoadedGame is
 * shared static state that changes what the refresh does, so it is set before the call.
 */
#include "content/unit_instancing.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/unit.h"
#include "support/model_test.h"

using namespace StaticClass;

namespace {

class UnitInstancing : public ModelTest {
protected:
    UnitInstancing()
    {
        AddKind("Rifles", "Infantry", "FilterInfantry", 100);
        AddKind("Fighter", "Plane", "FilterFighter", 25);
    }

    // Appends without looking for the name, which lets a test put in two kinds called Rifles. The
    // reference stays good while the list grows, since it names the Unit behind the shared pointer
    // and not the list's element.
    void AddKind(const QString& p_name, const QString& p_type, const QString& p_filter, int p_maxHP)
    {
        Unit& kind = *kinds.emplace_back(std::make_shared<Unit>());
        kind.Name = p_name;
        kind.Country = "France";
        kind.Type = p_type;
        kind.FilterType = p_filter;
        kind.MaxHP = p_maxHP;
        kind.MaxMP = 3;
        kind.MaxAutonomy = 70;
        kind.MaxAmmo = 6;
        kind.SoftDamage = 20;
        kind.HardDamage = 8;
        kind.AirDamage = 30;
    }

    // Sets the flags after generation, so GenerateNewUnit sees none of them and the test's next
    // call is the first to act on them. A name that no kind has leaves the unit at level 0.
    Unit New(const QString& p_name, std::initializer_list<bool Unit::*> p_flags = {}) const
    {
        Unit unit;
        unit.Name = p_name;
        unit.Country = "France";
        GenerateNewUnit(unit, kinds);
        for (const auto flag : p_flags)
            unit.*flag = true;
        return unit;
    }

    Map& map = NewMap(2, 2);
    UnitList kinds;
};

} // namespace

TEST_F(UnitInstancing, OfTwoEntriesTheLastGeneratesAndTheFirstRefreshes)
{
    AddKind("Rifles", "Infantry", "FilterInfantry", 140);
    Unit unit = New("Rifles");
    EXPECT_EQ(std::tuple(unit.CurrHP, unit.Lvl, unit.Morale, unit.IsReserve), std::tuple(140, 1, 100, true));
    EXPECT_GT(unit.Cost, 0);
    EXPECT_NE(unit.ID, New("Rifles").ID);
    EXPECT_EQ(New("Unknown").Lvl, 0);

    // Copied before the refresh, so that the plain list and the index start from the same unit.
    // Both must settle on the first Rifles entry, which brings the maximum from 140 down to 100.
    Unit indexed = unit;
    UpdateUnitStatsOnTurnOne(unit, kinds);
    UpdateUnitStatsOnTurnOne(indexed, UnitKindIndex(kinds));
    EXPECT_EQ(std::pair(unit.MaxHP, indexed.MaxHP), std::pair(100, 100));
}

TEST_F(UnitInstancing, GeneratingAgainGivesTheAirborneForm)
{
    Unit unit = New("Rifles", {&Unit::IsDropable});
    // This call finds the flag that New set last and uses it up: current movement becomes 8 and
    // fuel 40, while BaseMaxMP stays at the kind's 3.
    GenerateNewUnit(unit, kinds);
    EXPECT_EQ(std::tuple(unit.CurrMP, unit.CurrAutonomy, unit.BaseMaxMP, unit.IsDropable), std::tuple(8, 40, 3, false));
}

TEST_F(UnitInstancing, LevelAndHealth)
{
    // Rifles have 100 health at level 1; level 3 gives 120, and level 9 stops at 140. A game not
    // loaded sets experience from the level and morale to 80, while a loaded one keeps the 7
    // points and morale 100. In a loaded game full health follows the maximum (110 of 110 becomes
    // 120 of 120), lower health stays (105 of 120), and health above the new maximum is cut (130
    // becomes 100).
    const struct {
        bool isLoaded;
        int level, hp, maxHP;
        std::tuple<int, int, int, int> hpMaxXPMorale;
    } cases[] = {
        {false, 3, 10, 100, {120, 120, 40, 80}},  {false, 1, 10, 100, {10, 100, 0, 80}},
        {false, 9, 10, 100, {140, 140, 120, 80}}, {true, 3, 105, 120, {105, 120, 7, 100}},
        {true, 3, 110, 110, {120, 120, 7, 100}},  {true, 1, 130, 150, {100, 100, 7, 100}},
        {true, 0, 60, 80, {60, 100, 7, 100}},
    };
    for (const auto& entry : cases) {
        MenuState::isLoadedGame = entry.isLoaded;
        Unit unit = New("Rifles");
        std::tie(unit.Lvl, unit.CurrHP, unit.MaxHP, unit.XP) = std::tuple(entry.level, entry.hp, entry.maxHP, 7);
        UpdateUnitStatsOnTurnOne(unit, kinds);
        EXPECT_EQ((std::tuple<int, int, int, int>(unit.CurrHP, unit.MaxHP, unit.XP, unit.Morale)), entry.hpMaxXPMorale);
    }
}

TEST_F(UnitInstancing, EquipmentAndTransport)
{
    // Movement, fuel, the two put aside, then soft, hard and air damage.
    using Values = std::array<int, 7>;
    // Bombs lower the Fighter's movement from 3 to 2 and its fuel from 70 to 53, but raise soft
    // damage from 20 to 30. On a boat, on a train or in the air the unit moves by other figures
    // and its own are put aside: the horsed unit at sea has 5 and 100, with 3 and 80 aside, so the
    // horse counts there for fuel but not for movement.
    const std::tuple<Unit, const char*, Values> cases[] = {
        {New("Fighter", {&Unit::HasBombs}), "Plane", {2, 53, 2, 53, 30, 18, 23}},
        {New("Fighter", {&Unit::HasDropTank, &Unit::HasRockets}), "Plane", {2, 100, 2, 100, 25, 18, 30}},
        {New("Rifles", {&Unit::IsHorsed}), "Infantry", {4, 80, 4, 80, 20, 8, 30}},
        {New("Rifles", {&Unit::IsMechanized}), "Infantry", {5, 30, 5, 30, 25, 8, 30}},
        {New("Rifles", {&Unit::IsHorsed, &Unit::IsOnBoat}), "Boat", {5, 100, 3, 80, 20, 8, 30}},
        {New("Rifles", {&Unit::IsTrain}), "Infantry", {60, 600, 3, 70, 20, 8, 30}},
        {New("Rifles", {&Unit::IsParatrooper, &Unit::IsDropable}), "Plane", {7, 40, 3, 70, 20, 8, 30}},
    };
    // Copied out by value, because the refresh writes to the unit and the table is const.
    for (auto [unit, type, expected] : cases) {
        UpdateUnitStatsOnTurnOne(unit, kinds);
        EXPECT_EQ(unit.Type, type);
        EXPECT_EQ((Values{unit.MaxMP, unit.MaxAutonomy, unit.TampMaxMP, unit.TampMaxAutonomy, unit.SoftDamage,
                          unit.HardDamage, unit.AirDamage}),
                  expected);
    }
}

TEST_F(UnitInstancing, AHerosBonusesAreNotAddedTwice)
{
    MenuState::isLoadedGame = true;
    Unit unit = New("Rifles");
    unit.Hero = std::make_shared<Hero>();
    unit.Hero->MPBonus = 1;
    unit.Hero->SoftDamageBonus = 4;
    unit.CurrMP = 9;
    // Each refresh has to start from the kind's figures: 3 + 1 = 4 movement and 20 + 4 = 24 soft
    // damage, where adding to the last result would give 5 and 28. The 9 movement points are cut
    // to 3, the kind's own limit without the hero's point.
    UpdateUnitStatsOnTurnOne(unit, kinds);
    UpdateUnitStatsOnTurnOne(unit, kinds);
    EXPECT_EQ(std::tuple(unit.MaxMP, unit.CurrMP, unit.SoftDamage, unit.BaseSoftDamage), std::tuple(4, 3, 24, 20));
}

TEST_F(UnitInstancing, StartingHandicapsApplyOnlyBeforeTheGameBegins)
{
    Unit unit = New("Fighter", {&Unit::NoAmmoTurn1});
    // Half of the Fighter's 25 health is 12.5, which ends as 12.
    unit.HPmodifierOnScenarioStart = 50;
    UpdateUnitStatsOnTurnOne(unit, kinds);
    EXPECT_EQ(std::tuple(unit.CurrHP, unit.CurrAmmo), std::tuple(12, 0));

    // The unit still carries its modifier and its flag, yet the refresh must now leave both values
    // alone; otherwise loading a game would weaken it again.
    map.InitializedManpower = MenuState::isLoadedGame = true;
    unit.CurrHP = 20;
    unit.CurrAmmo = 6;
    UpdateUnitStatsOnTurnOne(unit, kinds);
    EXPECT_EQ(std::tuple(unit.CurrHP, unit.CurrAmmo), std::tuple(20, 6));
}

TEST_F(UnitInstancing, ACloneSharesTheHistoryAndDropsTheTurnsState)
{
    Unit unit = New("Rifles", {&Unit::IsOnBoat, &Unit::HasMoved, &Unit::IsMotorized});
    unit.StuffThatHappened.Create();
    unit.TotalKill = 4;
    const auto clone = CloneUnit(unit, false);
    // The entry added through the clone shows up in the original, because both hold the same
    // history. The kills are not shared and start at 0.
    clone->StuffThatHappened.push_back("Raised");
    EXPECT_EQ(unit.StuffThatHappened.size(), 1u);
    EXPECT_EQ(std::tuple(clone->ID, clone->UpkeepValue, clone->TotalKill), std::tuple(unit.ID, unit.UpkeepValue, 0));
    EXPECT_TRUE(clone->IsMotorized && !clone->IsOnBoat && !clone->HasMoved);
    // The second argument decides the identity: false keeps the ID, true gives a new one.
    EXPECT_NE(CloneUnit(unit, true)->ID, unit.ID);
}
