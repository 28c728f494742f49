/*
 * Drives the board through clicks, taps and keys, as a player would, and checks which order comes
 * out of them. The same click can select, move, attack, deploy or set a waypoint, depending on the
 * selected unit, the unit chosen for deployment, the keys held and what stands on the hex. The
 * fixture draws the board and adds one German unit; a test starts the battle before it sends
 * input, and what is selected carries over from one click to the next.
 */
#include "battlefield/pointer/hex_info.h"
#include "engine/input.h"
#include "support/battle_test.h"

class Pointer : public BattleTest {
protected:
    Pointer()
    {
        // The last string is row 0, so the only sea hex is (0, 0).
        DrawMap({"........", "........", "~......."});
        ours = &AddUnit(*germany, 1, 1);
    }

    static void ChooseForDeployment(Unit& p_unit, int p_x, int p_y)
    {
        // Deployment needs both: the chosen unit and a zone, here of a single hex.
        DeploymentState::selectedUnit = p_unit.shared_from_this();
        MapGO::listOfSpawnableTiles = {&Hex(p_x, p_y)};
    }

    Unit* ours = nullptr;
};

TEST_F(Pointer, AClickSelectsMovesAndUnselectsButADragDoesNothing)
{
    rules.MoveCameraWithLeftClick = true;
    StartBattle();
    Click(1, 1);
    ASSERT_EQ(MapGO::selectedUnitGO, ours->unitGO);
    EXPECT_FALSE(ours->HasMoved);
    // The last argument turns the click into a drag, which belongs to the camera under this rule
    // and must not move the unit.
    Click(2, 1, 0.3);
    EXPECT_FALSE(ours->HasMoved);
    Click(2, 1);
    EXPECT_EQ(At(2, 1).GroundUnit.get(), ours);
    Click(2, 1);
    EXPECT_FALSE(MapGO::selectedUnitGO);
}

TEST_F(Pointer, ATapIsShortAndALongPressOffersASwapOnce)
{
    AddUnit(*germany, 2, 1);
    StartBattle();
    int offers = 0;
    On(&BoardEvents::ConfirmationRequested, [&] { ++offers; });
    // A press of 0.2 is too long for a tap and too short for a long press, so it does nothing;
    // 0.08 is a tap, and 1.5 offers the swap, once however long it is held.
    Tap(1, 1, 0.2);
    EXPECT_FALSE(MapGO::selectedUnitGO);
    Tap(1, 1, 0.08);
    ASSERT_EQ(MapGO::selectedUnitGO, ours->unitGO);
    Tap(2, 1, 1.5);
    EXPECT_EQ(offers, 1);
    Tap(1, 2, 0.2);
    EXPECT_FALSE(ours->HasMoved);
    Tap(1, 2);
    EXPECT_EQ(At(1, 2).GroundUnit.get(), ours);
}

TEST_F(Pointer, APlaneIsSentOverAFriendAndStrikesTheEnemyBeneathIt)
{
    Unit& escort = AddUnit(*germany, 0, 2, UnitType::kPlane, UnitFilter::kFighter);
    AddUnit(*germany, 5, 2, UnitType::kPlane, UnitFilter::kCAS);
    const Unit& enemy = AddUnit(*poland, 5, 1);
    StartBattle();
    Click(0, 2);
    Click(1, 1);
    EXPECT_EQ(At(1, 1).AirUnit.get(), &escort);

    Click(5, 2);
    // The first click only brings the plane over the enemy; the second, on the same hex, strikes.
    Click(5, 1);
    ASSERT_TRUE(At(5, 1).AirUnit);
    Click(5, 1);
    EXPECT_LT(enemy.CurrHP, 100);
    ExpectSoundGame();
}

