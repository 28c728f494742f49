/*
 * Checks the rules a unit follows by itself: names, zones of control, movement and fuel, boarding
 * transports, redeployment, experience, morale, kills and heroes. A test usually makes a unit with
 * the fixture's NewUnit, sets the few fields that a rule reads, calls one method and compares the
 * fields it changed. Two reach further: redeployment is watched through a RecordingRoom that keeps
 * the messages sent, and heroes are drawn from the built-in names or from a mod in MenuState's
 * list.
 */
#include "content/hero_names.h"
#include "content/mod.h"
#include "engine/random.h"
#include "model/menu_state.h"
#include "sides_fixture.h"
#include "support/recording_room.h"

using UnitRules = SidesTest;
namespace T = UnitType;
namespace F = UnitFilter;

TEST_F(UnitRules, NameTestsFollowARenameOfEqualLength)
{
    Unit& unit = NewUnit(T::kInfantry, F::kInfantry, "Militia");
    EXPECT_EQ(unit.GetUnitCategory(), UnitCategories::MILITIA);
    // Both names have seven letters, so a remembered answer that was checked by length alone would
    // still say MILITIA. The write to a single character below must be noticed too.
    unit.Name = "Marines";
    EXPECT_EQ(unit.GetUnitCategory(), UnitCategories::MARINE);
    unit.Name[0] = 'X';
    EXPECT_EQ(unit.GetNameToLower(), "xarines");
}

TEST_F(UnitRules, AnIDInUseIsDrawnAgain)
{
    Random::Seed(7);
    const int first = NewUnit().ID;
    // The same seed repeats the same draws, so the second unit meets the first one's ID and has to
    // draw again.
    Random::Seed(7);
    EXPECT_NE(NewUnit().ID, first);
}

TEST_F(UnitRules, GeneratedNamesFollowTheSettings)
{
    struct Case {
        bool numbered;
        bool descriptive;
        QLatin1StringView filter;
        int16_t armour;
        int16_t ordinal;
        bool political;
        const char* name;
    };
    // 112 takes "th" although it ends in 2, while 21 takes "st". Armour 35 makes a medium tank and
    // 34 a light one. A building has no descriptive name and keeps its own, without a number.
    const Case cases[] = {
        {false, false, F::kTank, 0, 1, false, "Rifles"},
        {true, false, F::kInfantry, 0, 2, true, "2nd Guards Rifles"},
        {true, true, F::kInfantry, 0, 112, false, "112th Rifles division"},
        {true, true, F::kTank, 35, 21, false, "21st medium tank brigade"},
        {true, true, F::kArtillery, 5, 3, false, "3rd armored medium artillery brigade"},
        {true, true, F::kBuilding, 0, 4, false, "Rifles"},
        {false, true, F::kTank, 34, 1, false, "Light tank brigade"},
    };
    for (const Case& row : cases) {
        rules.UnitSuffix = row.numbered;
        rules.DescriptiveUnitNames = row.descriptive;
        // The type is infantry in every row, so the arm in the name has to come from the filter.
        Unit& unit = NewUnit(T::kInfantry, row.filter);
        unit.Country = Countries::kSovietUnion;
        unit.Armour = row.armour;
        unit.CategoryID = row.ordinal;
        unit.IsPoliticalUnit = row.political;
        unit.SetUnitCustomName();
        EXPECT_EQ(unit.GetUnitName().toStdString(), row.name);
    }
}

TEST_F(UnitRules, OnlyAFitLineUnitHoldsAZoneOfControlAndOnlyOverEnemies)
{
    Unit& unit = NewUnit();
    Unit& other = NewUnit();
    // Both units belong to the same side here; the next line changes that, and the later checks
    // all face an enemy.
    EXPECT_FALSE(unit.CanApplyZoneOfControl(other));
    other.OwnerPlayer = enemy;
    // The limit lies between 36 and 35. The garrison and the ship below are refused at the
    // strength they were made with, because of what they are.
    unit.CurrHP = 36;
    EXPECT_TRUE(unit.CanApplyZoneOfControl(other));
    unit.CurrHP = 35;
    EXPECT_FALSE(unit.CanApplyZoneOfControl(other));
    EXPECT_FALSE(NewUnit(T::kInfantry, F::kInfantry, "Garrison").CanApplyZoneOfControl(other));
    EXPECT_FALSE(NewUnit(T::kBoat, F::kBoat).CanApplyZoneOfControl(other));
}

