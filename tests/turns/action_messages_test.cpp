#include "../battlefield/combat_fixture.h"
#include "battlefield/battle_state.h"
#include "battlefield/bridges.h"
#include "battlefield/game_checks.h"
#include "battlefield/movement/hazards.h"
#include "engine/scenes.h"
#include "model/line_data.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/room_frame.h"
#include "support/mirror_check.h"
#include "support/recording_room.h"
#include "turns/turns.h"

namespace {
const RoomMember kHost{1, "host", "Hungary", true};
const RoomMember kGerman{2, "anna", "Nazi Germany"};
const RoomMember kPole{3, "piotr", "Poland"};

template <class... Arguments> QByteArray Pack(const Arguments&... p_arguments)
{
    return StaticClass::ConvertArgumentsToByteArray({ObjectRef(p_arguments)...});
}

constexpr int16_t operator""_s(unsigned long long p_value)
{
    return static_cast<int16_t>(p_value);
}

// This member plays Poland, and waits for Germany.
class ActionMessages : public CombatTest {
protected:
    ActionMessages()
    {
        room.isHost = false;
        room.members = {kHost, kGerman, kPole};
        germany->Nickname = kGerman.nickname;
        poland->Nickname = rules.Username = kPole.nickname;
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &room,
                         [this](const QString& p_text) { toasts << p_text; });
        GameData::GetInstance().GenerateGameSettings(true);
        StartBattle();
        room.sent.clear();
    }

    void Receive(QLatin1StringView p_name, const QByteArray& p_payload, const RoomMember& p_sender = kGerman,
                 const CallOrder& p_order = {})
    {
        emit room.MessageReceived(p_name, p_payload, p_sender, p_order);
    }

    RecordingRoom room;
    QStringList toasts;
    Unit& tank = AddTank(*germany, 2, 2);
    Unit& infantry = AddUnit(*poland, 2, 4);
};

TEST_F(ActionMessages, BadOnesChangeNothingAndShowNothing)
{
    const QString us = germany->Name;
    const QString nobody = "Atlantis";
    const QByteArray move = Pack(2_s, 2_s, tank.ID, us, 2_s, 3_s);
    Unit wanderer = tank;
    wanderer.CurrHP = 1;
    wanderer.Waypoints.Create();
    wanderer.Waypoints.push_back({99, 0});
    Unit overranked = tank;
    overranked.Lvl = Unit::kMaxLevel + 1;
    Unit overkilled = infantry;
    overkilled.CurrHP = -1;
    Unit stranger = tank;
    stranger.OwnerName = nobody;
    const std::vector line{std::make_shared<LineData>()};
    const std::vector brokenLine{std::make_shared<LineData>()};
    brokenLine[0]->Points.emplace_back(1, 1);
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());

    struct Case {
        const char* fault;
        QLatin1StringView name;
        QByteArray payload;
        RoomMember sender = kGerman;
    };
    const Case cases[] = {
        {"unknown name", QLatin1StringView("RPC_Win"), move},
        {"no stream", Rpc::kMoveUnit, "nonsense"},
        {"cut short", Rpc::kMoveUnit, move.left(move.size() / 2)},
        {"argument missing", Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, us, 2_s)},
        {"int for short", Rpc::kMoveUnit, Pack(2, 2, tank.ID, us, 2, 3)},
        {"null record", Rpc::kSyncUnit, Pack(std::shared_ptr<Unit>(), false)},
        {"off the map", Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, us, 2_s, 8_s)},
        {"onto a unit", Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, us, 2_s, 4_s)},
        {"another side's unit", Rpc::kKillUnit, Pack(infantry.ID, us, true, false)},
        {"swap with nobody", Rpc::kSwapUnits, Pack(7, nobody, 2_s, 4_s, tank.ID, us, 2_s, 2_s)},
        {"spawned twice", Rpc::kSpawnUnit, Pack(5_s, 5_s, tank)},
        {"added twice", Rpc::kAddUnit, Pack(tank)},
        {"a tank takes off", Rpc::kEmbarkDisembark, Pack(tank.ID, us, QString(EmbarkKind::kLoadPara))},
        {"waypoint off the map", Rpc::kSyncUnit, Pack(wanderer, false)},
        {"no such level", Rpc::kSyncUnit, Pack(overranked, false)},
        {"negative hit points", Rpc::kAttackUnit, Pack(tank, overkilled)},
        {"half an attack", Rpc::kAttackUnit, Pack(stranger, wanderer)},
        {"conqueror without a side", Rpc::kCaptureVP, Pack(2_s, 2_s, stranger)},
        {"hex off the map", Rpc::kSyncTile, Pack(At(0, 0), int16_t(-1), 0_s)},
        {"point without a y", Rpc::kSyncLineDatas, Pack(us, brokenLine)},
        {"path as a sound", Rpc::kPlaySound, Pack(2_s, 4_s, QString("../UI/Click"), QString("Attack"))},
        {"move out of turn", Rpc::kMoveUnit, move, kPole},
        {"another side's drawing", Rpc::kSyncLineDatas, Pack(us, line), kPole},
        {"end of another's turn", Rpc::kEndTurn, {}, kPole},
        {"even by the host", Rpc::kEndTurn, {}, kHost},
        {"only the host may", Rpc::kCountryChange, Pack(us, QString("Italy"))},
        {"only the host may", Rpc::kRemovePlayer, Pack(poland->Name)},
        {"only the host may", Rpc::kSyncMap, Pack(game, false)},
        {"events out of turn", Rpc::kSyncEvents, Pack(std::vector<std::shared_ptr<Event>>()), kPole},
    };
    On(&BoardEvents::UnitSoundRequested, [] { ADD_FAILURE() << "a sound was asked for"; });
    const QByteArray before = HashGameState();
    for (const Case& c : cases) {
        Receive(c.name, c.payload, c.sender);
        ASSERT_EQ(HashGameState(), before) << c.fault;
        ASSERT_FALSE(Scenes::IsLoadPending()) << c.fault;
    }
    EXPECT_EQ(toasts, QStringList());
    ExpectSoundGame();

    Receive(Rpc::kMoveUnit, move);
    EXPECT_EQ(At(2, 3).GroundUnit.get(), &tank);
    Receive(Rpc::kSyncLineDatas, Pack(poland->Name, line), kPole);
    EXPECT_EQ(poland->LineDatas.size(), 1u);
    // The side on turn tells the others of the events that the hexes it handed over no longer wait for.
    CurrentMap().Events.emplace_back(std::make_shared<Event>(1));
    Receive(Rpc::kSyncEvents, Pack(std::vector<std::shared_ptr<Event>>()));
    EXPECT_TRUE(CurrentMap().Events.empty());
    Receive(Rpc::kEndTurn, "anything");
    EXPECT_EQ(TurnState::currPlayer, poland);

    // Once Germany's member has left, the host plays its side.
    EndTurn();
    room.members = {kHost, kPole};
    Receive(Rpc::kMoveUnit, Pack(2_s, 3_s, tank.ID, us, 2_s, 2_s), kHost);
    EXPECT_EQ(At(2, 2).GroundUnit.get(), &tank);
}

