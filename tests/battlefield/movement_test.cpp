/*
 * Checks where units may go, what the way costs them and what can stop them. Most tests draw a
 * single row, so that a reach or a route can be written as a list of columns and a blocked hex
 * cannot be walked around. An order starts a walk that goes on in scheduler time; a test changes
 * the board before it settles to strike a unit halfway, and afterwards reads the unit, its hex and
 * the notifications. Units that are to die are held by a shared pointer, so that they can still be
 * read.
 */
#include "battlefield/movement/priority_queue.h"
#include "battlefield/movement/reach_overlay.h"
#include "corridor_test.h"
#include "support/recording_room.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PriorityQueueTest, SettlesTiesInHeapOrder)
{
    PriorityQueue<char> queue;
    for (const char item : {'a', 'b', 'c', 'd'})
        queue.Enqueue(item, 1);
    queue.Enqueue('e', 0);
    std::string order;
    while (queue.Count() > 0)
        order += queue.Dequeue();
    // Equal priorities do not leave in order of arrival. In a binary heap e climbs past b and a to
    // the root; then each removal puts the last leaf at the root, where a tie lets it stay: [b a c
    // d], [d a c], [c a], [a].
    EXPECT_EQ(order, "ebdca");
}

class MovementTest : public CorridorTest {};

TEST_F(MovementTest, TerrainDecidesTheReachAndTheRouteAgrees)
{
    DrawMap({"........"});
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();

    // Each case changes column 2 or the unit and lists the columns then in reach, the farthest
    // last, since the route is asked for by reach.back(). A reach of {1} means that column 2 stops
    // the unit: the ford, for one, needs a whole move, and a step has been spent before it.
    const struct {
        const char* what;
        TileTypes second;
        std::function<void(Tile&)> prepare;
        Columns reach;
    } cases[] = {
        {"on foot", TileTypes::PLAIN, [](Tile&) {}, {1, 2, 3}},
        {"mechanized", TileTypes::PLAIN, [&](Tile&) { unit.IsMechanized = true; }, {1, 2, 3, 4, 5, 6}},
        {"river", TileTypes::RIVER, [](Tile&) {}, {1}},
        {"frozen river", TileTypes::RIVER, [](Tile& p_tile) { p_tile.isFrozen = true; }, {1, 2, 3}},
        {"a ford takes a whole move", TileTypes::RIVER, [&](Tile&) { unit.IsAmphibious = true; }, {1}},
        {"mountain", TileTypes::MOUNTAIN, [](Tile&) {}, {1}},
        {"mountaineers", TileTypes::MOUNTAIN, [&](Tile&) { unit.IsMountaineer = true; }, {1, 2, 3}},
        {"lorries in a marsh", TileTypes::MARSH, [&](Tile&) { unit.IsMotorized = true; }, {1}},
        {"causeway", TileTypes::SEA, [](Tile& p_tile) { p_tile.Bridge = true; }, {1, 2, 3}},
        {"blown bridge", TileTypes::PLAIN, [](Tile& p_tile) { p_tile.Bridge = p_tile.IsBridgeDestroyed = true; }, {1}},
        {"no rails", TileTypes::PLAIN, [&](Tile&) { unit.IsTrain = At(1, 0).Railroad = true; }, {1}},
    };
    for (const auto& [what, second, prepare, reach] : cases) {
        SCOPED_TRACE(what);
        Tile& tile = At(2, 0);
        // The cases share one unit and one tile, so what they set is cleared here. IsTrain and the
        // rails on column 1 are not cleared, which is why the case without rails must stay last.
        unit.IsMechanized = unit.IsAmphibious = unit.IsMountaineer = unit.IsMotorized = false;
        tile.isFrozen = tile.Bridge = tile.IsBridgeDestroyed = false;
        tile.enumType = second;
        prepare(tile);

        EXPECT_EQ(ReachOf(unit), reach);
        unit.unitGO->GetPathToTile(At(reach.back(), 0), false, false);
        // In a single row the route to the farthest hex passes through the whole reach, so both
        // lists must be equal; one hex further there must be no route at all.
        EXPECT_EQ(ColumnsOf(unit.unitGO->currentPath), reach);
        unit.unitGO->GetPathToTile(At(reach.back() + 1, 0), false, false);
        EXPECT_THAT(unit.unitGO->currentPath, IsEmpty());
    }
}

