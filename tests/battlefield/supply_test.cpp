/*
 * Checks the supply level that units get, mostly from the cost of a route to a source. The tests
 * draw short corridors, change one thing at a time and ask for the level again, so many expected
 * figures differ from the one before by the price of that change. Later tests cover the simple
 * rule that looks at encirclement alone, planes and ships, which need a base close by, and a ship
 * that hands over its own stocks.
 */
#include "corridor_test.h"
#include "support/recording_room.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SupplyTest : public CorridorTest {
protected:
    static float SupplyOf(Unit& p_unit)
    {
        // The argument also has the line shown, and the tests read it from MapGO::shownSupplyLine.
        p_unit.unitGO->CalculateSupplyRoute(true);
        return p_unit.SupplyPercentage;
    }
};

TEST_F(SupplyTest, TheRouteAndItsSourceSetTheLevel)
{
    DrawMap({"C.f.."});
    Tile& city = GiveVP(*germany, 0, 0);
    Unit& unit = AddUnit(*germany, 4, 0);
    StartBattle();
    EXPECT_EQ(SupplyOf(unit), 88);
    EXPECT_THAT(ColumnsOf(MapGO::shownSupplyLine), ElementsAre(4, 3, 2, 1, 0));

    At(2, 0).Railroad = true;
    // The route cost 12 before; the rails in the forest save 6 of it.
    EXPECT_EQ(SupplyOf(unit), 94);
    At(2, 0).terrainOwner = At(3, 0).terrainOwner = poland;
    EXPECT_EQ(SupplyOf(unit), 89) << "enemy land doubles the cost, and its rails do not help";
    city.Name = "Village";
    // The source sets the ceiling. The route costs 11, as in 100 - 11 = 89, so a village gives 30
    // - 11 = 19 and an airport 50 - 11 = 39.
    EXPECT_EQ(SupplyOf(unit), 19);
    city.enumType = TileTypes::AIRPORT;
    EXPECT_EQ(SupplyOf(unit), 39);
    TurnState::isRaining = true;
    EXPECT_FLOAT_EQ(SupplyOf(unit), 39 * 0.8f);
    TurnState::isRaining = false;
    city.NumberOfTurnsAtLowProd = 2;
    // A ruined source that can be reached still gives 1; only a missing route gives 0.
    EXPECT_EQ(SupplyOf(unit), 1);

    At(3, 0).enumType = TileTypes::MOUNTAIN;
    EXPECT_EQ(SupplyOf(unit), 0) << "not even a ruined airport helps when it cannot be reached";
    EXPECT_THAT(MapGO::shownSupplyLine, IsEmpty());
    At(4, 0).MPCost = 200;
    EXPECT_EQ(SupplyOf(unit), 0);
}

TEST_F(SupplyTest, EnemiesBesideTheRouteCountOnceAndAHiddenOneOnItCutsIt)
{
    DrawMap({"M.MMMMM", "C......"});
    GiveVP(*germany, 0, 0);
    Unit& unit = AddUnit(*germany, 6, 0);
    Unit& enemy = AddUnit(*poland, 1, 1);
    StartBattle();
    // Six hexes cost 2 each. The enemy touches two hexes of the route, but its 10 is taken once.
    EXPECT_EQ(SupplyOf(unit), 100 - 12 - 10);

    MapGO::RemoveFromBoard(*enemy.unitGO);
    MapGO::PutOnBoard(enemy.shared_from_this(), Hex(2, 0));
    At(2, 0).isVisible = false;
    At(1, 1).enumType = TileTypes::MOUNTAIN;
    EXPECT_EQ(SupplyOf(unit), 0);
    // The line is still drawn in full, all seven hexes, although the unseen enemy on it brings the
    // level to 0.
    EXPECT_EQ(MapGO::shownSupplyLine.size(), 7u);
}

