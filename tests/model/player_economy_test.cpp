/*
 * Compares a side's income, funds, manpower, policies and statistics with figures worked out by
 * hand. The tests arrange us, enemy and rules, which come with the SidesTest fixture, and then ask
 * the player for a result. Within a test the state builds up, so a later figure depends on the
 * lines before it. CalculateTurnIncome returns the net amount and also leaves baseIncome on the
 * player, which several tests read straight afterwards.
 */
#include "model/menu_state.h"
#include "model/notification.h"
#include "model/statistic.h"
#include "sides_fixture.h"

using PlayerEconomy = SidesTest;

TEST_F(PlayerEconomy, TileIncomeFollowsDestructionOccupationAndPolicies)
{
    struct Case {
        const char* name;
        TileTypes kind;
        int16_t production;
        bool destroyed;
        bool occupied;
        std::vector<Policies::Type> policies;
        int income;
        // What destruction takes away. baseIncome still includes it, so it is expected to be
        // income + loss.
        int loss;
    };
    using enum TileTypes;
    using enum Policies::Type;
    // Halves are rounded down: 5 under Minimized_destruction gives an income of 2 and a loss of 2,
    // so baseIncome is 4 and not 5. In the last row the tile counts with its occupied production
    // of 3 in place of 20, and the policies raise that to 12.
    const Case cases[] = {
        {"City", CITY, 5, true, false, {}, 0, 5},
        {"City", CITY, 5, true, false, {Minimized_destruction}, 2, 2},
        {"Factory", FACTORY, 90, true, false, {Total_mobilization}, 0, 90},
        {"Village", CITY, 10, false, false, {Industrial_overtime}, 6, 0},
        {"Factory", FACTORY, 10, false, false, {Industrial_overtime}, 14, 0},
        {"Factory", FACTORY, 90, false, false, {Industrial_overtime}, 122, 0},
        {"City", CITY, 20, false, false, {Forced_labor}, 20, 0},
        {"City", CITY, 20, false, true, {Forced_labor, War_economy}, 3 + 6 + 3, 0},
    };
    Tile& tile = NewVictoryPoint(*us, 0);
    // The enemy's 1000 must not turn up in any of our sums.
    NewVictoryPoint(*enemy, 1000);
    tile.OccupiedMoneyProductionPerTurn = 3;
    for (const Case& row : cases) {
        SCOPED_TRACE(&row - cases);
        tile.Name = row.name;
        tile.enumType = row.kind;
        tile.MoneyProductionPerTurn = row.production;
        tile.NumberOfTurnsAtLowProd = row.destroyed;
        // The tile stays ours in each row; it counts as occupied when its original owner is
        // another country.
        tile.OriginalCountryOwner = (row.occupied ? enemy : us)->Country;
        us->ListActivePolicies.clear();
        for (const auto policy : row.policies)
            Adopt(policy);
        EXPECT_EQ(us->CalculateTurnIncome(), row.income);
        EXPECT_EQ(us->baseIncome, row.income + row.loss);
    }
}

TEST_F(PlayerEconomy, IncomeIsScaledThenHalvedByPeaceAndByNeutrality)
{
    NewVictoryPoint(*us, 90);
    us->IncomeModifier = 7;
    us->FixedIncome = 17;
    // The modifier works in tenths and leaves the fixed income alone: 90 * 7 / 10 = 63, plus 17
    // makes 80.
    EXPECT_EQ(us->CalculateTurnIncome(), 63 + 17);

    rules.Upkeep = true;
    Unit& reserve = NewUnit();
    reserve.CustomCost = 2000;
    reserve.IsReserve = true;
    EXPECT_EQ(us->CalculateTurnIncome(), 80 - 10);

    us->RemoveWarWith(*enemy, false);
    EXPECT_EQ(us->CalculateTurnIncome(), 40 - 10) << "peace halves the upkeep, but the reserve's not twice";
    us->IsComputer = true;
    us->Faction = Factions::kNeutral;
    // Neutrality halves once more, from 30 to 15, while baseIncome stays at the 80 from before
    // peace and upkeep.
    EXPECT_EQ(us->CalculateTurnIncome(), 15);
    EXPECT_EQ(us->baseIncome, 80);
}