TEST_F(MovementTest, AlliesArePassedPontoonsAreFreeAndNeutralLandIsClosed)
{
    DrawMap({"..r....."});
    Unit& unit = AddUnit(*germany, 0, 0);
    AddUnit(*germany, 2, 0).IsPontoonBridge = true;
    Player& sweden = AddSide(Countries::kSweden, Factions::kNeutral, true);
    StartBattle();
    // Land without an owner is open, so the hex given to Sweden below is the only change between
    // the two reaches.
    for (int x = 0; x < 8; ++x)
        At(x, 0).terrainOwner = nullptr;
    // The ally's hex 2 can be crossed but not stood on, and it costs nothing: three columns are
    // reached as on open ground, but the last is 4 instead of 3.
    EXPECT_THAT(ReachOf(unit), ElementsAre(1, 3, 4));

    At(4, 0).terrainOwner = &sweden;
    EXPECT_THAT(ReachOf(unit), ElementsAre(1, 3));
    Move(unit, 3);
    EXPECT_EQ(unit.CurrMP, 2);
    ExpectSoundGame();
}

TEST_F(MovementTest, AZoneOfControlEndsTheMove)
{
    // The last string is row 0, the tank's road. The mountains keep the tank on it, and the enemy
    // at (1, 1) touches columns 1 and 2 from above.
    DrawMap({"M.MMMMM", "......."});
    Unit& tank = AddTank(*germany, 5);
    Unit& enemy = AddUnit(*poland, 1, 1);
    StartBattle();
    EXPECT_THAT(ReachOf(tank), ElementsAre(4, 6, 3, 2, 1, 0));
    rules.ZoneOfControl = true;
    // Column 2 is in the enemy's zone: the tank may enter it but go no further. Without ammunition
    // the enemy has no zone, and columns 1 and 0 come back.
    EXPECT_THAT(ReachOf(tank), ElementsAre(4, 6, 3, 2));
    enemy.CurrAmmo = 0;
    EXPECT_THAT(ReachOf(tank), ElementsAre(4, 6, 3, 2, 1, 0));
}

TEST_F(MovementTest, AWalkTakesItsTimeSpendsTheMoveAndIsMirrored)
{
    DrawMap({"........"});
    Unit& tank = AddTank(*germany, 0);
    StartBattle();
    RecordingRoom room;
    germany->Nickname = rules.Username = "ann";
    tank.EntrenchmentLevel = 2;

    Order(tank, 7);
    EXPECT_FALSE(tank.unitGO->isMoving) << "out of reach";
    const double start = Scheduler::Time();
    Order(tank, 4);
    // Asking for another route while the tank walks must not divert it: it still has to end on hex
    // 4.
    tank.unitGO->GetPathToTile(At(0, 0), false, true);
    Scheduler::RunUntil([&] { return !tank.unitGO->isMoving; });

    // A hex takes 5.1 / 30 = 0.17 seconds, so four take 0.68.
    EXPECT_NEAR(Scheduler::Time() - start, 4 * 5.1 / 30, 0.03);
    EXPECT_EQ(ColumnOf(tank), 4);
    // The unary plus turns narrow integers into int, so that a failure prints numbers and not
    // characters.
    EXPECT_EQ(std::tuple(+tank.CurrMP, +tank.CurrAutonomy, +tank.ActionPoints, +tank.EntrenchmentLevel),
              std::tuple(2, 36, 1, 0));
    EXPECT_TRUE(tank.unitGO->canUndo);
    EXPECT_EQ(tank.unitGO->prevTile, &Hex(0, 0));
    EXPECT_THAT(ReachOf(tank), IsEmpty());
    // One walk sends these three messages in this order; the refused order and the extra route
    // send nothing.
    EXPECT_EQ(room.SentNames(), QStringList({Rpc::kPlaySound, Rpc::kMoveUnit, Rpc::kSyncUnit}));
    ExpectSoundGame();
}