TEST_F(ActionMessages, ASwapWithAUnitOfASideThatHasLeftStillTakesPlace)
{
    Player& italy = AddSide(Countries::kItaly, Factions::kAxis);
    Unit& ally = AddUnit(italy, 2, 3);
    MapGO::PutOnBoard(ally.shared_from_this(), Hex(2, 3));
    const QString gone = italy.Name;
    Receive(Rpc::kRemovePlayer, Pack(gone), kHost);
    ASSERT_EQ(GameData::GetInstance().FindPlayerByName(gone), nullptr);

    Receive(Rpc::kSwapUnits, Pack(ally.ID, gone, 2_s, 3_s, tank.ID, germany->Name, 2_s, 2_s));
    EXPECT_EQ(At(2, 3).GroundUnit.get(), &tank);
    EXPECT_EQ(At(2, 2).GroundUnit.get(), &ally);
    EXPECT_EQ(ally.unitGO->tileGO, &Hex(2, 2));

    // A unit of no side at all, on a hex that holds another, is never overwritten.
    Receive(Rpc::kSwapUnits, Pack(99, QString("Atlantis"), 2_s, 4_s, tank.ID, germany->Name, 2_s, 3_s));
    EXPECT_EQ(At(2, 4).GroundUnit.get(), &infantry);
    EXPECT_EQ(At(2, 3).GroundUnit.get(), &tank);
}

TEST_F(ActionMessages, ASidesRecordChangesItsCountryOnlyWhenTheHostSendsIt)
{
    const QString country = std::exchange(poland->Country, "Italy");
    poland->MoneyAmount = 55;
    const QByteArray record = Pack(*poland);
    poland->Country = country;
    poland->MoneyAmount = 0;

    Receive(Rpc::kSyncPlayer, record);
    EXPECT_EQ(poland->MoneyAmount, 55);
    EXPECT_EQ(poland->Country, country);
    Receive(Rpc::kSyncPlayer, record, kHost);
    EXPECT_EQ(poland->Country, "Italy");
}

TEST_F(ActionMessages, ALateJoinerTakesOverTheGameAndMissesNothingMeanwhile)
{
    const QByteArray move = Pack(2_s, 2_s, tank.ID, germany->Name, 2_s, 3_s);
    germany->MoneyAmount = 1234;
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());
    germany->MoneyAmount = 0;

    Receive(Rpc::kSyncMap, Pack(game.left(40), false), kHost);
    EXPECT_EQ(toasts.size(), 1);
    Receive(Rpc::kSyncMap, Pack(game, false), kHost);
    Receive(Rpc::kMoveUnit, move);
    Scheduler::RunFor(2);

    EXPECT_EQ(TurnState::currPlayer->MoneyAmount, 1234);
    EXPECT_TRUE(At(2, 3).GroundUnit);
    ExpectSoundGame();
}

// Cut off, this member neither sends nor plays, and of what the room sent from its return it applies, on the host's
// game, only what that game lacks: the others' calls that the host had not applied, and the host's own after it.
TEST_F(ActionMessages, AMemberBackFromACutAppliesOnTheHostsGameOnlyWhatItLacks)
{
    Receive(Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, germany->Name, 2_s, 3_s));
    germany->MoneyAmount = 1234;
    poland->MoneyAmount = 55;
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());
    const auto record = [](Player& p_side, int32_t p_money) {
        const int32_t money = std::exchange(p_side.MoneyAmount, p_money);
        const QByteArray packed = Pack(p_side);
        p_side.MoneyAmount = money;
        return packed;
    };
    const QByteArray germanMoney = record(*germany, 500), polishMoney = record(*poland, 999);
    germany->MoneyAmount = poland->MoneyAmount = 0;
    const QString polishSide = poland->Name;

    emit room.Disconnected("Timeout", false);
    infantry.Sync();
    EXPECT_TRUE(room.sent.empty());
    Receive(Rpc::kSyncPlayer, germanMoney, kGerman, {10, 0});
    Receive(Rpc::kSyncPlayer, polishMoney, kHost, {11, 9});
    Receive(Rpc::kMoveUnit, Pack(2_s, 3_s, tank.ID, germany->Name, 2_s, 2_s), kGerman, {12, 0});
    EXPECT_EQ(germany->MoneyAmount, 0) << "applied to the game that is to go";
    Receive(Rpc::kSyncMap, Pack(game, false), kHost, {13, 10});
    Unit heartened = infantry;
    heartened.Morale = 42;
    Receive(Rpc::kSyncUnit, Pack(heartened, false), kHost, {14, 10});
    Scheduler::RunFor(2);

    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_EQ(TurnState::currPlayer->MoneyAmount, 1234);
    EXPECT_EQ(GameData::GetInstance().FindPlayerByName(polishSide)->MoneyAmount, 55);
    ASSERT_TRUE(At(2, 2).GroundUnit && At(2, 4).GroundUnit);
    EXPECT_EQ(At(2, 4).GroundUnit->Morale, 42);
    EXPECT_EQ(room.Applied(), 14);
    ExpectSoundGame();
}