TEST_F(Pointer, ASupplyShipGivesNothingToAnEnemyUnderAFriendlyPlane)
{
    Unit& tender = AddUnit(*germany, 0, 0, UnitType::kBoat, UnitFilter::kBoat);
    Unit& plane = AddUnit(*germany, 0, 1, UnitType::kPlane, UnitFilter::kFighter);
    Unit& enemy = AddUnit(*poland, 0, 1);
    StartBattle();
    tender.IsSupplyShip = true;
    enemy.CurrAmmo = 0;
    Click(0, 0);
    // With the plane shown on top, the click is meant for it: it gets selected, and the enemy
    // below stays without ammunition.
    plane.unitGO->SetShown(true);
    Click(0, 1);
    EXPECT_EQ(enemy.CurrAmmo, 0);
    EXPECT_EQ(MapGO::selectedUnitGO, plane.unitGO);
}

TEST_F(Pointer, KeysSetWaypointsAndSleep)
{
    StartBattle();
    Click(1, 1);
    Press(rules.PutUnitToSleep);
    EXPECT_EQ(ours->AsleepState, AsleepStates::SKIP);

    // The key is pressed and not released, so the clicks set waypoints instead of moving the unit.
    // The second click on (2, 1) takes that waypoint away again, and (7, 2) remains.
    Input::FeedKey(rules.Waypoints, true);
    Click(2, 1);
    Click(7, 2);
    Click(2, 1);
    EXPECT_EQ(ours->Waypoints.Items(), (std::vector<Waypoint>{{7, 2}}));
    EXPECT_FALSE(ours->HasMoved);
}

TEST_F(Pointer, TheComputersUnitsTakeNoOrders)
{
    germany->IsComputer = true;
    StartBattle();
    ours->unitGO->SelectUnit(false);
    ours->unitGO->ShowPotentialPaths();
    Click(2, 1);
    Tap(2, 1);
    EXPECT_FALSE(ours->HasMoved);
}

TEST_F(Pointer, AReserveUnitIsDeployedOnAFreeHexOfItsZoneAndEmbarksAtSea)
{
    Unit& recruit = AddReserve(*germany);
    StartBattle();
    ChooseForDeployment(recruit, 1, 1);
    // Hex (1, 1) is in the zone but taken, and (3, 1) is free but outside it, so both clicks are
    // refused.
    Click(1, 1);
    Click(3, 1);
    EXPECT_TRUE(recruit.IsReserve);

    ChooseForDeployment(recruit, 0, 0);
    Click(0, 0);
    EXPECT_EQ(At(0, 0).GroundUnit.get(), &recruit);
    EXPECT_TRUE(recruit.IsOnBoat);
    EXPECT_EQ(recruit.TampMaxMP, 6);
    EXPECT_EQ(recruit.ActionPoints, 0);
    EXPECT_FALSE(DeploymentState::selectedUnit);
    ExpectSoundGame();
}

TEST_F(Pointer, AnAirfieldBecomesAnAirportOfItsBuilder)
{
    AddRealUnit("Engineers", *germany, 3, 1);
    GiveVP(*poland, 7, 0);
    GiveVP(*germany, 1, 0);
    Unit& airfield = AddReserve(*germany);
    StartBattle();
    airfield.Name = "Airfield";
    airfield.TileBuilding = true;
    ChooseForDeployment(airfield, 2, 1);
    Tap(2, 1);
    EXPECT_TRUE(MapGO::IsThereACertainTileAround(Hex(3, 1), Facility::Airport));
    // The airfield is used up in building: the fixture's unit and the engineers remain.
    EXPECT_EQ(germany->ListOfUnits.size(), 2u);
    ExpectSoundGame();

    At(2, 1).NumberOfTurnsAtLowProd = 1;
    At(2, 1).EditorOverwrite_income = 15;
    // The income now comes first and the normal one in brackets. While production is low the
    // airport also stops counting as one nearby.
    EXPECT_EQ(DescribeHex(At(2, 1)).production, "0 (15)");
    EXPECT_FALSE(MapGO::IsThereACertainTileAround(Hex(3, 1), Facility::Airport));
}