// The computer's counter glides where the player can see it; a step from fog into fog shows nothing and takes no time.
TEST_F(MovementTest, AComputersWalkTakesTimeOnlyWhereItIsSeen)
{
    rules.IsFogOfWar = true;
    DrawMap({".........."});
    Unit& tank = AddTank(*germany, 0);
    AddUnit(*poland, 8, 0);
    germany->IsComputer = true;
    StartBattle();
    // The Polish unit on 8 sees two hexes, so the edge of the fog lies between 5 and 6. The time
    // measured below rests on this: only the last of six steps is seen, 0.17 seconds instead of
    // 1.02.
    ASSERT_TRUE(Hex(5, 0).isInFogOfWar);
    ASSERT_FALSE(Hex(6, 0).isInFogOfWar);

    // As the computer gives its orders.
    MapGO::selectedUnitGO = tank.unitGO;
    tank.unitGO->ShowPotentialPaths();
    const double start = Scheduler::Time();
    tank.unitGO->MoveUnitToTile(Hex(6, 0));
    Scheduler::RunUntil([&] { return !tank.unitGO->isMoving; });
    EXPECT_EQ(ColumnOf(tank), 6);
    // The one step into sight, and its frames.
    EXPECT_NEAR(Scheduler::Time() - start, 5.1 / 30, 0.05);
}

TEST_F(MovementTest, AQuickMoveHoldsForOneOrder)
{
    DrawMap({"........"});
    Unit& scout = AddTank(*germany, 0);
    scout.IsRecon = true;
    StartBattle();
    scout.unitGO->isQuickMove = true;
    Order(scout, 2);
    // Nothing has settled yet, so the quick move must have put the unit here before the order
    // returned. The flag is then used up, and the next order walks.
    EXPECT_EQ(At(2, 0).GroundUnit.get(), &scout);
    Order(scout, 4);
    EXPECT_TRUE(scout.unitGO->isMoving);
}

TEST_F(MovementTest, AHiddenEnemyAmbushesWithoutUsingUpItsTurn)
{
    rules.IsFogOfWar = true;
    DrawMap({"........"});
    Unit& tank = AddTank(*germany, 0);
    Unit& enemy = AddUnit(*poland, 5, 0);
    StartBattle();
    Move(tank, 6);

    // Hex 4 is the last one before the hidden enemy on 5.
    EXPECT_EQ(ColumnOf(tank), 4);
    EXPECT_LT(tank.CurrHP, 100);
    // A single order counts as two moves once it has run into an ambush, and unlike a plain walk
    // it cannot be undone.
    EXPECT_EQ(tank.NumberOfTimesTheUnitMoved, 2);
    EXPECT_FALSE(tank.unitGO->canUndo);
    EXPECT_EQ(enemy.CurrHP, 100);
    EXPECT_FALSE(enemy.HasAttacked);
    EXPECT_TRUE(WasNotified(*poland, NotificationTypes::UNIT_AMBUSH));
    ExpectSoundGame();
}

TEST_F(MovementTest, AnAmbusherThatDestroysItsVictimKeepsTheMovementItHad)
{
    rules.IsFogOfWar = rules.Overrun = true;
    DrawMap({"........"});
    const auto victim = AddTank(*germany, 0).shared_from_this();
    Unit& ambusher = AddTank(*poland, 5, 0);
    // Far more than the victim's strength, so the ambush is sure to kill.
    ambusher.SoftDamage = ambusher.BaseSoftDamage = ambusher.HardDamage = ambusher.BaseHardDamage = 1000;
    // A computer's unit that dies stays selected, and the ambusher's targets stay listed: the overrun is refused.
    germany->IsComputer = poland->IsComputer = true;
    StartBattle();
    // As after a move of its own, or a turn begun in the rain.
    const uint8_t movement = ambusher.CurrMP = ambusher.MaxMP - 1;
    victim->unitGO->SelectUnit(false);
    victim->unitGO->ShowPotentialPaths();
    victim->unitGO->MoveUnitToTile(Hex(6, 0));
    Settle();

    EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(ColumnOf(ambusher), 5);
    // The value is one below the maximum, so a refill would show as clearly as a charge.
    EXPECT_EQ(ambusher.CurrMP, movement);
    EXPECT_FALSE(ambusher.unitGO->overrunning) << "its next move would cost it no action";
    ExpectSoundGame();
}