// Cut off while it hosted, this member's own game passed the turn on to it; the new host's game, in this member's turn,
// is this member's to play, as nobody else plays it.
TEST_F(ActionMessages, AHostCutOffPlaysItsOwnTurnInTheNewHostsGame)
{
    room.isHost = true;
    emit room.Disconnected("Timeout", false);
    room.isJoined = room.isHost = false;
    room.members.clear();
    germany->IsPlaying = false;
    poland->IsPlaying = true;
    TurnState::currPlayer = poland;
    emit BoardEvents::Get().CurrentPlayerChanged();
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());

    room.isJoined = true;
    room.members = {
        {kHost.id, kHost.nickname, kHost.country, false}, {kGerman.id, kGerman.nickname, kGerman.country, true}, kPole};
    emit room.Joined();
    Receive(Rpc::kSyncMap, Pack(game, false), room.members[1], {5, 4});
    Scheduler::RunFor(2);
    ASSERT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_EQ(TurnState::currPlayer->Nickname, kPole.nickname);
    EXPECT_TRUE(Turns::IsLocalMembersTurn());
}

// A member whose connection drops is named to the others with how long its seat is kept, and its turn waits for it;
// once the seat is given up, it has left, and the host plays its turn.
TEST_F(ActionMessages, AMemberWhoDropsIsNamedWithHowLongItsSeatIsKept)
{
    room.members = {kHost, kPole};
    room.seats = {kGerman.nickname};
    emit room.MemberLeft(kGerman);
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_TRUE(toasts.last().startsWith("anna (")) << qPrintable(toasts.last());
    EXPECT_TRUE(toasts.last().endsWith(") lost the connection. Their seat is kept for 05min 00s"))
        << qPrintable(toasts.last());
    EXPECT_TRUE(TurnState::sidesLeftToHost.empty());

    room.seats.clear();
    emit room.MemberLeft(kGerman);
    EXPECT_TRUE(toasts.last().endsWith(") left the game")) << qPrintable(toasts.last());
    EXPECT_TRUE(TurnState::sidesLeftToHost.contains(germany->Name));
}

// The host took up Germany's turn when its member dropped out, and ends it also once the member is back.
TEST_F(ActionMessages, ATurnThatTheHostTookUpIsTheHostsToEnd)
{
    room.members = {kHost, kPole};
    emit room.MemberLeft(kGerman);
    room.members = {kHost, kGerman, kPole};
    emit room.MemberEntered(kGerman);
    Receive(Rpc::kEndTurn, {}, kHost);
    EXPECT_EQ(TurnState::currPlayer, poland);
}

TEST_F(ActionMessages, TheHostsRunningGameOpensHereWithItsUnitsAsTheyStand)
{
    // Neither is as the databases and a fresh start would make it.
    Unit& veteran = AddRealUnit("Infantry", *germany, 5, 5);
    veteran.MaxMP = veteran.CurrMP = 1;
    veteran.SoftDamage = 3;
    Unit& recruit = AddReserve(*poland);
    recruit.StuffThatHappened.SetNull();
    // As units and sides that come during play have them.
    veteran.AllowedRotation = recruit.AllowedRotation = AllowedRotations::NOT_SETUP;
    poland->CurrentUnitsResearch.SetNull();
    poland->ListOfUnitsResearched.clear();
    poland->NumberOfAvailableResearchPoints = 7;
    rules.TechTree = true;
    // Asleep beside an enemy, and told of something, as the host left them in the middle of a turn.
    tank.AsleepState = AsleepStates::SLEEP;
    auto news = std::make_shared<Notification>();
    news->OwnerName = TurnState::currPlayer->Name;
    CurrentMap().Notifications.push_back(news);
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());
    const QString veteransSide = germany->Name, recruitsSide = poland->Name;
    const int32_t veteranID = veteran.ID, recruitID = recruit.ID;

    Receive(Rpc::kSyncMap, Pack(game, false), kHost);
    Scheduler::RunFor(2);
    // Every record is the received one.
    const GameData& received = GameData::GetInstance();
    const auto opened = received.FindPlayerByName(veteransSide)->FindUnit(veteranID);
    const auto waiting = received.FindPlayerByName(recruitsSide)->FindUnit(recruitID);
    ASSERT_TRUE(opened && waiting);
    EXPECT_EQ(opened->MaxMP, 1);
    EXPECT_EQ(opened->SoftDamage, 3);
    EXPECT_TRUE(waiting->StuffThatHappened.IsNull());
    EXPECT_EQ(opened->AllowedRotation, AllowedRotations::NOT_SETUP);
    EXPECT_EQ(waiting->AllowedRotation, AllowedRotations::NOT_SETUP);
    const Player& researcher = *received.FindPlayerByName(recruitsSide);
    EXPECT_EQ(researcher.NumberOfAvailableResearchPoints, 7);
    EXPECT_TRUE(researcher.CurrentUnitsResearch.IsNull());
    EXPECT_TRUE(researcher.ListOfUnitsResearched.empty());
    ASSERT_TRUE(At(2, 2).GroundUnit);
    EXPECT_EQ(At(2, 2).GroundUnit->AsleepState, AsleepStates::SLEEP);
    EXPECT_FALSE(CurrentMap().Notifications.back()->HasBeenShown);
}

