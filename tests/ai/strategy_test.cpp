/*
 * Checks what the computer player decides beyond moving its units: wars, landings, diplomacy,
 * research, upgrades, purchases and the fate of its reserve. A test sets up its situation around
 * the opening of the battle, lets TakeStock() supply the AI, calls one of its decisions and reads
 * the result, mostly from the state of players and units. Where a loop changes country, date or
 * points, stock is taken again inside it. Several values come in pairs, one just short of a limit
 * and one on it.
 */
#include "computer_turn_fixture.h"

using namespace Countries;

using ComputerStrategy = ComputerTurnFixture;

TEST_F(ComputerStrategy, HistoricalWarsOpenOnTheirDates)
{
    const struct {
        QLatin1StringView attacker, target;
        DateTime date;
        int targetIncome;
        bool attacks;
    } cases[] = {
        {kNaziGermany, kNetherlands, {1940, 5, 8}, 0, false},   {kNaziGermany, kNetherlands, {1940, 5, 9}, 100, true},
        {kNaziGermany, kNetherlands, {1940, 5, 9}, 101, false}, {kNaziGermany, kSovietUnion, {1941, 6, 22}, 149, true},
        {kNaziGermany, kSweden, {1944, 1, 1}, 0, false},        {kSovietUnion, kFinland, {1940, 3, 12}, 0, true},
        {kSovietUnion, kFinland, {1941, 6, 1}, 0, false},       {kSovietUnion, kFinland, {1941, 6, 2}, 0, true},
        {kItaly, kGreece, {1940, 10, 28}, 9000, true},          {kGreatBritain, kIceland, {1940, 5, 10}, 0, false},
        {kGreatBritain, kIceland, {1940, 5, 11}, 0, true},      {kRomania, kSovietUnion, {1941, 6, 22}, 0, false},
    };
    rules.ISHistoricalFocus = true;
    // The yardstick for targetIncome: against 150 the Netherlands are attacked when they earn 100
    // but not 101, while Greece is attacked in spite of 9000.
    germany->FixedIncome = 150;
    // One neutral plays all the targets in turn; its country and income are replaced for each
    // case.
    Player& neutral = AddSide(kSpain, Factions::kNeutral, true);
    OpenBattle();
    for (const auto& [attacker, target, date, targetIncome, attacks] : cases) {
        germany->Country = attacker;
        neutral.Country = target;
        neutral.FixedIncome = targetIncome;
        CurrentMap().Date = date;
        EXPECT_EQ(TakeStock().ShouldWeAttackPlayer(target), attacks) << attacker.data() << " on " << target.data();
    }
}

TEST_F(ComputerStrategy, LandingsKeepToTheirSeasonsInEurope)
{
    const std::tuple<QLatin1StringView, DateTime, bool> cases[] = {
        {kNaziGermany, {1940, 4, 8}, false}, {kNaziGermany, {1940, 11, 1}, true}, {kNaziGermany, {1940, 11, 2}, false},
        {kSovietUnion, {1944, 1, 1}, false}, {kItaly, {1941, 6, 2}, false},       {kUSA, {1939, 1, 1}, true},
    };
    rules.ISHistoricalFocus = true;
    CurrentMap().ScenarioName = "Europe 1939";
    OpenBattle();
    for (const auto& [country, date, mayLand] : cases) {
        germany->Country = country;
        CurrentMap().Date = date;
        EXPECT_EQ(TakeStock().CanPerformLandings(), mayLand) << country.data();
    }
}

TEST_F(ComputerStrategy, BuysANeutralAndSharesWithNeedyAllies)
{
    Player& hungary = AddSide(kHungary, Factions::kNeutral, true);
    GiveVP(hungary, 9, 1);
    OpenBattle();
    germany->Ideology = hungary.Ideology = Ideologies::kFascism;
    At(1, 1).MoneyProductionPerTurn = 70;
    At(9, 1).MoneyProductionPerTurn = 30;

    germany->MoneyAmount = 59;
    TakeStock().TryToInviteANeutralToJoinFaction();
    EXPECT_EQ(hungary.Faction, Factions::kNeutral);
    germany->MoneyAmount = 60;
    TakeStock().TryToInviteANeutralToJoinFaction();
    EXPECT_TRUE(hungary.IsAlliedWith(*germany));
    // Reads the 60 that changed hands and empties the purse in one step, so the sums checked below
    // are the gifts alone.
    EXPECT_EQ(std::exchange(hungary.MoneyAmount, 0), 60);

    CurrentMap().turnCount = 2;
    AI& ai = TakeStock();
    germany->MoneyAmount = germany->baseIncome + 9;
    ai.SendMoneyToAllies();
    EXPECT_EQ(hungary.MoneyAmount, 0);
    // The gift is what lies above the base income. The 9 before was too little to send; now all 25
    // go.
    germany->MoneyAmount = germany->baseIncome + 25;
    ai.SendMoneyToAllies();
    EXPECT_EQ(hungary.MoneyAmount, 25);
}