TEST_F(MovementTest, AnAmbushOutlastsTheSelectionAndTheTurn)
{
    rules.IsFogOfWar = true;
    DrawMap({"............"});
    Unit& hasty = AddTank(*germany, 0);
    Unit& late = AddTank(*germany, 11);
    AddUnit(*poland, 5, 0);
    AddUnit(*poland, 7, 0);
    rules.IsQuickMovement = true;
    StartBattle();
    // Hex 6 lies between the two hidden enemies: the tank from the left meets the one on 5, the
    // tank from the right the one on 7.
    Order(hasty, 6);
    // The selection is dropped before the order has settled, so the ambush must not depend on the
    // selected unit. Below, the turn is ended at the same point.
    MapGO::UnselectUnit();
    Settle();
    EXPECT_LT(hasty.CurrHP, 100);

    Order(late, 6);
    Turns::instance->NextTurnConfirmation();
    Settle();
    EXPECT_EQ(Turns::currPlayer, poland);
    EXPECT_FALSE(MapGO::selectedUnitGO);
}

TEST_F(MovementTest, AHiddenZoneOfControlStopsTheWalkWithoutAFight)
{
    rules.IsFogOfWar = rules.ZoneOfControl = true;
    DrawMap({"MMMMMMMM", "........"});
    Unit& tank = AddTank(*germany, 0);
    AddUnit(*poland, 5, 1);
    StartBattle();
    Move(tank, 6);
    // The enemy at (5, 1) touches columns 5 and 6 of the row below, so 4 is the last hex outside
    // its zone.
    EXPECT_EQ(ColumnOf(tank), 4);
    EXPECT_EQ(tank.CurrHP, 100);
    EXPECT_TRUE(At(5, 1).isVisible);
}

TEST_F(MovementTest, MinesExplodeUnlessEngineersFindThem)
{
    DrawMap({"........."});
    Unit& infantry = AddUnit(*germany, 0, 0);
    Unit& engineers = AddUnit(*germany, 8, 0);
    engineers.IsEngineers = true;
    AddUnit(*poland, 1, 0).IsMine = AddUnit(*poland, 7, 0).IsMine = true;
    StartBattle();
    Move(infantry, 3);
    Move(engineers, 5);

    EXPECT_EQ(At(1, 0).GroundUnit.get(), &infantry);
    // The mine takes 10 to 19 HP and ends the walk on its hex. The engineers also stop on theirs,
    // but unhurt, and both mines are gone.
    EXPECT_THAT(infantry.CurrHP, ::testing::AllOf(::testing::Gt(80), ::testing::Le(90)));
    EXPECT_EQ(At(7, 0).GroundUnit.get(), &engineers);
    EXPECT_EQ(engineers.CurrHP, 100);
    EXPECT_THAT(poland->ListOfUnits, IsEmpty());
    ExpectSoundGame();
}

TEST_F(MovementTest, AWalkCutShortOnAnAllysHexEndsBehindIt)
{
    DrawMap({"..r...."});
    Unit& unit = AddUnit(*germany, 0, 0);
    Unit& ally = AddUnit(*germany, 2, 0);
    ally.IsPontoonBridge = true;
    StartBattle();
    unit.unitGO->SelectUnit(false);
    unit.unitGO->MoveUnitToTile(Hex(3, 0));
    // Both changes come while the walk is under way. With movement for one hex and no pontoon any
    // more, the unit would end on hex 2, but a tile has one ground slot and the ally holds it, so
    // the unit must fall back to 1.
    unit.CurrMP = 1;
    ally.IsPontoonBridge = false;
    Settle();

    EXPECT_EQ(ColumnOf(unit), 1);
    EXPECT_EQ(At(2, 0).GroundUnit.get(), &ally);
    ExpectSoundGame();
}