// However large the game, the host hands it over in pieces that the relay carries, back to back; a member back from a
// cut puts them together, whatever comes between them, and plays on with that game.
TEST_F(ActionMessages, TheHostHandsOverALargeGameInPiecesThatTheMemberPutsTogether)
{
    const RoomMember newcomer{4, "O", "Italy"};
    emit room.MemberEntered(newcomer);
    EXPECT_TRUE(room.sent.empty()) << "only the host hands its game over";

    // Text that hardly packs, as the many hexes of a large scenario.
    QString briefing(1'500'000, u' ');
    uint32_t draw = 1;
    for (QChar& letter : briefing)
        letter = QChar(u'a' + (draw = draw * 1103515245 + 12345) % 26);
    CurrentMap().ScenarioDescription = briefing;
    room.isHost = true;
    emit room.MemberEntered(newcomer);
    ASSERT_GE(room.sent.size(), 2u);
    for (size_t k = 0; k < room.sent.size(); ++k) {
        const RecordingRoom::Message& piece = room.sent[k];
        EXPECT_EQ(piece.name, Rpc::kSyncMap);
        EXPECT_EQ(piece.receiver, "4");
        EXPECT_LT(piece.payload.size(), RoomFrame::kLargestPayload);
        EXPECT_EQ(piece.arguments.Argument<bool>(1), k + 1 < room.sent.size()) << "more to come";
    }

    const std::vector<RecordingRoom::Message> pieces = std::exchange(room.sent, {});
    CurrentMap().ScenarioDescription.clear();
    room.isHost = false;
    emit room.Disconnected("Timeout", false);
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        Receive(Rpc::kSyncMap, pieces[k].payload, kHost, {qint64(10 + k), 0});
        if (k == 0)
            Receive(Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, germany->Name, 2_s, 3_s), kGerman, {20, 0});
    }
    Scheduler::RunFor(1);
    EXPECT_TRUE(TurnState::isAwaitingHostsGame) << "a part of the game is no game";
    Receive(Rpc::kSyncMap, pieces.back().payload, kHost, {30, 0});
    Scheduler::RunFor(2);
    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_EQ(CurrentMap().ScenarioDescription, briefing);
    EXPECT_TRUE(At(2, 3).GroundUnit) << "the move that the host's game lacked";
    EXPECT_TRUE(toasts.filter("could not be read").isEmpty());
}

// Back from a cut, this member's own game is not the room's any more: when the host's does not come, too large or
// unreadable, it leaves.
class HandOverFailure : public ActionMessages, public testing::WithParamInterface<std::pair<QByteArray, QString>> {};

TEST_P(HandOverFailure, TakesAMemberBackFromACutOutOfTheRoomToTheMenu)
{
    const auto& [payload, why] = GetParam();
    Scenes::Register(0, SceneNames::kMainMenu, [] {});
    emit room.Disconnected("Timeout", false);
    room.isJoined = true;
    Receive(Rpc::kSyncMap, payload, kHost);
    EXPECT_TRUE(room.hasLeft) << "for good: the host plays its side";
    toasts.clear();
    Scheduler::Step();
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);
    ASSERT_EQ(toasts.size(), 1) << "told why in the menu";
    EXPECT_TRUE(toasts[0].contains(why)) << toasts[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(ActionMessages, HandOverFailure,
                         testing::Values(std::pair{Pack(QByteArray(""), false), QString("too large")},
                                         std::pair{QByteArray("not a call"), QString("could not be read")}));

TEST_F(ActionMessages, ANewHostTakesUpTheComputersTurnAndALostLineIsOfferedAgain)
{
    germany->IsComputer = true;
    emit room.HostSwitched(kGerman);
    EXPECT_FALSE(AIState::startTurn);
    room.isHost = true;
    emit room.HostSwitched(kPole);
    EXPECT_TRUE(std::exchange(AIState::startTurn, false));

    int questions = 0;
    On(&BoardEvents::ConfirmationRequested, [&](const QString&, const auto& p_onYes) {
        ++questions;
        p_onYes();
    });
    room.isJoined = false;
    emit room.Disconnected("Left", true);
    emit room.Disconnected("Timeout", false);
    EXPECT_EQ(questions, 0) << "not while the connection tries to come back by itself";
    EXPECT_FALSE(room.isJoined);
    emit room.GaveUpReconnecting("Timeout");
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(room.isJoined);
}

// Back from a cut and waiting for the host's game when the host goes: nobody is left to hand this member a game, so it
// plays the computer's turn on its own, and what it plays reaches the others.
TEST_F(ActionMessages, AMemberWaitingForTheHostsGameThatBecomesTheHostPlaysOn)
{
    germany->IsComputer = true;
    emit room.Disconnected("Timeout", false);
    room.isJoined = true;
    emit room.HostSwitched(kHost);
    EXPECT_TRUE(TurnState::isAwaitingHostsGame) << "another hosts, who hands the game over";

    room.isHost = true;
    room.members = {kPole};
    emit room.HostSwitched(kPole);
    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_TRUE(std::exchange(AIState::startTurn, false));
    infantry.Sync();
    EXPECT_EQ(room.SentNames(), (QStringList{Rpc::kAskForGame, Rpc::kSyncUnit}));
}

// Back from a cut to a room that all the others have left, this member hosts it: nobody is there to hand it a game, and
// the computer's turn that is on waits for nobody else to play it.
TEST_F(ActionMessages, AMemberBackToARoomThatAllOthersLeftHostsItAndTakesUpTheComputersTurn)
{
    germany->IsComputer = true;
    emit room.Disconnected("Timeout", false);
    room.isHost = true;
    room.members = {kPole};
    emit room.Joined();
    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_TRUE(std::exchange(AIState::startTurn, false));
}

// Back from a cut, this member asks a new host for the game that the old one went without handing over, and takes it;
// a game that has come already is not asked for again.
TEST_F(ActionMessages, AMemberWaitingForTheHostsGameAsksANewHostForIt)
{
    const RoomMember germanHost{kGerman.id, kGerman.nickname, kGerman.country, true};
    germany->MoneyAmount = 1234;
    const QByteArray game = StaticClass::ConvertObjectToByteArray(GameData::GetInstance());
    germany->MoneyAmount = 0;
    emit room.Disconnected("Timeout", false);
    emit room.Joined();
    emit room.HostSwitched(germanHost);
    ASSERT_EQ(room.SentNames(), QStringList{Rpc::kAskForGame});
    EXPECT_EQ(room.sent[0].receiver, "2");

    Receive(Rpc::kSyncMap, Pack(game, false), germanHost, {20, 18});
    emit room.HostSwitched(kHost);
    Scheduler::RunFor(2);
    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_EQ(TurnState::currPlayer->MoneyAmount, 1234);
    EXPECT_EQ(room.sent.size(), 1u) << "the game was on its way";
}

// Made the host while another member is there, whose game is the room's, this member passes the role on and comes back
// to be handed that game; made it again, the other may be waiting too, and it plays on with its own.
TEST_F(ActionMessages, AMemberWaitingForTheHostsGameThatBecomesTheHostBesideAnotherPassesTheRoleOn)
{
    germany->IsComputer = true;
    emit room.Disconnected("Timeout", false);
    room.isHost = true;
    room.members = {kGerman, kPole};
    emit room.HostSwitched(kPole);
    EXPECT_EQ(room.stepsAside, 1);
    EXPECT_TRUE(TurnState::isAwaitingHostsGame);
    EXPECT_FALSE(AIState::startTurn);

    emit room.HostSwitched(kPole);
    EXPECT_EQ(room.stepsAside, 1);
    EXPECT_FALSE(TurnState::isAwaitingHostsGame);
    EXPECT_TRUE(std::exchange(AIState::startTurn, false));
}

// A new host hands its game to a member who asks as to one who enters: once for each entry, and to members only.
TEST_F(ActionMessages, AHostHandsItsGameToAMemberWhoAsksOnceForEachEntry)
{
    room.isHost = true;
    const auto handOvers = [&] {
        QStringList receivers;
        for (const RecordingRoom::Message& message : room.sent)
            if (message.name == Rpc::kSyncMap)
                receivers << message.receiver;
        return receivers;
    };
    Receive(Rpc::kAskForGame, {}, {9, "eve", "Italy"});
    EXPECT_TRUE(handOvers().isEmpty()) << "not a member";
    Receive(Rpc::kAskForGame, {}, kGerman);
    Receive(Rpc::kAskForGame, {}, kGerman);
    EXPECT_EQ(handOvers(), QStringList{"2"});
    emit room.MemberEntered(kGerman);
    Receive(Rpc::kAskForGame, {}, kGerman);
    EXPECT_EQ(handOvers(), (QStringList{"2", "2"}));
}

// Back twice before the host could hand its game over, a member gets it once: a second would restart it again.
TEST_F(ActionMessages, AMemberWhoComesBackTwiceBeforeTheHandOverGetsTheGameOnce)
{
    Scenes::Unload();
    EnterScene(SceneNames::kGame);
    room.isHost = true;
    emit room.MemberEntered(kGerman);
    emit room.MemberEntered(kGerman);
    Scheduler::RunFor(1);
    EXPECT_EQ(std::ranges::count(room.SentNames(), QString(Rpc::kSyncMap)), 1);
}

// One who lost its seat and comes back while the host plays its turn gets the game once that turn is over: else both
// would play it.
TEST_F(ActionMessages, AMemberBackDuringTheTurnThatTheHostPlaysForItGetsTheGameAfterIt)
{
    room.isHost = true;
    room.members = {kHost, kPole};
    emit room.MemberLeft(kGerman);
    room.members = {kHost, kGerman, kPole};
    emit room.MemberEntered(kGerman);
    EXPECT_FALSE(room.SentNames().contains(Rpc::kSyncMap));

    Turns::instance->NextTurn(true);
    EXPECT_FALSE(room.SentNames().contains(Rpc::kSyncMap)) << "in the middle of handing the turn on";
    Scheduler::RunFor(0.1);
    EXPECT_EQ(std::ranges::count(room.SentNames(), QString(Rpc::kSyncMap)), 1);
}

TEST_F(ActionMessages, AnotherMembersUnitRetreatsFromOurAttack)
{
    Receive(Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, germany->Name, 2_s, 3_s));
    Receive(Rpc::kEndTurn, {});
    tank.EntrenchmentLevel = 0;
    infantry.HardDamage = 50;
    Fight(infantry, tank);
    EXPECT_EQ(At(2, 2).GroundUnit.get(), &tank);
}

