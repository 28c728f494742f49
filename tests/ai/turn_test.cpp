/*
 * Plays the computer's turn on a small board and checks what it leaves behind: who is on turn,
 * which units moved, and which flags and rules are back as they were. Units are placed and rules
 * set first. StartBattle then begins play, and the scheduler is run for a time, until a condition
 * holds, or to the turn's end. A test that must change a unit or tile of an opened battle calls
 * OpenBattle instead. The tests steer and read shared static state such as MapGO::selectedUnitGO,
 * AI::isPlaying and the time scale.
 */
#include "battlefield/bridges.h"
#include "computer_turn_fixture.h"
#include "support/recording_room.h"

class ComputerTurn : public ComputerTurnFixture {};

TEST_F(ComputerTurn, MarchesShowsItsPanelAndHandsTheTurnOn)
{
    rules.IsQuickMovement = false;
    const Unit& unit = AddUnit(*germany, 4, 1);
    StartBattle();
    Scheduler::Step();
    EXPECT_TRUE(AI::isPlaying);
    EXPECT_TRUE(AI::instance->Panel().isShown);
    EXPECT_TRUE(AI::instance->Panel().label.endsWith(" is playing..."));

    FinishTurn();
    // Any column beyond the starting 4 passes, so the length of the march is left open.
    EXPECT_GT(unit.unitGO->tileGO->tile->PosX, 4);
    EXPECT_FALSE(AI::isPlaying);
    EXPECT_FALSE(AI::instance->Panel().isShown);
    EXPECT_FALSE(rules.IsQuickMovement);
    ExpectSoundGame();
}

// In a room the host's computer plays the side of a member who has left, but not the host's own side, but in
// self-play. One whose connection has dropped keeps its seat, comes back to it and plays on from the host's game: the
// host leaves it the turn, or both would play it.
TEST_F(ComputerTurn, TheHostStandsInForAMemberWhoHasLeftButNotForOneWhoKeepsASeat)
{
    AddUnit(*germany, 4, 1);
    germany->IsComputer = false;
    germany->Nickname = "away";
    poland->Nickname = rules.Username = "host";
    RecordingRoom room;
    room.members = {{.id = 1, .nickname = "host", .country = {}, .isHost = true}};
    // A name among the seats but not among the members is a dropped connection. A name in neither
    // is a member who has left.
    room.seats = {"away"};
    StartBattle();
    Scheduler::RunFor(10);
    EXPECT_FALSE(AI::isPlaying);
    EXPECT_EQ(Turns::currPlayer, germany);

    // Emptying the seats is the only change, so what follows is due to the seat alone.
    room.seats.clear();
    FinishTurn();
    EXPECT_TRUE(room.SentNames().contains(Rpc::kEndTurn));
    ASSERT_EQ(Turns::currPlayer, poland);
    Scheduler::RunFor(10);
    EXPECT_FALSE(AI::isPlaying) << "the host's own turn is its player's";
    EXPECT_EQ(Turns::currPlayer, poland);

    // The flag is static and would outlive the test, so it is put back below. The check between is
    // an EXPECT because a failing ASSERT would return before the reset.
    AIState::standsInForHumans = true;
    EXPECT_TRUE(Scheduler::RunUntil([this] { return Turns::currPlayer != poland; }, 60))
        << "in self-play the computer plays it";
    AIState::standsInForHumans = false;
}

// Once the seat of a member whose connection dropped is given up, the host's computer plays that side's turn through,
// the camera following each of its units as it does for the computer's own sides.
TEST_F(ComputerTurn, TheHostPlaysTheTurnOfASeatGivenUpThroughWithTheCameraFollowing)
{
    rules.IsFogOfWar = rules.FastAI = rules.FastAllies = false;
    rules.FollowAIMoves = true;
    const Unit& first = AddUnit(*germany, 6, 1);
    const Unit& second = AddUnit(*germany, 3, 1);
    germany->IsComputer = false;
    germany->Nickname = "away";
    poland->Nickname = rules.Username = "host";
    RecordingRoom room;
    room.members = {{.id = 1, .nickname = "host", .country = {}, .isHost = true}};
    room.seats = {"away"};
    StartBattle();
    Scheduler::RunFor(5);
    EXPECT_FALSE(AI::isPlaying) << "the seat is kept";

    room.seats.clear();
    EXPECT_TRUE(Scheduler::RunUntil([this] { return Turns::currPlayer == poland; }, 60));
    EXPECT_TRUE(first.HasMoved && second.HasMoved);
    EXPECT_TRUE(room.SentNames().contains(Rpc::kEndTurn));
}