TEST_F(UnitRules, MovementRefillsAsFarAsTheFuelGoes)
{
    Unit& unit = NewUnit();
    // Movement is refilled to 6 but no further than the fuel reaches, so 3 points of fuel give 3.
    // Fuel below zero still leaves a movement of 1, whereas exactly zero leaves none.
    for (const auto& [fuel, movement] : {std::pair<int16_t, int>{40, 6}, {3, 3}, {0, 0}, {-2, 1}}) {
        unit.CurrMP = 0;
        unit.CurrAutonomy = fuel;
        unit.NextTurn();
        EXPECT_EQ(unit.CurrMP, movement) << fuel;
    }
    EXPECT_EQ(unit.ActionPoints, 2);

    // A unit marked as having retreated starts its turn with one action point in place of two, and
    // counts as having attacked.
    unit.NumberOfTimesTheUnitMoved = Unit::kRetreatedMark;
    unit.NextTurn();
    EXPECT_EQ(unit.ActionPoints, 1);
    EXPECT_TRUE(unit.HasAttacked);
}

TEST_F(UnitRules, AUnitThatSailsStraightFromATrainLandsWithItsOwnMovement)
{
    Unit& gun = NewUnit(T::kAA, F::kAA);
    gun.HasMoved = true;
    gun.NumberOfTimesTheUnitMoved = 1;
    gun.EmbarkDisembarkTrain();
    EXPECT_EQ(gun.CurrMP, 10);
    EXPECT_FALSE(gun.HasMoved);

    // The gun goes aboard without leaving the train first, so the train state has to end here.
    gun.EmbarkDisembarkBoat();
    EXPECT_TRUE(gun.IsBoat() && !gun.IsTrain);
    EXPECT_EQ(gun.MaxMP, 5);

    // Had the boat stored the train's movement as the gun's own, the gun would land with that; it
    // must come back to 6, and with its own fuel limit of 40.
    gun.EmbarkDisembarkBoat();
    EXPECT_TRUE(gun.IsAA() && gun.HasMoved);
    EXPECT_EQ(gun.MaxMP, 6);
    EXPECT_EQ(gun.MaxAutonomy, 40);
}

TEST_F(UnitRules, AParatrooperStartsTheNextScenarioInItsPlane)
{
    Unit& unit = NewUnit();
    unit.IsParatrooper = true;
    // Strength and movement are run down first, to show that the next scenario restores both. The
    // 8 is the plane's movement; on leaving it the unit has its own 6 again.
    unit.CurrHP = unit.CurrMP = 1;
    unit.NextScenario();
    EXPECT_TRUE(unit.IsDropable && unit.IsPlane());
    EXPECT_EQ(unit.CurrHP, 100);
    EXPECT_EQ(unit.CurrMP, 8);

    unit.EmbarkDisembarkPlane();
    EXPECT_TRUE(unit.IsInfantry());
    EXPECT_EQ(unit.CurrMP, 6);
}

TEST_F(UnitRules, RedeployingPaysATenthAndSendsTheReserveStateFirst)
{
    Unit& unit = NewUnit();
    unit.Cost = 250;
    // The boat and the waypoint are there to be undone: the unit must be sent as infantry and
    // without a route.
    unit.EmbarkDisembarkBoat();
    unit.Waypoints.push_back({3, 4});
    us->MoneyAmount = 100;
    // The room has to exist before the call, since it records what is sent from then on.
    RecordingRoom room;
    unit.RedeployUnit(true, true);

    // A tenth of 250 is 25, which leaves 75 of the 100.
    EXPECT_EQ(us->MoneyAmount, 75);
    ASSERT_EQ(room.SentNames(), (QStringList{Rpc::kSyncPlayer, Rpc::kSyncUnit, Rpc::kRedeployUnit}));
    // The second message carries the unit in its reserve state, so a receiver has that state
    // before the third names the unit by its ID.
    const auto sent = room.sent[1].arguments.Argument<std::shared_ptr<Unit>>(0);
    EXPECT_TRUE(sent->IsReserve && sent->IsInfantry() && sent->Waypoints.empty());
    EXPECT_EQ(sent->TurnToProduce, 3);
    EXPECT_EQ(room.sent[2].arguments.Argument<int32_t>(0), unit.ID);
}

TEST_F(UnitRules, ExperienceSetsLevelAndStrengthBothWays)
{
    Unit& unit = NewUnit();
    unit.AddXP(15, false, false);
    EXPECT_EQ(unit.Lvl, 2);
    EXPECT_EQ(unit.CurrHP, 110);
    // With 20 points taken from 15 the experience stops at 0, and the strength of 105, above what
    // the lost levels allow, is cut to 100.
    unit.CurrHP = 105;
    unit.AddXP(-20, false, false);
    EXPECT_EQ(unit.XP, 0);
    EXPECT_EQ(unit.CurrHP, 100);

    Unit& ship = NewUnit(T::kBoat, F::kBoat);
    // Even an award of 0 gives the ship one point. For a computer player at kHardcore, 7 points
    // then count as 4.
    ship.AddXP(0, false, false);
    EXPECT_EQ(ship.XP, 1);
    us->IsComputer = true;
    rules.DifficultyLevel = Difficulty::kHardcore;
    ship.AddXP(7, false, false);
    EXPECT_EQ(ship.XP, 1 + 4);
}