TEST_F(ActionMessages, UnitsFaceAsTheSenderTurnedThemWhicheverSymbolsAndSpeedThisPlayerChose)
{
    tank.AllowedRotation = infantry.AllowedRotation = AllowedRotations::ALL;
    Unit attacker = tank;
    Unit defender = infantry;
    // Neither is turned towards the other: the sender's rules left them so.
    attacker.FacingRotation = FacingRotations::NORTH_WEST;
    defender.FacingRotation = FacingRotations::SOUTH_EAST;
    const QByteArray attack = Pack(attacker, defender);
    std::vector<FacingRotations> afterMoves;
    for (const bool isNATO : {false, true}) {
        for (const bool isQuick : {false, true}) {
            CounterStyle::isNATO = isNATO;
            rules.IsQuickMovement = isQuick;
            tank.FacingRotation = infantry.FacingRotation = FacingRotations::EAST;
            Receive(Rpc::kMoveUnit, Pack(2_s, 2_s, tank.ID, germany->Name, 2_s, 3_s));
            afterMoves.push_back(tank.FacingRotation);
            Receive(Rpc::kAttackUnit, attack);
            EXPECT_EQ(tank.FacingRotation, FacingRotations::NORTH_WEST) << isNATO << isQuick;
            EXPECT_EQ(infantry.FacingRotation, FacingRotations::SOUTH_EAST) << isNATO << isQuick;
            Receive(Rpc::kMoveUnit, Pack(2_s, 3_s, tank.ID, germany->Name, 2_s, 2_s));
        }
    }
    EXPECT_NE(afterMoves[0], FacingRotations::EAST);
    EXPECT_EQ(std::ranges::count(afterMoves, afterMoves[0]), 4);
}