TEST_F(ComputerTurn, AUnitThatFallsInItsOwnPlayDoesNotCostTheNextItsTurn)
{
    // The shared pointer keeps the unit alive after it is killed, as its state and address are
    // still used below.
    const auto doomed = AddUnit(*germany, 7, 1).shared_from_this();
    const Unit& next = AddUnit(*germany, 5, 1);
    const Unit& last = AddUnit(*germany, 3, 1);
    StartBattle();

    // Holds each unit once, in the order in which its counter first changed while it was the
    // selected one.
    std::vector<const Unit*> movers;
    On(&BoardEvents::CounterChanged, [&](UnitGO& p_counter) {
        if (&p_counter == MapGO::selectedUnitGO && !Contains(movers, p_counter.unit.get()))
            movers.push_back(p_counter.unit.get());
    });
    rules.IsFogOfWar = false;
    MapGO::RefreshFogOfWar();
    // Waiting for the selection makes the unit fall in the middle of its own play, not before it.
    ASSERT_TRUE(Scheduler::RunUntil([&] { return MapGO::selectedUnitGO == doomed->unitGO; }));
    doomed->CurrHP = 0;
    doomed->unitGO->KillUnit(false, true);

    FinishTurn();
    // The fallen unit may have been recorded before its end. Without it, the list must be exactly
    // the other two, column 5 before column 3.
    std::erase(movers, doomed.get());
    EXPECT_EQ(movers, (std::vector{&next, &last}));
}

TEST_F(ComputerTurn, NeitherAStuckCameraNorTheEndOfTheGameHoldsUpTheTurn)
{
    rules.IsFogOfWar = rules.FastAI = false;
    rules.FollowAIMoves = true;
    const Unit& first = AddUnit(*germany, 6, 1);
    const Unit& second = AddUnit(*germany, 3, 1);
    const QObject camera;
    // However often the camera is pulled, the distance left is reported as 100, so it never
    // arrives. The connection ends with the camera object.
    QObject::connect(&AIEvents::Get(), &AIEvents::CameraPulled, &camera,
                     [](Vec2, float, float& o_distance) { o_distance = 100; });
    StartBattle();

    // The second unit is selected only if the wait for the camera on the first was given up.
    ASSERT_TRUE(Scheduler::RunUntil([&] { return MapGO::selectedUnitGO == second.unitGO; }, 30));
    EXPECT_TRUE(first.HasMoved);
    MapGO::isOver = true;
    EXPECT_TRUE(Scheduler::RunUntil([] { return !AI::isPlaying; }, 30));
}

TEST_F(ComputerTurn, UnseenMovesCostNoFrames)
{
    rules.IsFogOfWar = true;
    for (int y = 0; y < 3; ++y) {
        for (int x = 2; x < 6; ++x)
            AddUnit(*germany, x, y);
    }
    StartBattle();
    const int64_t firstFrame = Scheduler::FrameCount();
    FinishTurn();
    // Guards the frame limit below: a turn in which nothing moved would also cost few frames.
    EXPECT_GE(std::ranges::count_if(germany->ListOfUnits, &Unit::TotalDistance), 3);
    // Twelve units stand on the board, so one frame for each would already break the limit of 5.
    EXPECT_LE(Scheduler::FrameCount() - firstFrame, 5);
}

TEST_F(ComputerTurn, StandsStillWhileTheGameIsPaused)
{
    const Unit& unit = AddUnit(*germany, 4, 1);
    StartBattle();
    Scheduler::SetTimeScale(0);
    Scheduler::RunFor(1);
    EXPECT_FALSE(unit.HasMoved);
    // Time must run again before FinishTurn, which waits for the turn to be played.
    Scheduler::SetTimeScale(1);
    FinishTurn();
}

TEST_F(ComputerTurn, FinishesOffTheEnemyThatItCanKill)
{
    AddUnit(*germany, 5, 1);
    const auto fresh = AddUnit(*poland, 5, 2).shared_from_this();
    const auto spent = AddUnit(*poland, 5, 0).shared_from_this();
    OpenBattle();
    // The enemies stand on either side of the attacker, and hit points are what sets them apart.
    // They are set between opening the battle and starting the scenario, before the computer
    // chooses.
    spent->CurrHP = 2;
    MapGO::instance->StartScenario();
    FinishTurn();
    EXPECT_TRUE(spent->IsDead);
    EXPECT_EQ(fresh->CurrHP, fresh->MaxHP);
}

TEST_F(ComputerTurn, PlaysOnAmongVictoryPointsThatNobodyOwns)
{
    At(9, 1).IsVictoryPoint = true;
    // The name matches no side in the battle, so looking up the owner finds nobody.
    At(9, 1).OwnerName = "A side long gone";
    const Unit& unit = AddUnit(*germany, 6, 1);
    AddUnit(*germany, 7, 1, UnitType::kPlane, UnitFilter::kBomber);
    StartBattle();
    FinishTurn();
    EXPECT_TRUE(unit.IsOnBoard());
}

TEST_F(ComputerTurn, ARepairedBridgeKeepsANameThatNeverSaidItWasDown)
{
    const Unit& engineers = AddUnit(*germany, 4, 1);
    OpenBattle();
    Tile& bridge = At(4, 1);
    const QString name = bridge.Name;
    // Only the flag is set, so the name holds no word of the damage that the repair could take
    // out.
    bridge.IsBridgeDestroyed = true;
    BlowUpOrRepairBridge(*engineers.unitGO);
    EXPECT_FALSE(bridge.IsBridgeDestroyed);
    EXPECT_EQ(bridge.Name, name);
}