TEST_F(PlayerEconomy, MoneyAndHQPointsStayWithinBounds)
{
    us->AddMoney(30, false);
    us->RemoveMoney(50, false);
    // 30 - 50 stops at 0, yet the full 50 counts as spent.
    EXPECT_EQ(us->MoneyAmount, 0);
    EXPECT_EQ(us->TotalMoneySpent, 50);

    MenuState::isEditor = true;
    us->AddMoney(INT32_MAX, false);
    us->AddMoney(1, false);
    EXPECT_EQ(us->MoneyAmount, INT32_MAX);
    // Money added in the editor does not count as earned, so this is still the first 30.
    EXPECT_EQ(us->TotalMoneyEarned, 30);

    us->AddHQPoints(150, false);
    EXPECT_EQ(us->HighCommandPoints, 100);
    Adopt(Policies::Bigger_command_centers);
    us->AddHQPoints(150, false);
    EXPECT_EQ(us->HighCommandPoints, 200);
    us->RemoveHQpoints(40000, false);
    // 200 - 40,000 would be -39,800, which a 16-bit number cannot hold, so the points stop at
    // -32,767.
    EXPECT_EQ(us->HighCommandPoints, -32767);
}

TEST_F(PlayerEconomy, ManpowerGrowsWithTheCalendar)
{
    NewVictoryPoint(*us, 0, 100'000);
    EXPECT_EQ(us->GetManpowerGrowth(), 0);

    CurrentMap().NumberOfDaysThatGoesByPerTurn = 7;
    EXPECT_EQ(us->GetManpowerGrowth(), 700);
    us->IsComputer = true;
    rules.DifficultyLevel = Difficulty::kHardcore;
    // Hardcore triples the computer's growth: 3 * 700 = 2100.
    EXPECT_EQ(us->GetManpowerGrowth(), 2100);

    CurrentMap().turnCount = 11;
    EXPECT_EQ(us->CalculateMaxManpower(), 100'000 + 10 * 451);
    Adopt(Policies::Aggressive_propaganda);
    // The policy adds 30% to the growth of the ten turns gone by, not to the base: 4510 * 0.3 =
    // 1353.
    EXPECT_EQ(us->CalculateMaxManpower(), 100'000 + 4510 + 1353);

    Player& minor = AddSide(Countries::kBelgium, Factions::kNeutral);
    NewVictoryPoint(minor, 0, 100'000);
    // The neutral side gains 225 a turn in place of 451, and then the whole is halved: 102,250 / 2
    // = 51,125.
    EXPECT_EQ(minor.CalculateMaxManpower(), (100'000 + 10 * 225) / 2);
}

TEST_F(PlayerEconomy, ConscriptionDoesNotRaiseThePoolsCap)
{
    NewVictoryPoint(*us, 0, 1000);
    NewUnit().manpowerCost = 300;
    Adopt(Policies::Conscription2);
    EXPECT_EQ(us->GetAvailableManpower(), 1200 - 300);

    rules.FiniteManpower = true;
    // The cap is the plain 1000, without the 1200 that Conscription2 gave above. With true as
    // second argument the unit's 300 are also held back, leaving 700; with false the pool fills up
    // to 1000.
    us->AddManpower(5000, true, false);
    EXPECT_EQ(us->GetAvailableManpower(), 700);
    us->AddManpower(5000, false, false);
    EXPECT_EQ(us->GetAvailableManpower(), 1000);
    us->RemoveManpower(1500, false);
    EXPECT_EQ(us->GetAvailableManpower(), -500);
}

TEST_F(PlayerEconomy, ThePolicyTableFollowsTheYearAndTheRules)
{
    rules.Upkeep = rules.Manpower = rules.Partisans = rules.ProductionTakesTime = rules.TechTree = true;
    Policies::InitializePolicies();
    // A reference to the live table, so after the second InitializePolicies it shows the new
    // contents.
    const auto& table = Policies::GetAllPolicies();
    ASSERT_EQ(table.size(), 69u);
    EXPECT_EQ(table[0]->Name, "Magnetic mines");
    EXPECT_EQ(table[1]->Name, "Efficient workers");
    EXPECT_EQ(table[2]->Name, "Improved RADARs");

    CurrentMap().Date = DateTime(1899, 1, 1);
    rules.Manpower = false;
    Policies::InitializePolicies();
    // The year 1899 leaves 59 of the 69 policies, and switching manpower off takes away 4 more.
    EXPECT_EQ(table.size(), 59u - 4);
    EXPECT_EQ(Policies::GetPolicy(Policies::Conscription1), nullptr);
}

TEST_F(PlayerEconomy, APolicyReplacesTheOneOfItsCategory)
{
    rules.TechTree = true;
    Policies::InitializePolicies();
    for (const auto type :
         {Policies::Strategic_Flexibility, Policies::Military_scientists_2, Policies::Military_scientists_1})
        us->AddPolicy(Policies::GetPolicy(type), false);
    // The policy added last wins its category, even when it is the lower of the two.
    EXPECT_FALSE(us->HasActivePolicy(Policies::Military_scientists_2));
    EXPECT_EQ(us->NumberOfAvailableResearchPoints, 1);
    EXPECT_EQ(us->HighCommandPoints, 24);

    us->RemovePolicy(Policies::Strategic_Flexibility, false);
    EXPECT_EQ(us->HighCommandPoints, 24 + 15);

    EXPECT_TRUE(us->HasActivePolicy(Policies::Military_scientists_1));
    // Nothing is removed here, but with the rule off both queries must report the policy as
    // inactive.
    rules.Policies = false;
    EXPECT_FALSE(us->HasActivePolicy(Policies::Military_scientists_1));
    EXPECT_FALSE(us->GetActivePolicies().Has(Policies::Military_scientists_1));
}

TEST_F(PlayerEconomy, TheFirstSnapshotOfATurnStaysAndADebtIsGraphedAsZero)
{
    NewVictoryPoint(*us, 5);
    NewVictoryPoint(*enemy, 5);
    // This one unit counts both as a tank and as artillery, while the reserve below is left out of
    // the total.
    NewUnit(UnitType::kTank, UnitFilter::kArtillery);
    NewUnit().IsReserve = true;
    us->CalculateTurnIncome();
    const int income = us->baseIncome;
    ASSERT_GT(income, 0);
    // Worked out at some other moment, as the members of a room each do at moments of their own.
    us->baseIncome = 999;
    us->HighCommandPoints = -3;
    us->AddTurnStats();
    // The second call falls in the same turn and must change nothing, or the snapshot would show
    // 50 points.
    us->HighCommandPoints = 50;
    us->AddTurnStats();

    const Statistic& snapshot = *us->Stats[1];
    EXPECT_EQ(snapshot.HQpointsAMount, 0);
    EXPECT_EQ(snapshot.IncomeAmount, income);
    EXPECT_EQ(snapshot.VPsAmount, 1);
    EXPECT_EQ(snapshot.NumberOfUnits, 1);
    EXPECT_EQ(snapshot.TanksNumber, 1);
    EXPECT_EQ(snapshot.ArtilleryNumber, 1);
    EXPECT_EQ(snapshot.InfantryNumber, 0);
}

TEST_F(PlayerEconomy, ANotificationIsFiledOncePerTurn)
{
    const auto post = [this] {
        return Notification::Post(NotificationTypes::MONEY_TRANSFER, us->Name, 0, 0, "France", false);
    };
    post()->Amount = 10;
    // The repeat still returns an object to write to, but not the filed one, whose Amount stays
    // 10.
    post()->Amount = 20;
    ASSERT_EQ(CurrentMap().Notifications.size(), 1u);
    EXPECT_EQ(CurrentMap().Notifications[0]->Amount, 10);
    ++CurrentMap().turnCount;
    post();
    EXPECT_EQ(CurrentMap().Notifications.size(), 2u);
}