TEST_F(MovementTest, UnitsThatDieOnTheWayLeaveOthersInTheirSlots)
{
    rules.WinterDamageValue = 30;
    rules.RealisticPlanes = true;
    DrawMap({".........."});
    const auto frozen = AddUnit(*germany, 0, 0).shared_from_this();
    const auto plane = AddPlane(*germany, 5).shared_from_this();
    Unit& ally = AddUnit(*germany, 1, 0);
    Unit& wingman = AddPlane(*germany, 7);
    StartBattle();
    At(1, 0).enumSeason = At(2, 0).enumSeason = TileSeason::WINTER;

    // Both routes lead through a hex that another unit holds, the infantry's through 1 and the
    // plane's through 7. Taking the dead off the board must not empty a slot that was never
    // theirs.
    Move(*frozen, 2);
    Order(*plane, 8);
    // The fuel is cut after the order is given; cut before, it would leave hex 8 out of reach and
    // there would be no flight.
    plane->CurrMP = plane->CurrAutonomy = 1;
    Settle();

    EXPECT_TRUE(frozen->IsDead && plane->IsDead);
    EXPECT_EQ(At(1, 0).GroundUnit.get(), &ally);
    EXPECT_EQ(At(7, 0).AirUnit.get(), &wingman);
    ExpectSoundGame();
}

TEST_F(MovementTest, WaypointsAreFollowedTurnByTurn)
{
    DrawMap({"......M."});
    Unit& unit = AddUnit(*germany, 0, 0);
    AddUnit(*germany, 3, 0);
    StartBattle();
    const auto advance = [&] {
        unit.NextTurn();
        unit.unitGO->MoveToWayPoint();
        return ColumnOf(unit);
    };

    unit.Waypoints.push_back({5, 0});
    // Three hexes are in reach, but the friend stands on the third, so the first turn ends on 2.
    // From there hex 5 is three steps away.
    EXPECT_EQ(advance(), 2);
    EXPECT_EQ(advance(), 5);
    EXPECT_TRUE(unit.Waypoints.empty());
    EXPECT_TRUE(WasNotified(*germany, NotificationTypes::UNIT_REACHED_DESTINATION));

    unit.Waypoints.push_back({7, 0});
    // The mountain on 6 is closed to infantry and fills the row, so the unit stays where it is and
    // its owner is told.
    EXPECT_EQ(advance(), 5);
    EXPECT_TRUE(WasNotified(*germany, NotificationTypes::UNIT_CANNOT_FIND_PATH));
    ExpectSoundGame();
}

TEST_F(MovementTest, AConvoyPaysTheAllyThatItReaches)
{
    DrawMap({"~~~H"});
    Player& italy = AddSide(Countries::kItaly, germany->Faction, true);
    GiveVP(italy, 3, 0);
    Unit& convoy = AddShip(*germany, 0);
    convoy.IsConvoy = true;
    StartBattle();
    convoy.CustomCost = 101;
    convoy.CurrHP = 50;
    const int before = italy.MoneyAmount;
    Move(convoy, 2);

    // The convoy is worth its cost by its HP: 101 * 50 / 100 = 50.5, paid as 51. Hex 2, beside the
    // port, is near enough, and the convoy is then gone.
    EXPECT_EQ(italy.MoneyAmount - before, 51);
    EXPECT_THAT(germany->ListOfUnits, IsEmpty());
    ExpectSoundGame();
}

TEST_F(MovementTest, TheOverlayWarnsAPlaneOfThePointOfNoReturn)
{
    DrawMap({"A......."});
    GiveVP(*germany, 0, 0);
    Unit& plane = AddPlane(*germany, 0);
    StartBattle();
    plane.CurrMP = 3;
    plane.CurrAutonomy = 0;
    plane.unitGO->SelectUnit(false);

    std::vector<bool> warnings;
    for (const ReachMark& mark : ListReachMarks())
        warnings.push_back(mark.isBeyondReturn);
    EXPECT_THAT(warnings, ElementsAre(false, false, true));
    plane.unitGO->GetPathToTile(At(2, 0), false, true);
    // The shown path includes the hex where the plane stands, while currentPath starts with the
    // first step. A goal out of reach clears the shown path, so the previous one does not linger.
    EXPECT_THAT(ColumnsOf(MapGO::unitMovePath), ElementsAre(0, 1, 2));
    plane.unitGO->GetPathToTile(At(6, 0), false, true);
    EXPECT_THAT(MapGO::unitMovePath, IsEmpty());
}

