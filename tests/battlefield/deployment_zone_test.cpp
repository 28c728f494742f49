/*
 * Checks where a reserve may be placed, and what follows when a hex passes to an ally. The zone
 * tests share ZoneOf, which selects a unit, has the zone built and returns its columns. They then
 * change a unit or a hex and ask again, so each zone replaces the one before.
 */
#include "corridor_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DeploymentZoneTest : public CorridorTest {
protected:
    DeploymentZoneTest() { rules.ProductionTakesTime = false; }

    // Ten turns count as long held. A town taken only one turn ago is still closed to the tank
    // below and shows a wait of 4.
    static Tile& HoldVP(Player& p_owner, int p_x, int p_y = 0)
    {
        Tile& tile = GiveVP(p_owner, p_x, p_y);
        tile.NumberOfTurnsSinceVPGotCaptured = 10;
        return tile;
    }
    static Columns ZoneOf(Unit& p_unit)
    {
        DeploymentState::selectedUnit = p_unit.shared_from_this();
        DeploymentState::PrepareSpawningZone();
        Columns columns = ColumnsOf(MapGO::listOfSpawnableTiles);
        // Sorting frees the checks from the order in which the hexes were found.
        std::ranges::sort(columns);
        return columns;
    }
};

TEST_F(DeploymentZoneTest, EachKindOfUnitHasItsKindsOfPlace)
{
    DrawMap({"~H..Cm.C..A..C"});
    for (const int x : {1, 4, 7, 10})
        HoldVP(*germany, x);
    HoldVP(*poland, 13);
    Unit& infantry = AddReserve(*germany);
    Unit& tank = AddReserve(*germany, UnitType::kTank, UnitFilter::kTank);
    Unit& plane = AddReserve(*germany, UnitType::kPlane, UnitFilter::kFighter);
    Unit& ship = AddReserve(*germany, UnitType::kBoat, UnitFilter::kBoat);
    StartBattle();
    At(7, 0).Name = "Village";
    tank.Armour = 30;

    // Harbour 1 and town 4 each open their own hex and the land beside it. Column 7 is drawn like
    // the town but named Village, so it stays closed until the unit is a militia.
    EXPECT_THAT(ZoneOf(infantry), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(ZoneOf(tank), ElementsAre(3, 4));
    EXPECT_THAT(ZoneOf(plane), ElementsAre(9, 10, 11));
    EXPECT_THAT(ZoneOf(ship), ElementsAre(0));
    infantry.Name = "Militia";
    EXPECT_THAT(ZoneOf(infantry), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    infantry.Name = "Marines";
    EXPECT_THAT(ZoneOf(infantry), ElementsAre(0, 1, 2, 3, 4, 5));
    infantry.CoastalBattery = true;
    infantry.Name = "Battery";
    EXPECT_THAT(ZoneOf(infantry), ElementsAre(1, 2));

    At(4, 0).NumberOfTurnsSinceVPGotCaptured = 1;
    EXPECT_THAT(ZoneOf(tank), IsEmpty());
    EXPECT_EQ(DeploymentState::countdownsData.ValueOr(&Hex(4, 0)), 4);
}

TEST_F(DeploymentZoneTest, OneEnemyInFourApproachesIsASiege)
{
    // M closes one of the town's six sides, so the enemy holds one of five approaches and the town
    // stays open; the river then makes it one of four.
    DrawMap({".M.", ".C.", "..."});
    HoldVP(*germany, 1, 1);
    AddUnit(*poland, 1, 0);
    Unit& unit = AddReserve(*germany);
    StartBattle();
    EXPECT_EQ(ZoneOf(unit).size(), 5u);
    At(0, 1).enumType = TileTypes::RIVER;
    EXPECT_THAT(ZoneOf(unit), IsEmpty());
}

TEST_F(DeploymentZoneTest, EngineersBuildOutOfContactAndAreForgottenWithTheZone)
{
    DrawMap({"..r...."});
    Unit& engineers = AddUnit(*germany, 1, 0);
    engineers.IsEngineers = AddUnit(*germany, 5, 0).IsEngineers = true;
    AddUnit(*poland, 6, 0);
    Unit& work = AddReserve(*germany);
    StartBattle();
    work.BuiltByEngineers = true;

    // The engineers at 1 offer column 0, while those at 5 touch the enemy at 6 and offer nothing.
    EXPECT_THAT(ZoneOf(work), ElementsAre(0));
    EXPECT_EQ(Hex(0, 0).unitGOmakingThisTileAvailableForDeployment, engineers.unitGO.Get());
    work.IsPontoonBridge = true;
    EXPECT_THAT(ZoneOf(work), ElementsAre(2));
    // Building the zone anew for the bridge must also clear the link left on hex 0.
    EXPECT_FALSE(Hex(0, 0).unitGOmakingThisTileAvailableForDeployment);
}

TEST_F(DeploymentZoneTest, AHexGivenAwayEvictsItsGarrisonAndNoLongerForcesACapitulation)
{
    DrawMap({"C.C.C.C"});
    Player& italy = AddSide(Countries::kItaly, germany->Faction, true);
    for (const int x : {0, 2, 4})
        HoldVP(*germany, x);
    HoldVP(*poland, 6);
    Unit& general = AddUnit(*germany, 0, 0);
    general.IsCommander = true;
    StartBattle();

    Event& event = *CurrentMap().Events.emplace_back(std::make_shared<Event>(1));
    event.CheckType = CheckTypes::VPS_LOSSES;
    event.CheckTileCoordinateX = event.CheckTileCoordinateY = 0;
    event.VPsToBeLost = std::vector<Coordinates>{{0, 0}, {2, 0}};
    EventAction& action = *event.EventActions.emplace_back(std::make_shared<EventAction>());
    action.Type = ActionTypes::CAPITULATION;
    action.TargetPlayerName1 = germany->Name;

    TileTransferState::TransferTile(Hex(0, 0), italy);
    EXPECT_EQ(At(0, 0).ownerPlayer, &italy);
    EXPECT_TRUE(general.IsReserve);
    EXPECT_THAT(MapGO::listOfAllGeneralsOnTheMap, IsEmpty());
    EXPECT_TRUE(WasNotified(italy, NotificationTypes::VP_RECEIVED));
    // The event lists (0, 0) and (2, 0), so with one given away the capitulation still stands. It
    // goes with the second, after which the action reference must not be used.
    EXPECT_EQ(event.EventActions.size(), 1u);
    TileTransferState::TransferTile(Hex(2, 0), italy);
    EXPECT_THAT(event.EventActions, IsEmpty());

    At(2, 0).MoneyProductionPerTurn = 10;
    At(2, 0).OriginalCountryOwner = italy.Country;
    germany->MoneyAmount = 1200;
    TileTransferState::RequestTile(Hex(2, 0));
    // The request costs 1000 of the 1200 and also makes Germany the original owner.
    EXPECT_EQ(germany->MoneyAmount, 200);
    EXPECT_EQ(At(2, 0).OriginalCountryOwner, germany->Country);
    ExpectSoundGame();
}