TEST_F(ComputerStrategy, AnAttackedDemocracyJoinsTheAllies)
{
    germany->FixedIncome = 100;
    Player& norway = AddSide(kNorway, Factions::kNeutral, true);
    GiveVP(norway, 9, 1);
    const Unit& unit = AddUnit(*germany, 4, 1);
    OpenBattle();
    norway.Ideology = Ideologies::kDemocracy;
    // The declaration takes just the target hex, so the attacker is named through the selection
    // shared on MapGO.
    MapGO::selectedUnitGO = unit.unitGO;
    TakeStock().DeclareWarOnCountry(Hex(9, 1));
    EXPECT_EQ(norway.Faction, Factions::kAllies);
    EXPECT_TRUE(norway.IsAtWarWith(*germany));
}

TEST_F(ComputerStrategy, ResearchesTheOldestKindsAndEachNameOnce)
{
    // The first entry fixes the pair type, which lets the others be written in bare braces.
    for (const auto& [name, year] : {std::pair("Late", 1945), {"Twice", 1942}, {"Twice", 1943}, {"Next", 1944}})
        AddKind(name, 100).ProductionYear = int16_t(year);
    OpenBattle();
    rules.TechTree = true;
    germany->NumberOfAvailableResearchPoints = 2;
    TakeStock().ResearchTechnologies();
    // Two points for four entries: Twice of 1942 takes the first, its 1943 namesake is passed
    // over, and Next of 1944 takes the second ahead of Late of 1945.
    EXPECT_EQ(germany->CurrentUnitsResearch, (OrderedMap<QString, float>{{"Twice", 0}, {"Next", 0}}));
    EXPECT_EQ(germany->NumberOfAvailableResearchPoints, 0);
}

TEST_F(ComputerStrategy, ASafeCityIsLeftToAGarrison)
{
    rules.Manpower = true;
    AddKind("Garrison", 40).MaxHP = 60;
    Unit& guard = AddUnit(*germany, 1, 1);
    OpenBattle();
    guard.Cost = 100;
    guard.CurrHP = 50;
    TakeStock().UpgradeDowngradeUnits();
    EXPECT_EQ(guard.Name, "Garrison");
    EXPECT_EQ(std::pair(guard.CurrHP, guard.MaxHP), std::pair(50, 60));
    // Trading down pays back the difference, 100 - 40 = 60. Health stays at 50 and is not scaled
    // to the new maximum.
    EXPECT_EQ(germany->MoneyAmount, 60);
}

TEST_F(ComputerStrategy, BuysWhatItCanPayForAndDeploysIt)
{
    Unit& kind = AddKind("Riflemen", 100);
    kind.HasSonar = true;
    // No such month exists, and the kind must be bought all the same.
    kind.ProductionMonth = 13;
    AddKind("Too dear", 151);
    poland->FixedIncome = 10;
    // Enough for one of 100; the 49 left buy no second, and 151 is out of reach from the start.
    germany->MoneyAmount = 149;
    OpenBattle();
    TakeStock().BuyReinforcements();

    ASSERT_EQ(germany->ListOfUnits.size(), 1u);
    const Unit& bought = *germany->ListOfUnits.front();
    EXPECT_EQ(bought.Name, "Riflemen");
    EXPECT_TRUE(bought.HasSonar);
    EXPECT_EQ(At(1, 1).GroundUnit.get(), &bought);
    EXPECT_EQ(germany->MoneyAmount, 49);
    ExpectSoundGame();
}

TEST_F(ComputerStrategy, NeverOverdrawsItsHQPointsForACommander)
{
    rules.Policies = true;
    Unit& general = AddKind("General", 100);
    general.IsCommander = true;
    general.CommanderTargets = UnitFilter::kInfantry;
    general.AIPurchaseChanceOverride = 1;
    // Thirty units in ten columns of three: i = 7 lands on (4, 1).
    for (int i = 0; i < 30; ++i)
        AddUnit(*germany, 2 + i / 3, i % 3);
    poland->FixedIncome = 10;
    germany->MoneyAmount = 1000;
    OpenBattle();
    germany->AddPolicy(Policies::GetPolicy(Policies::Camouflage), false);

    // The commander takes 105 points or is not bought: with 104 nothing is spent, with 105 nothing
    // is left.
    for (const auto& [points, left] : {std::pair(104, 104), {105, 0}}) {
        germany->HighCommandPoints = int16_t(points);
        TakeStock().BuyReinforcements();
        EXPECT_EQ(germany->HighCommandPoints, left);
    }
}

TEST_F(ComputerStrategy, DisbandsWhatFindsNoPlaceExceptVeteransAndKillGoals)
{
    // Held here, since a disbanded unit leaves its side at once.
    const std::shared_ptr<Unit> recruit =
        germany->FindUnit(AddReserve(*germany, UnitType::kBoat, UnitFilter::kBoat).ID);
    Unit& veteran = AddReserve(*germany, UnitType::kBoat, UnitFilter::kBoat);
    Unit& goal = AddReserve(*germany, UnitType::kBoat, UnitFilter::kBoat);
    OpenBattle();
    veteran.Lvl = 3;
    goal.IsKillGoal = true;
    TakeStock().DeployUnits();
    EXPECT_TRUE(recruit->IsDead);
    EXPECT_FALSE(germany->FindUnit(recruit->ID));
    // The disbanded recruit pays back its full cost, and the two that stay in reserve add nothing.
    EXPECT_EQ(germany->MoneyAmount, recruit->Cost);
    EXPECT_TRUE(veteran.IsReserve && goal.IsReserve);
}