TEST_F(MovementTest, NeighboursSwapWhereBothMayStand)
{
    DrawMap({"M.fr"});
    Unit& onMountain = AddUnit(*germany, 0, 0);
    Unit& first = AddUnit(*germany, 1, 0);
    Unit& second = AddUnit(*germany, 2, 0);
    Unit& inRiver = AddUnit(*germany, 3, 0);
    StartBattle();
    // Infantry on foot may enter neither the mountain nor the river, so a swap that would put one
    // of them there is refused.
    EXPECT_FALSE(first.unitGO->CanSwapUnits(*onMountain.unitGO));
    EXPECT_FALSE(second.unitGO->CanSwapUnits(*inRiver.unitGO));
    ASSERT_TRUE(first.unitGO->CanSwapUnits(*second.unitGO));

    first.CurrAutonomy = 1;
    second.unitGO->SelectUnit(false);
    first.unitGO->ConfirmationSwap();
    // The last point of autonomy is enough for the swap and ends at 0, not below. Having swapped,
    // the two may not swap back at once.
    EXPECT_EQ(std::tuple(ColumnOf(first), +first.CurrMP, +first.CurrAutonomy), std::tuple(2, 3, 0));
    EXPECT_EQ(std::tuple(ColumnOf(second), +second.CurrMP, +second.CurrAutonomy), std::tuple(1, 4, 38));
    EXPECT_FALSE(first.unitGO->CanSwapUnits(*second.unitGO));
    ExpectSoundGame();
}

TEST_F(MovementTest, ShippedTroopsLandOnlyFromTheHexOffTheBeach)
{
    DrawMap({"~~.."});
    Unit& unit = AddUnit(*germany, 0, 0);
    StartBattle();
    if (!unit.IsOnBoat)
        unit.unitGO->EmbarkDisembarkBoat(true);
    // The boat could sail further, but land at 2 is closed to it from hex 0. It has to stop off
    // the beach and land in the next turn.
    EXPECT_THAT(ReachOf(unit), ElementsAre(1));
    Move(unit, 1);
    unit.NextTurn();
    Move(unit, 2);
    EXPECT_EQ(ColumnOf(unit), 2);
    EXPECT_TRUE(unit.IsInfantry() && !unit.IsOnBoat);
    ExpectSoundGame();
}

TEST_F(MovementTest, ParatroopersLeaveTheirTrainFlyAndJumpIntoFlak)
{
    DrawMap({"A......."});
    GiveVP(*germany, 0, 0);
    At(1, 0).Railroad = true;
    Unit& paras = AddUnit(*germany, 0, 0);
    Unit& near = AddUnit(*poland, 5, 0, UnitType::kAA, UnitFilter::kAA);
    Unit& far = AddUnit(*poland, 6, 0, UnitType::kAA, UnitFilter::kAA);
    StartBattle();
    paras.IsParatrooper = true;
    near.AirDamage = far.AirDamage = 20;

    ASSERT_TRUE(paras.unitGO->HasAvailableRailroadNearby());
    paras.unitGO->EmbarkDisembarkTrain(true);
    paras.unitGO->EmbarkDisembarkPlane();
    EXPECT_EQ(At(0, 0).AirUnit.get(), &paras);
    Move(paras, 4);
    paras.unitGO->DropParachutist(true);

    EXPECT_EQ(At(4, 0).GroundUnit.get(), &paras);
    EXPECT_EQ(paras.MaxAutonomy, 40);
    EXPECT_LT(paras.CurrHP, 100);
    // Only the gun beside the landing hex fires, one shot of its ten; the one two hexes away keeps
    // its ammunition. The shot does not count as the gun's attack for the turn.
    EXPECT_EQ(std::pair(+near.CurrAmmo, +far.CurrAmmo), std::pair(9, 10));
    EXPECT_FALSE(near.HasAttacked);
    EXPECT_FALSE(paras.unitGO->HasAvailableRailroadNearby());
    ExpectSoundGame();
}