TEST_F(ActionMessages, WhatComesWhileTheBoardIsSetUpWaitsForIt)
{
    Scenes::Unload();
    MenuState::isLoadedGame = false;
    EnterScene(SceneNames::kGame);
    Unit moved = tank;
    moved.FacingRotation = FacingRotations::SOUTH_WEST;
    moved.Morale = 42;
    Receive(Rpc::kSyncUnit, Pack(moved, false));
    EXPECT_NE(tank.Morale, 42);

    // The board's own start-up steps, which turn every unit towards the enemy, have come first.
    Scheduler::RunFor(1);
    EXPECT_EQ(tank.Morale, 42);
    EXPECT_EQ(tank.FacingRotation, FacingRotations::SOUTH_WEST);
}

TEST_F(ActionMessages, ASidesRecordGivesTheOrderOfItsUnitsAndTheirNumbers)
{
    Unit& second = AddUnit(*germany, 5, 5);
    Unit& third = AddReserve(*germany);
    MapGO::PutOnBoard(second.shared_from_this(), Hex(5, 5));
    // The sender has the three the other way round, and a fourth that this member has not heard of yet.
    Player sent = *germany;
    std::ranges::reverse(sent.ListOfUnits);
    sent.ListOfUnits.insert(sent.ListOfUnits.begin() + 1, std::make_shared<Unit>(*infantry.shared_from_this()));
    sent.ListOfUnits[1]->ID = 777;
    Receive(Rpc::kSyncPlayer, Pack(sent));
    const std::vector<Unit*> order{germany->ListOfUnits[0].get(), germany->ListOfUnits[1].get(),
                                   germany->ListOfUnits[2].get()};
    EXPECT_EQ(order, (std::vector<Unit*>{&third, &second, &tank}));

    // A unit that it adds, or numbers anew as a kind of its own, keeps the sender's number and name.
    auto recruit = std::make_shared<Unit>(third);
    recruit->ID = 778;
    recruit->CategoryID = 9;
    recruit->CustomName = "9th Test unit";
    recruit->IsReserve = true;
    Receive(Rpc::kAddUnit, Pack(*recruit));
    const std::shared_ptr<Unit> added = germany->FindUnit(778);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->CategoryID, 9);
    EXPECT_EQ(added->CustomName, "9th Test unit");
    Unit renumbered = tank;
    renumbered.CategoryID = 12;
    Receive(Rpc::kSyncUnit, Pack(renumbered, false));
    EXPECT_EQ(tank.CategoryID, 12);
    EXPECT_TRUE(germany->UnitCategoriesQuantity[tank.GetUnitCategory()].contains(12));
    EXPECT_TRUE(germany->UnitCategoriesQuantity[added->GetUnitCategory()].contains(9));
}

class MirroredGame : public CombatTest {
protected:
    // A German attacker before a Pole with guns beside him, which answer an attack on him.
    std::pair<Unit&, Unit&> AnAttackerBeforeDefendedGround()
    {
        Unit& attacker = AddUnit(*germany, 3, 2);
        Unit& defender = AddUnit(*poland, 3, 3);
        AddUnit(*poland, 3, 4, UnitType::kArtillery, UnitFilter::kArtillery);
        return {attacker, defender};
    }
};

TEST_F(MirroredGame, ATurnEndsOnlyOnceTheFireThatAnswersItsAttacksHasLanded)
{
    const auto [attacker, defender] = AnAttackerBeforeDefendedGround();
    MirrorCheck mirror;
    StartBattle();
    mirror.StartRecording();
    int hitPointsAtTheEnd = -1;
    const QMetaObject::Connection watch =
        QObject::connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, [&] { hitPointsAtTheEnd = attacker.CurrHP; });

    Order(attacker, defender);
    Turns::instance->NextTurnConfirmation();
    Settle();
    ASSERT_EQ(TurnState::currPlayer, poland);
    EXPECT_LT(attacker.CurrHP, 100 - 20) << "the guns beside the defender have fired";
    EXPECT_EQ(hitPointsAtTheEnd, attacker.CurrHP);
    // The guest's game has units of its own.
    QObject::disconnect(watch);
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

// A name is kept in the game: the guest takes those that the host made, whatever its own choice of names.
TEST_F(MirroredGame, AGuestTakesTheUnitNamesThatTheHostMade)
{
    Unit& first = AddUnit(*germany, 2, 2);
    AddUnit(*poland, 5, 5);
    rules.UnitSuffix = false;
    rules.DescriptiveUnitNames = true;
    MirrorCheck mirror;
    StartBattle();
    EXPECT_EQ(first.CustomName, "1st Test unit") << "a new game in a room is named alike on every member";
    mirror.StartRecording();

    auto recruit = std::make_shared<Unit>();
    recruit->GenerateNewID();
    recruit->Name = "Rifles";
    recruit->Country = germany->Country;
    recruit->Type = recruit->OriginalType = UnitType::kInfantry;
    recruit->FilterType = UnitFilter::kInfantry;
    recruit->Lvl = 1;
    recruit->CurrHP = recruit->MaxHP = 100;
    recruit->MaxMP = 6;
    recruit->IsReserve = true;
    germany->AddUnit(recruit, true);
    EXPECT_EQ(recruit->CustomName, "Rifles division");
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] {
        rules.UnitSuffix = true;
        rules.DescriptiveUnitNames = false;
        StartBattle();
    });
}