TEST_F(SupplyTest, AMuchShorterRouteWinsANearTieWhenTheSourcesAreOddInNumber)
{
    DrawMap({"C.......f.M."});
    GiveVP(*germany, 0, 0);
    for (int x = 0; x <= 7; ++x)
        At(x, 0).Railroad = true;
    Unit& unit = AddUnit(*germany, 7, 0);
    AddUnit(*germany, 9, 0).IsSupplyDepot = true;
    Unit& beyondReach = AddUnit(*germany, 11, 0);
    StartBattle();
    EXPECT_EQ(SupplyOf(unit), 100);
    // The depot behind the mountain cannot be reached, but it makes the sources three. Now the
    // route of three hexes at 94 beats the one of eight at 100.
    beyondReach.IsSupplyDepot = true;
    EXPECT_EQ(SupplyOf(unit), 94);
    EXPECT_THAT(ColumnsOf(unit.unitGO->supplyLine), ElementsAre(7, 8, 9));
}

TEST_F(SupplyTest, WithoutComplexSuppliesOnlyEncirclementCounts)
{
    rules.ComplexSupplies = false;
    DrawMap({"...M~", "...~.", "...MM"});
    Unit& unit = AddUnit(*germany, 1, 1);
    AddUnit(*poland, 1, 0);
    AddUnit(*poland, 1, 2);
    Unit& marooned = AddUnit(*germany, 4, 1);
    StartBattle();
    // Two of six neighbours are enemies: 100 - 2 * 16.67 = 66.67, and the policy adds 33. Sea and
    // mountains around the marooned unit do not count.
    EXPECT_NEAR(SupplyOf(unit), 66.67, 0.01);
    germany->AddPolicy(Policies::GetPolicy(Policies::Organized_supplyLines), false);
    EXPECT_NEAR(SupplyOf(unit), 99.67, 0.01);
    EXPECT_EQ(SupplyOf(marooned), 100);
}

TEST_F(SupplyTest, PlanesAndShipsNeedTheirBaseAtHand)
{
    DrawMap({"A..H~~~"});
    GiveVP(*germany, 0, 0);
    GiveVP(*germany, 3, 0);
    Unit &atBase = AddPlane(*germany, 1), &astray = AddPlane(*germany, 2), &atSea = AddPlane(*germany, 5);
    Unit &inPort = AddShip(*germany, 4), &carrier = AddShip(*germany, 6);
    StartBattle();
    carrier.IsCarrier = true;
    // The second plane is beside the harbour, which does not serve planes, and two hexes from the
    // airfield. The third is beside a carrier, which serves it only once the flag below is set.
    EXPECT_THAT((std::array{SupplyOf(atBase), SupplyOf(astray), SupplyOf(atSea), SupplyOf(inPort), SupplyOf(carrier)}),
                ElementsAre(100, 0, 0, 100, 0));
    atSea.CanBeRefueledOnCarrier = true;
    EXPECT_EQ(SupplyOf(atSea), 100);
}

TEST_F(SupplyTest, ASupplyShipKeepsFuelForItsOwnMoveAndTellsTheRoom)
{
    DrawMap({"~~"});
    Unit &tender = AddShip(*germany, 0), &ship = AddShip(*germany, 1);
    StartBattle();
    tender.CurrAmmo = 5;
    tender.CurrAutonomy = 8;
    ship.CurrAmmo = 7;
    ship.CurrAutonomy = 10;
    RecordingRoom room;
    tender.unitGO->ResupplyAlly(*ship.unitGO);
    tender.unitGO->ResupplyAlly(*ship.unitGO);

    // The tender gives 3 ammunition, which brings the ship to 10, but only 2 autonomy: it keeps 6
    // for itself, even when asked twice.
    EXPECT_THAT((std::array{tender.CurrAmmo, tender.CurrAutonomy, ship.CurrAmmo, ship.CurrAutonomy}),
                ElementsAre(2, 6, 10, 12));
    EXPECT_EQ(room.SentNames(), QStringList({Rpc::kSyncUnit, Rpc::kSyncUnit}));
}