TEST_F(UnitRules, MoraleIsCappedByStrengthExceptInPoliticalUnits)
{
    Unit& unit = NewUnit();
    unit.Morale = 100;
    // A strength of 50 pulls the morale down from 100 to 50 although points were added. The
    // political unit below ends at 58, above its strength.
    unit.CurrHP = 50;
    unit.AddMorale(10);
    EXPECT_EQ(unit.Morale, 50);
    unit.IsPoliticalUnit = true;
    unit.AddMorale(5);
    EXPECT_EQ(unit.GetMoraleState(), MoraleStates::GOOD);
    unit.AddMorale(-5);
    EXPECT_EQ(unit.Morale, 58);

    Unit blank;
    blank.AddMorale(5);
    EXPECT_EQ(blank.Morale, 0);
}

TEST_F(UnitRules, ACarriedVictimCountsAsItsTransport)
{
    Unit& killer = NewUnit();
    Unit& tank = NewUnit(T::kTank, F::kTank);
    Unit& paratroopers = NewUnit();
    // The same tank is counted twice, first as a tank and, once embarked, as a boat; the
    // paratroopers in their plane count as a heavy bomber.
    killer.AddToKillCount(tank);
    tank.EmbarkDisembarkBoat();
    paratroopers.EmbarkDisembarkPlane();
    killer.AddToKillCount(tank);
    killer.AddToKillCount(paratroopers);
    EXPECT_EQ(std::tuple(killer.TankKill, killer.BoatKill, killer.HeavyBomberKill, killer.TotalKill),
              std::tuple(1, 1, 1, 3));
}

TEST_F(UnitRules, EveryVeteranGetsAHeroOfItsOwnUntilTheNamesRunOut)
{
    QStringList free;
    for (const QString& name : AirHeroes::PopulateAirHeroes(us->Country))
        free << name;
    ASSERT_FALSE(free.isEmpty());

    // Each round must take one name off the list, or the assertion ends the test, so the loop
    // cannot run on. A hero given out twice would not be found in the list the second time.
    while (!free.isEmpty()) {
        Unit& fighter = NewUnit(T::kPlane, F::kFighter);
        // 119 points are one short of a hero; the single point after them brings it.
        fighter.AddXP(119, true, false);
        ASSERT_FALSE(fighter.Hero);
        fighter.AddXP(1, true, false);
        ASSERT_TRUE(fighter.Hero && free.removeOne(fighter.Hero->Name));
        EXPECT_TRUE(fighter.AirDamage >= 1 && fighter.AirDamage <= 5);
        EXPECT_EQ(fighter.MaxMP, fighter.BaseMaxMP + fighter.Hero->MPBonus);
        EXPECT_TRUE(fighter.StuffThatHappened.back().startsWith("1 September 1939 : " + fighter.Hero->Name));
    }
    Unit& latecomer = NewUnit(T::kPlane, F::kFighter);
    latecomer.AddXP(120, true, false);
    EXPECT_FALSE(latecomer.Hero);
}

TEST_F(UnitRules, AModsHeroServesItsOwnArmAndYears)
{
    // The country is invented, so the heroes on offer are the mod's two. The naval one does not
    // suit the tank, and the ground one's years end in 1938, before the battle's date.
    us->Country = "Ruritania";
    auto mod = std::make_shared<Mod>("Zenda");
    mod->moddedHeroes->heroes.push_back(
        std::make_shared<Hero>(Hero{"Rassendyll", us->Country, HeroType::kNaval, 1939, 1939}));
    mod->moddedHeroes->heroes.push_back(
        std::make_shared<Hero>(Hero{"Sapt", us->Country, HeroType::kGround, 1930, 1938}));
    MenuState::activeMods.push_back(mod);

    Unit& tank = NewUnit(T::kTank, F::kTank);
    Unit& ship = NewUnit(T::kBoat, F::kBoat);
    tank.AddHero();
    ship.AddHero();
    EXPECT_FALSE(tank.Hero);
    ASSERT_TRUE(ship.Hero);
    EXPECT_EQ(ship.Hero->Name, "Rassendyll");
}