// Blowing up or mending a bridge takes the unit's action on every member.
TEST_F(MirroredGame, AGuestCountsTheActionThatABridgeTook)
{
    Unit& engineers = AddUnit(*germany, 4, 1);
    AddUnit(*poland, 6, 6);
    MirrorCheck mirror;
    StartBattle();
    mirror.StartRecording();
    BlowUpOrRepairBridge(*engineers.unitGO);
    EXPECT_TRUE(At(4, 1).IsBridgeDestroyed);
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

// The guns beside the defender fire after the attacker has told the others of its attack, and take its last fuel.
TEST_F(MirroredGame, AGuestHearsOfWhatTheFireThatAnswersAnAttackDidToTheAttacker)
{
    const auto [attacker, defender] = AnAttackerBeforeDefendedGround();
    MirrorCheck mirror;
    StartBattle();
    attacker.CurrAutonomy = 1;
    mirror.StartRecording();
    Order(attacker, defender);
    Settle();
    ASSERT_GT(attacker.CurrHP, 0);
    EXPECT_EQ(attacker.CurrMP, 0);
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

TEST_F(MirroredGame, AGuestKeepsInStepThroughEveryKindOfAction)
{
    DrawMap({"C.......C", ".........", ".........", "....C..C.", ".........", ".........", "C.......A"});
    for (const auto& [x, y] : {std::pair(0, 6), {8, 6}, {4, 3}, {7, 3}})
        GiveVP(*poland, x, y).MoneyProductionPerTurn = 10;
    GiveVP(*germany, 0, 0).MoneyProductionPerTurn = 10;
    GiveVP(*germany, 8, 0);
    Unit& tank = AddTank(*germany, 2, 1);
    tank.SoftDamage = tank.BaseSoftDamage = 70;
    Unit& shaken = AddUnit(*poland, 2, 3);
    Unit& attacker = AddUnit(*germany, 6, 4);
    Unit& doomed = AddUnit(*poland, 6, 5);
    AddUnit(*poland, 6, 6, UnitType::kArtillery, UnitFilter::kArtillery);
    Unit& bomber = AddPlane(*germany, 0, 6, UnitFilter::kBomber);
    Unit& paratroopers = AddUnit(*germany, 8, 0);
    paratroopers.IsParatrooper = true;
    Unit& flak = AddUnit(*poland, 8, 4, UnitType::kAA, UnitFilter::kAA);
    flak.AirDamage = flak.BaseAirDamage = 15;
    flak.Range = 2;
    AddUnit(*germany, 4, 2);
    Unit& swapper = AddUnit(*germany, 0, 2);
    Unit& swapped = AddUnit(*germany, 0, 3);
    Unit& reserve = AddReserve(*germany);
    rules.IsMorale = true;
    rules.RandomDamageModifier = 10;
    On(&BoardEvents::ConfirmationRequested, [](const QString&, const auto& p_onYes) { p_onYes(); });

    MirrorCheck mirror;
    StartBattle();
    doomed.CurrHP = 10;
    doomed.EntrenchmentLevel = shaken.EntrenchmentLevel = 0;
    shaken.Morale = 50;
    mirror.StartRecording();

    Click(2, 1), Click(2, 2);
    Fight(tank, shaken);
    EXPECT_EQ(At(2, 3).GroundUnit.get(), &tank);
    Fight(attacker, doomed);
    Click(4, 2), Click(4, 3);
    bomber.unitGO->ShowPotentialTargets();
    bomber.unitGO->AttackTile(Hex(0, 6));
    paratroopers.unitGO->EmbarkDisembarkPlane();
    Click(8, 0), Click(7, 3);
    paratroopers.unitGO->DropParachutist(true);
    swapper.unitGO->SwapUnits(*swapped.unitGO);
    DeploymentState::selectedUnit = reserve.shared_from_this();
    MapGO::listOfSpawnableTiles = {&Hex(0, 0)};
    Hex(0, 0).SpawnUnit(true, true, false);
    Settle();
    EndTurn();
    Fight(flak, paratroopers);
    EndTurn();
    attacker.RedeployUnit(false, true);
    EndTurn();

    for (const auto name : {Rpc::kKillUnit, Rpc::kCaptureVP, Rpc::kSyncTile, Rpc::kEmbarkDisembark, Rpc::kSwapUnits,
                            Rpc::kSpawnUnit, Rpc::kRedeployUnit})
        EXPECT_TRUE(mirror.HasSent(name)) << name.data();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}

TEST_F(MirroredGame, AGuestKeepsInStepThroughTheHostsEvents)
{
    DrawMap({"C...C", ".....", "..C..", "C...C"});
    Player& hungary = AddSide("Hungary", Factions::kAxis);
    GiveVP(*germany, 0, 0);
    GiveVP(hungary, 4, 0);
    for (const auto& [x, y] : {std::pair(0, 3), {4, 3}, {2, 1}})
        GiveVP(*poland, x, y);
    AddUnit(*germany, 2, 0);
    AddUnit(*poland, 4, 3);

    const auto act = [](Event& o_event, ActionTypes p_type, const Player& p_side, int p_x = 0, int p_y = 0) {
        const auto action = o_event.EventActions.emplace_back(std::make_shared<EventAction>());
        action->Type = p_type;
        action->TargetPlayerName1 = p_side.Name;
        action->TargetCountryName = "Italy";
        action->TargetFactionName = Factions::kAxis;
        action->MoneyAmount = 77;
        action->PlayerIndex = 9;
        action->PosX = p_x;
        action->PosY = p_y;
    };
    Event& onCapture = *CurrentMap().Events.emplace_back(std::make_shared<Event>(1));
    onCapture.SetCheckType(CheckTypes::VP_LOSS);
    onCapture.CheckTileCoordinateX = 2;
    onCapture.CheckTileCoordinateY = 1;
    act(onCapture, ActionTypes::ADD_MONEY, *germany);
    act(onCapture, ActionTypes::ADD_VP, *poland, 1, 2);
    Event& nextRound = *CurrentMap().Events.emplace_back(std::make_shared<Event>(2));
    nextRound.SetCheckType(CheckTypes::TURN_COUNT);
    nextRound.CheckTurnCount = 2;
    act(nextRound, ActionTypes::SET_FIXED_INCOME, *poland);
    act(nextRound, ActionTypes::CHANGE_VP_OWNERSHIP, *germany, 4, 3);
    act(nextRound, ActionTypes::REMOVE_VP, *poland, 1, 2);
    act(nextRound, ActionTypes::COUNTRY_CHANGE, hungary);
    act(nextRound, ActionTypes::REMOVE_PLAYER, hungary);
    act(nextRound, ActionTypes::ADD_PLAYER, *germany);

    MirrorCheck mirror;
    StartBattle();
    mirror.StartRecording();
    Click(2, 0), Click(2, 1);
    for (int turn = 0; turn < 4; ++turn)
        EndTurn();

    for (const auto name : {Rpc::kSyncTile, Rpc::kCountryChange, Rpc::kRemovePlayer, Rpc::kAddPlayer, Rpc::kSyncEvents})
        EXPECT_TRUE(mirror.HasSent(name)) << name.data();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
// Only the member who hands a hex over strikes it from the events that wait for its loss.
TEST_F(MirroredGame, AGuestHearsOfTheEventsThatAHexHandedOverNoLongerWaitsFor)
{
    DrawMap({"C...C", ".....", "C...C"});
    Player& hungary = AddSide("Hungary", Factions::kAxis);
    GiveVP(*germany, 0, 0);
    GiveVP(*germany, 4, 0);
    GiveVP(*poland, 0, 2);
    AddUnit(*germany, 1, 1);
    AddUnit(*poland, 3, 1);
    Event& losses = *CurrentMap().Events.emplace_back(std::make_shared<Event>(1));
    losses.SetCheckType(CheckTypes::VPS_LOSSES);
    losses.VPsToBeLost.Create();
    losses.VPsToBeLost.emplace_back(0, 0);
    losses.VPsToBeLost.emplace_back(4, 0);
    Event& loss = *CurrentMap().Events.emplace_back(std::make_shared<Event>(2));
    loss.SetCheckType(CheckTypes::VP_LOSS);
    loss.CheckTileCoordinateX = 4;
    const auto& surrender = loss.EventActions.emplace_back(std::make_shared<EventAction>());
    surrender->Type = ActionTypes::CAPITULATION;
    surrender->TargetPlayerName1 = germany->Name;

    MirrorCheck mirror;
    StartBattle();
    mirror.StartRecording();
    TileTransferState::TransferTile(Hex(0, 0), hungary);
    TileTransferState::TransferTile(Hex(4, 0), hungary);
    EXPECT_TRUE(losses.VPsToBeLost.empty());
    EXPECT_TRUE(loss.EventActions.empty());
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
// The hidden unit that opens fire turns to its victim, and no unit of the side that is playing turns with it.
TEST_F(MirroredGame, AGuestSeesWhoTurnsInAnAmbushWhateverUnitIsSelected)
{
    rules.IsFogOfWar = true;
    DrawMap({"........", "........", "........"});
    Unit& hasty = AddTank(*germany, 4, 0);
    Unit& bystander = AddTank(*germany, 1, 2);
    Unit& ambusher = AddUnit(*poland, 5, 0);
    for (Unit* unit : {&hasty, &bystander, &ambusher}) {
        unit->AllowedRotation = AllowedRotations::ALL;
        unit->FacingRotation = FacingRotations::WEST;
    }
    ambusher.FacingRotation = FacingRotations::EAST;
    MirrorCheck mirror;
    StartBattle();
    mirror.StartRecording();
    // The player has picked another unit by the time that the hidden one fires.
    bystander.unitGO->SelectUnit(false);
    ASSERT_TRUE(CheckForAmbush(*hasty.unitGO, Hex(5, 0), Hex(6, 0), false));
    Settle();
    ASSERT_LT(hasty.CurrHP, 100) << "the hidden unit has fired";
    const FacingRotations bystanderFacing = bystander.FacingRotation;
    const FacingRotations ambusherFacing = ambusher.FacingRotation;
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
    EXPECT_EQ(bystanderFacing, FacingRotations::WEST);
    EXPECT_NE(ambusherFacing, FacingRotations::EAST);
}
// A unit that sleeps wakes when its sight falls on an enemy, which each member looks for at moments of its own.
TEST_F(MirroredGame, AGuestHearsOfTheUnitThatTheHostsSightWoke)
{
    Unit& tank = AddTank(*germany, 2, 1);
    Unit& sleeper = AddUnit(*poland, 2, 4);
    sleeper.AsleepState = AsleepStates::SLEEP;
    MirrorCheck mirror;
    StartBattle();
    ASSERT_EQ(sleeper.AsleepState, AsleepStates::SLEEP);
    mirror.StartRecording();
    Click(2, 1), Click(2, 3);
    Settle();
    ASSERT_EQ(At(2, 3).GroundUnit.get(), &tank);
    // As when a hex changes hands.
    MapGO::RefreshFogOfWar();
    EXPECT_EQ(sleeper.AsleepState, AsleepStates::NONE);
    Settle();
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
// The others take a hex as it stood before the events that its capture fires, which may even remove its side.
TEST_F(MirroredGame, AGuestTakesAHexWhoseCaptureEndsTheSideThatHeldIt)
{
    DrawMap({"C...C", ".....", "..C..", "C...C"});
    Player& france = AddSide("France", Factions::kAllies);
    GiveVP(*germany, 0, 0);
    GiveVP(*poland, 0, 3);
    GiveVP(france, 2, 1);
    GiveVP(france, 4, 3);
    Unit& conqueror = AddUnit(*germany, 2, 0);
    Unit& neighbour = AddUnit(*germany, 1, 1);
    AddUnit(*poland, 4, 0);
    rules.IsMorale = true;
    Event& onCapture = *CurrentMap().Events.emplace_back(std::make_shared<Event>(1));
    onCapture.SetCheckType(CheckTypes::VP_LOSS);
    onCapture.CheckTileCoordinateX = 2;
    onCapture.CheckTileCoordinateY = 1;
    const auto& removal = onCapture.EventActions.emplace_back(std::make_shared<EventAction>());
    removal->Type = ActionTypes::CAPITULATION;
    removal->TargetPlayerName1 = france.Name;

    MirrorCheck mirror;
    StartBattle();
    neighbour.Morale = 50;
    const int xp = conqueror.XP;
    mirror.StartRecording();
    Click(2, 0), Click(2, 1);
    Settle();
    ASSERT_EQ(At(2, 1).OwnerName, germany->Name);
    EXPECT_GT(conqueror.XP, xp);
    EXPECT_GT(neighbour.Morale, 50) << "the news of the capture has spread";
    EndTurn();
    mirror.ExpectGuestToKeepInStep([this] { StartBattle(); });
}
} // namespace
