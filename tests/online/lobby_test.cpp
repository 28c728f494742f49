/*
 * Runs the online lobby, rooms and chat from end to end against a turn server process, then checks
 * cutting a game into pieces, remembered seats and the handing out of sides without one. Alice
 * acts through the menu's panels and the shared Realtime connection, while bob is a second
 * connection in the same process. What one does reaches the other by way of the server, so tests
 * wait for an effect before they go on. GameData is one object for the whole process, so tests
 * change its money to tell what Bob sends from what Alice already has.
 */
#include "battlefield/map_go.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/countries.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/rpc_names.h"
#include "model/stream/object_stream.h"
#include "online/chat_box.h"
#include "online/chat_connection.h"
#include "online/handover.h"
#include "online/host_panel.h"
#include "online/kept_seat.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "online/room_words.h"
#include "server/server_client.h"
#include "support/battle_test.h"
#include "support/turn_server.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <signal.h>

namespace {
using namespace RoomWords;

// Alice plays in the game's own menu; Bob is another device, which speaks to the same server with its own connection.
class Lobby : public BattleTest {
protected:
    // The number goes to the server as its --seat-seconds argument, the time for which it keeps
    // the place of a member who dropped out. The short default does for tests that come straight
    // back; StoppedServer passes 60, because its seat has to outlast a whole series of failed
    // tries.
    explicit Lobby(const QString& p_seatSeconds = "2") : server{{}, {"--seat-seconds", p_seatSeconds}} {}

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown. bob
        // may be null by then, which reset allows.
        ASSERT_TRUE(server.IsListening());
        SaveDuel();
        RegisterScenes();
        bob = std::make_unique<RoomConnection>();
        bob->Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("bob"));
        EnterScene(SceneNames::kMainMenu);
        // The address has to be in the settings before SignUp, which makes the account on that
        // server and leads to the realtime connection awaited below.
        rules.TurnServer = server.Address();
        Menu().SignUp("alice", "pass word", "alice@example.org", true);
        ASSERT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected(); })) << qPrintable(LastToast());
        ASSERT_TRUE(WaitFor([&] { return bob->IsConnected(); }));
        Menu().SetFilter(kRealtimeTab);
    }
    void TearDown() override
    {
        Realtime::Connection().Disconnect();
        bob.reset();
        // The replies that have come back are deleted later; the event loop of a test never gets to them by itself.
        Scheduler::RunFor(0.1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // These three dereference the instance pointers, so they can be used only while the menu and
    // its panels exist.
    static MultiplayerMenu& Menu() { return *MultiplayerMenu::instance; }
    // The underscore is needed because inside the fixture the plain name Lobby means the class
    // itself.
    static LobbyPanel& Lobby_() { return *LobbyPanel::instance; }
    static RoomPanel& RoomOf() { return *RoomPanel::instance; }
    static QString LastToast()
    {
        // With no Toasts object or no row the result is an empty string, so a failure message can
        // call this at any time. Row 0 is taken as the newest.
        return Toasts::instance && Toasts::instance->rows.Count() > 0 ? Toasts::instance->rows[0].text : QString();
    }

    // Alice hosts the duel, and Bob comes into her room.
    void HostAndLetBobIn()
    {
        Menu().SetFilter("host");
        HostPanel& host = *HostPanel::instance;
        // The row is found by the end of its path, since its number depends on which files are
        // there.
        for (int row = 0; row < host.files.Count(); ++row)
            if (host.files[row].path.endsWith("/Duel.sav"))
                host.MapChoice(row);
        ASSERT_TRUE(host.isMapLoaded());
        Lobby_().CreateRoom();
        // The two learn of the room separately, Alice by being in it and Bob by seeing it in his
        // lobby. Bob's list must not be empty, because its first entry is read below.
        ASSERT_TRUE(WaitFor([&] { return RoomOf().isInRoom() && !bob->Lobby().empty(); }));
        EXPECT_EQ(Menu().gameFilter(), kRealtimeTab);
        const auto& [name, entry] = *bob->Lobby().begin();
        EXPECT_TRUE(name.startsWith("alice"));
        EXPECT_EQ(entry.size, 2);
        EXPECT_EQ(entry.properties.value(kMapName), "Duel, 8x6, Turn 1");
        EXPECT_FALSE(entry.properties.contains(kCountries)) << "the sides are seen only inside the room";
        bob->JoinRoom(name, JoiningProperties());
        // A place can be shown as a placeholder row, so two rows alone do not prove that Bob is
        // in.
        ASSERT_TRUE(WaitFor([] { return RoomOf().members.Count() == 2 && !RoomOf().members[1].isPlaceholder; }));
        // Alice may hear of Bob before Bob's own device hears that it is in.
        ASSERT_TRUE(WaitFor([&] { return BobId() != 0; }));
    }

    // Bob hosts the duel under this name, as the game itself would, and Alice sees the room in her lobby.
    void BobHosts(const QString& p_room)
    {
        // This loads the map into the process-wide game, which is also the one Alice's menu works
        // with. Tests that call this helper go on to serialise the same object as Bob's game.
        GameData& duel = GameData::GetInstance();
        duel.Load(Files::DataPath(kMapsFolder) + "/Duel.sav");
        bob->CreateRoom(p_room, 2, LobbyPanel::RoomProperties(duel, PlayerSettings::GetInstance()),
                        LobbyPanel::LobbyKeys(), JoiningProperties());
        // Exactly one room has to be listed, since AliceJoins takes row 0 without looking at its
        // name.
        ASSERT_TRUE(WaitFor([] { return Lobby_().rooms.Count() == 1; }));
    }
    void AliceJoins()
    {
        Lobby_().JoinRoom(0);
        // Alice's panel and Bob's member list are filled by separate messages, so both are awaited
        // before a test sends anything between the two.
        ASSERT_TRUE(WaitFor([&] { return RoomOf().isInRoom() && bob->Members().size() == 2; }));
    }

    // Bob asks on the English channel before Alice opens her chat.
    void BobAsksInEnglish(ChatConnection& p_chat)
    {
        p_chat.Subscribe("English");
        // Waits until the subscription stands, so Bob is a listener of the channel by the time his
        // question goes out.
        ASSERT_TRUE(WaitFor([&] { return p_chat.IsSubscribed("English"); }));
        p_chat.Publish("English", "Anyone for Poland?");
    }

    int BobId() const
    {
        // Bob is looked up by nickname in his own copy of the member list. The result 0 stands for
        // not being in the room yet, and HostAndLetBobIn waits until it changes.
        for (const auto& [id, state] : bob->MemberStates())
            if (state.member.nickname == "bob")
                return id;
        return 0;
    }

    // Bob's own marks, and then a mark of Alice's that shows they have all come.
    void BobSets(const QJsonObject& p_properties)
    {
        bob->SetMemberProperties(BobId(), p_properties);
        ASSERT_TRUE(WaitFor([&] {
            // Looks at Alice's copy and not at Bob's, so the wait ends only when each value has
            // gone through the server and arrived on her side. An entry that is still missing
            // counts as not yet.
            const auto& states = Realtime::Connection().MemberStates();
            const auto found = states.find(BobId());
            if (found == states.end())
                return false;
            for (auto it = p_properties.begin(); it != p_properties.end(); ++it)
                if (found->second.properties.value(it.key()) != it.value())
                    return false;
            return true;
        }));
        // Gives the menu's scheduled work a moment to run once the marks are in.
        Scheduler::RunFor(0.1);
    }

    // Declared before bob so that the server is destroyed after him, as members are destroyed in
    // reverse order.
    TurnServer server;
    std::unique_ptr<RoomConnection> bob;
};

TEST_F(Lobby, TheHostStartsOnlyWhenAllAreReadyOnSidesOfTheirOwnAndOnePlaysFirst)
{
    HostAndLetBobIn();
    EXPECT_TRUE(RoomOf().isHost());
    // Index 0 means no choice, so the 1 that Alice picks below is Germany and 2 is Poland.
    EXPECT_EQ(RoomOf().countries(), (QStringList{"None", "Germany", "Poland"}));
    const QString germans = Countries::kNaziGermany;
    RoomOf().SetPlayerCountry(1);
    RoomOf().SetPlayerIsReady(true);

    // One change to the room and the answer expected after it. Marks stay set from step to step,
    // so a step names only what is new.
    struct Step {
        QJsonObject bobSets;
        int firstRow; // -1: nobody
        bool canStart;
    };
    // Alice is on Germany and ready throughout. Bob takes Poland but is not ready; then he is
    // ready, but nobody plays first; marking row 1 makes the start possible. Both on Germany
    // blocks it, Bob's return to Poland frees it, and taking back his ready mark blocks it again.
    // In the last step he is ready and the first turn moves to Alice in row 0.
    const Step steps[] = {
        {{{kPlayerName, "Poland"}, {kCountry, "Poland"}}, -1, false},
        {{{kReady, true}}, -1, false},
        {{}, 1, true},
        {{{kPlayerName, germans}, {kCountry, germans}}, 1, false},
        {{{kPlayerName, "Poland"}, {kCountry, "Poland"}}, 1, true},
        {{{kReady, false}}, 1, false},
        {{{kReady, true}}, 0, true},
    };
    for (const Step& step : steps) {
        if (!step.bobSets.isEmpty())
            BobSets(step.bobSets);
        if (step.firstRow >= 0) {
            RoomOf().SetPlayerPlayingFirst(step.firstRow, true);
            ASSERT_TRUE(WaitFor([&] { return RoomOf().members[step.firstRow].playsFirst; }));
        }
        // Neighbouring steps can expect the same answer, as the first two do, so some time has to
        // pass before the check. Otherwise it could be met by the state that the step before left
        // behind.
        Scheduler::RunFor(0.2);
        // A condition that never holds makes WaitFor use up its whole time while messages come in.
        // The tests use this wherever they have to show that something does not happen.
        WaitFor([] { return false; }, 0.2);
        // The host's own marks may still be on their way back on a loaded machine.
        EXPECT_TRUE(WaitFor([&] { return RoomOf().canStart() == step.canStart; }, 5))
            << qPrintable(QJsonDocument(step.bobSets).toJson());
    }
    EXPECT_EQ(RoomOf().members[1].nickname, "bob");
    EXPECT_EQ(RoomOf().members[1].country, 2);
    EXPECT_FALSE(RoomOf().members[1].playsFirst) << "marking the host cleared Bob's mark";

    // Only the host marks who plays first: not another member, and no member itself.
    bob->SetMemberProperties(Realtime::Connection().OwnId(), {{kPlayingFirst, false}});
    WaitFor([] { return false; }, 0.5);
    EXPECT_TRUE(RoomOf().members[0].playsFirst) << "only the host marks another";
    // The host takes the mark off, so nobody plays first and the start is blocked. Whatever Bob
    // then sets for himself has to leave it blocked.
    RoomOf().SetPlayerPlayingFirst(0, false);
    ASSERT_TRUE(WaitFor([] { return !RoomOf().members[0].playsFirst && !RoomOf().canStart(); }));
    bob->SetMemberProperties(BobId(), {{kPlayingFirst, true}});
    WaitFor([] { return false; }, 0.5);
    EXPECT_FALSE(RoomOf().canStart()) << "Bob marked himself";
    // A press while canStart is false must not begin the handover.
    RoomOf().StartGame_Button();
    EXPECT_FALSE(RoomOf().isStarting());
    RoomOf().SetPlayerPlayingFirst(1, true);
    ASSERT_TRUE(WaitFor([] { return RoomOf().canStart() && !RoomOf().members[0].playsFirst; }));

    // The game goes to Bob in pieces, and then the battle opens for the room.
    std::vector<QByteArray> pieces;
    bool isLoaded = false;
    // Bob has no menu, so these two handlers take the place of his game: one collects the pieces,
    // the other notes the request to load the battle.
    QObject::connect(bob.get(), &Room::MessageReceived,
                     [&](const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender) {
                         EXPECT_TRUE(p_sender.isHost);
                         if (p_name == kSendAll)
                             pieces.push_back(p_payload);
                     });
    QObject::connect(bob.get(), &RoomConnection::SceneLoadRequested, [&] { isLoaded = true; });
    RoomOf().StartGame_Button();
    RoomOf().StartGame_Button();
    ASSERT_TRUE(WaitFor([&] { return isLoaded; }));
    ASSERT_EQ(pieces.size(), 1u) << "a second press sends nothing more";
    // Duel is small enough for a single piece, so the first piece is also the last and holds the
    // whole game.
    const Handover::Piece piece = Handover::ReadPiece(pieces.front());
    EXPECT_TRUE(piece.isLast);
    const auto game = Handover::ReadGame(piece.bytes);
    ASSERT_EQ(game->listOfPlayers.size(), 2u);
    // Side 0 is Germany, which Alice took as index 1 because the panel's list begins with None.
    // Side 1 is Bob's Poland.
    const Player& german = *game->listOfPlayers[0];
    const Player& pole = *game->listOfPlayers[1];
    EXPECT_EQ(german.Nickname, "alice");
    EXPECT_EQ(pole.Nickname, "bob");
    EXPECT_FALSE(german.IsComputer || pole.IsComputer);
    EXPECT_FALSE(german.IsPlayingFirst) << "the game's own first side gives way to the member's";
    EXPECT_TRUE(pole.IsPlayingFirst);
    EXPECT_TRUE(game->gameSettings.saveLocked) << "a fresh scenario takes the host's rules, locked";
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame; }));
    RoomConnection carol;
    carol.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("carol"));
    // A lobby that has heard nothing yet is empty as well, so Carol must be connected and then
    // have time to receive a list before its emptiness means anything.
    ASSERT_TRUE(WaitFor([&] { return carol.IsConnected(); }));
    WaitFor([] { return false; }, 0.3);
    EXPECT_TRUE(carol.Lobby().empty()) << "the room is closed and hidden";
}

TEST_F(Lobby, AMemberJoinsTakesTheGameAndIsPutOutByTheHostOnly)
{
    // Bob hosts, as the game itself would.
    GameData& duel = GameData::GetInstance();
    duel.Load(Files::DataPath(kMapsFolder) + "/Duel.sav");
    bob->CreateRoom("bob7", 2, LobbyPanel::RoomProperties(duel, PlayerSettings::GetInstance()), LobbyPanel::LobbyKeys(),
                    JoiningProperties());
    ASSERT_TRUE(WaitFor([] { return Lobby_().rooms.Count() == 1; }));
    EXPECT_EQ(Lobby_().rooms[0].host, "bob") << "the host is the account that made the room";
    EXPECT_EQ(Lobby_().rooms[0].playerCount, "1 / 2");
    EXPECT_TRUE(Lobby_().rooms[0].rules.startsWith("Fog of War: "));
    EXPECT_EQ(Lobby_().hostedGames(), 1);
    Lobby_().JoinRoom(0);
    ASSERT_TRUE(WaitFor([] { return RoomOf().isInRoom() && RoomOf().members.Count() == 2; }));
    EXPECT_FALSE(RoomOf().isHost());
    EXPECT_EQ(RoomOf().members[0].nickname, "bob") << "the host comes first";
    EXPECT_FALSE(RoomOf().members[0].canKick || RoomOf().members[1].canKick);
    // One choice in the panel has to set two marks, kPlayerName and kCountry, and Bob has to see
    // both on the same member.
    RoomOf().SetPlayerCountry(2);
    ASSERT_TRUE(WaitFor([&] {
        const auto& states = bob->MemberStates();
        return std::ranges::any_of(states, [](const auto& p_entry) {
            return p_entry.second.properties.value(kPlayerName) == "Poland" &&
                   p_entry.second.properties.value(kCountry) == "Poland";
        });
    }));

    // Pieces from a member who does not host count for nothing; a whole that does not read puts Alice out, and she
    // keeps her old game.
    const int aliceId = Realtime::Connection().OwnId();
    RoomConnection carol;
    carol.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("carol"));
    // The bytes in whole carry 1234, while the game in memory goes back to 10 and gets both flags
    // set. From here on 10 means that Alice kept her old game, and 1234 with cleared flags means
    // that she took Bob's.
    duel.listOfPlayers[0]->MoneyAmount = 1234;
    const QByteArray whole = StaticClass::ConvertObjectToByteArray(duel);
    duel.listOfPlayers[0]->MoneyAmount = 10;
    duel.offlinePBEM = duel.gameFinishedButContinue = true;
    // An empty last piece is followed by a last piece that is no serialised game. After the two
    // Alice has to be out of the room with her game unchanged.
    bob->Send(kSendAll, Handover::PieceMessage({}, true), Room::Audience::Others);
    bob->Send(kSendAll, Handover::PieceMessage("not a game", true), Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return !RoomOf().isInRoom(); }));
    EXPECT_EQ(duel.listOfPlayers[0]->MoneyAmount, 10);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);

    // Pieces that grow past the largest game that could be read put her out as soon as they do, with no last piece.
    ASSERT_TRUE(WaitFor([] { return Lobby_().rooms.Count() == 1; }));
    Lobby_().JoinRoom(0);
    ASSERT_TRUE(WaitFor([] { return RoomOf().isInRoom(); }));
    // Each block is 16 MiB. The loop tests the total before it sends, so the final block carries
    // the sum past kMaxStreamSize even if the limit is a multiple of the block: with a limit of 64
    // MiB, five blocks or 80 MiB would go.
    const QByteArray block(qsizetype{16} << 20, '\0');
    for (qsizetype sent = 0; sent <= kMaxStreamSize; sent += block.size())
        bob->Send(kSendAll, Handover::PieceMessage(block, false), Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return !RoomOf().isInRoom(); }));
    EXPECT_TRUE(RoomOf().MapInBits().isEmpty());
    EXPECT_EQ(duel.listOfPlayers[0]->MoneyAmount, 10);

    // Back in, the whole game comes in two pieces, the battle opens, and the flags are the received game's.
    ASSERT_TRUE(WaitFor([] { return Lobby_().rooms.Count() == 1; }));
    Lobby_().JoinRoom(0);
    ASSERT_TRUE(WaitFor([] { return RoomOf().isInRoom(); }));
    // Alice was put out of the room, so she comes back as a new member with a new id. After a mere
    // loss of connection she would return to her kept seat, as the StoppedServer test checks.
    EXPECT_NE(Realtime::Connection().OwnId(), aliceId);
    // left(half) ends where mid(half) begins, so the two pieces make up the whole for an odd size
    // too.
    const qsizetype half = whole.size() / 2;
    bob->Send(kSendAll, Handover::PieceMessage(whole.left(half), false), Room::Audience::Others);
    bob->Send(kSendAll, Handover::PieceMessage(whole.mid(half), true), Room::Audience::Others);
    // This message arrives when Alice has been sent the game but the battle is not open yet, and
    // it must not disturb the steps that follow.
    bob->Send("RPC_Early", "from the battle", Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return RoomOf().HasReceivedGame(); }));
    EXPECT_EQ(duel.listOfPlayers[0]->MoneyAmount, 1234);
    EXPECT_FALSE(duel.offlinePBEM || duel.gameFinishedButContinue);
    bob->LoadScene();
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame; }));
}

// Alice's game is closed in the middle of Bob's battle and started again: while the room keeps her seat, her lobby
// offers it back, and back on it she takes Bob's running game into the battle.
TEST_F(Lobby, AGameStartedAgainOffersItsRunningRoomWhileTheSeatIsKept)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob11"));
    ASSERT_NO_FATAL_FAILURE(AliceJoins());
    GameData& duel = GameData::GetInstance();
    // As the host starts: nobody else may come in, or see the room.
    bob->SetRoomFlags(false, false);
    bob->Send(kSendAll, Handover::PieceMessage(StaticClass::ConvertObjectToByteArray(duel), true),
              Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return RoomOf().HasReceivedGame(); }));
    bob->LoadScene();
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame; }));

    // Closed as the game closes, and started again with nothing of it in memory.
    Realtime::Connection().Disconnect();
    // The connection was dropped without leaving the room, which is what keeps the seat. Leaving
    // it, as at the end of this test, takes the offer away.
    EnterScene(SceneNames::kMainMenu);
    Realtime::ConnectToMultiplayer();
    ASSERT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected(); }));
    Menu().SetFilter(kRealtimeTab);
    ASSERT_TRUE(WaitFor([] { return Lobby_().rooms.Count() == 1; }));
    EXPECT_EQ(Lobby_().rooms[0].name, "bob11");
    EXPECT_EQ(Lobby_().rooms[0].host, "bob");
    // Bob's flags hide the room from the lobby, so this row comes from the remembered seat, and
    // the offer stands where the number of players would.
    EXPECT_EQ(Lobby_().rooms[0].playerCount, "Back to your game");

    // Bob's game as it runs; Alice's own is long gone.
    duel.Load(Files::DataPath(kMapsFolder) + "/Duel.sav");
    // The 1234 goes into the bytes that Bob sends, and the 10 put back afterwards makes sure that
    // the final check can pass only if the sync replaced the game in memory.
    duel.listOfPlayers[0]->MoneyAmount = 1234;
    const QByteArray running = StaticClass::ConvertObjectToByteArray(duel);
    duel.listOfPlayers[0]->MoneyAmount = 10;
    Lobby_().JoinRoom(0);
    ASSERT_TRUE(WaitFor([&] { return bob->Members().size() == 2; }));
    // This time no pieces and no LoadScene are sent: the sync of the running map alone has to take
    // Alice into the battle.
    bob->Send(Rpc::kSyncMap, StaticClass::ConvertArgumentsToByteArray({running, false}), Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    EXPECT_EQ(GameData::GetInstance().listOfPlayers[0]->MoneyAmount, 1234);

    // Out of the room for good, nothing is offered any more.
    Realtime::Connection().LeaveRoom(false);
    EnterScene(SceneNames::kMainMenu);
    Menu().SetFilter(kRealtimeTab);
    // Leaves time for an offer to turn up before its absence is checked.
    WaitFor([] { return false; }, 0.3);
    EXPECT_EQ(Lobby_().rooms.Count(), 0);
}

TEST_F(Lobby, AHostWhoLeavesTakesAwayItsMarksAndItsRoomKeepsNoSeat)
{
    HostAndLetBobIn();
    // Taken before she leaves, because it is needed afterwards to recognise her in Bob's member
    // list.
    const int aliceId = Realtime::Connection().OwnId();
    bool areMarksGone = false;
    // The flag is overwritten at each change of Alice's marks, so it ends with the state of the
    // last one seen. contains is asked first because at throws for an id that is not there.
    QObject::connect(bob.get(), &RoomConnection::PropertiesChanged, [&](int p_id) {
        if (p_id == aliceId && bob->MemberStates().contains(aliceId))
            areMarksGone = bob->MemberStates().at(aliceId).properties.isEmpty();
    });
    RoomOf().LeaveRoom();
    ASSERT_TRUE(WaitFor([&] { return bob->IsHost() && bob->Members().size() == 1; }));
    EXPECT_TRUE(areMarksGone) << "the four marks went before the host did";
    EXPECT_FALSE(RoomOf().isInRoom());
    EXPECT_TRUE(Lobby_().rooms.Count() == 0) << "the room is hidden";

    // Its last member drops out, and nothing waits for it.
    std::vector<QString> failures;
    QObject::connect(bob.get(), &RoomConnection::JoinFailed, [&](const QString& p_why) { failures.push_back(p_why); });
    // Cut drops the connection without a leave, and Bob's side then tries to rejoin by itself. The
    // refusal that comes back shows that the room did not wait for him.
    bob->Cut();
    ASSERT_TRUE(WaitFor([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<QString>{"no room"});
}

TEST_F(Lobby, AKickFromTheHostTakesAMemberBackToTheLobby)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob8"));
    MultiplayerChat& chat = *MultiplayerChat::instance;
    chat.Open();
    // Chat() can be null while there is no chat connection, so it is tested before it is used.
    const auto listensTo = [&](const char* p_channel) { return chat.Chat() && chat.Chat()->IsSubscribed(p_channel); };
    ASSERT_TRUE(WaitFor([&] { return listensTo("English"); }));
    Lobby_().JoinRoom(0);
    // In a room the chat listens to a channel with the room's name, here bob8. Waiting for it
    // first makes the return to English after the kick a real change.
    ASSERT_TRUE(WaitFor([&] { return RoomOf().isInRoom() && bob->Members().size() == 2 && listensTo("bob8"); }));
    // The message goes to Alice alone. Her own id finds her entry in Bob's copy of the members,
    // which holds the member to send to.
    bob->SendTo(kKickPlayer, StaticClass::ConvertArgumentsToByteArray({QString(""), false}),
                bob->MemberStates().at(Realtime::Connection().OwnId()).member);
    ASSERT_TRUE(WaitFor([] { return !RoomOf().isInRoom() && Lobby_().rooms.Count() == 1; }));
    EXPECT_EQ(LastToast(), "You have been kicked from the game by the host.");
    EXPECT_EQ(Menu().gameFilter(), kRealtimeTab);
    EXPECT_EQ(Lobby_().rooms[0].playerCount, "1 / 2");
    EXPECT_TRUE(WaitFor([&] { return listensTo("English"); })) << "the lobby's chat is back, as after any leave";
    EXPECT_EQ(chat.channelName(), "English");
    EXPECT_TRUE(chat.isChannelChoiceShown());
}

TEST_F(Lobby, AnotherRegionKeepsTheChatWithItsLinesAndListeners)
{
    // This chat works through Bob's room connection. As a local object it is gone before TearDown
    // resets bob.
    ChatConnection bobsChat(*bob);
    ASSERT_NO_FATAL_FAILURE(BobAsksInEnglish(bobsChat));
    MultiplayerChat& chat = *MultiplayerChat::instance;
    chat.Open();
    // Exactly one line and one user are asked for, so a change of region that lost or doubled
    // either would not pass.
    const auto hearsBob = [&] {
        return chat.Chat() && chat.Chat()->Listeners("English").contains("bob") && chat.lines.Count() == 1 &&
               chat.users.Count() == 1;
    };
    ASSERT_TRUE(WaitFor(hearsBob));
    Lobby_().ConnectToRegion(1);
    EXPECT_TRUE(WaitFor(hearsBob)) << "the channel's lines and listeners come again";
    EXPECT_EQ(chat.users[0].name, "bob");
}

TEST_F(Lobby, WithThePublicChatOffNothingOfItIsHeardUntilThePlayerTurnsItOn)
{
    // The setting has to be in place before the chat opens, since opening it is what would
    // subscribe to the channel.
    rules.PublicChatOFF = true;
    // Bob is already listening when the chat opens and Carol comes online afterwards, so both a
    // friend in the list and the notice about one are put to the test.
    rules.Friends = std::vector<QString>{"bob", "carol"};
    ChatConnection bobsChat(*bob);
    ASSERT_NO_FATAL_FAILURE(BobAsksInEnglish(bobsChat));
    MultiplayerChat& chat = *MultiplayerChat::instance;
    chat.Open();
    RoomConnection carol(nullptr, false);
    carol.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("carol"));
    ASSERT_TRUE(WaitFor([&] { return carol.IsConnected(); }));
    WaitFor([] { return false; }, 0.5);
    EXPECT_FALSE(chat.Chat()->IsSubscribed("English"));
    EXPECT_EQ(chat.lines.Count(), 0);
    EXPECT_EQ(chat.users.Count(), 0) << "not even the friends";
    EXPECT_NE(LastToast(), "carol is now online.");
    // Another channel is only chosen for later: nobody there sees the player listed.
    chat.ChooseChannel(1);
    WaitFor([] { return false; }, 0.5);
    EXPECT_FALSE(chat.Chat()->IsSubscribed("French"));
    EXPECT_EQ(rules.ChatChannel, "French");
    // Goes back to the first channel, so English is the one that is joined when the chat is turned
    // on below.
    chat.ChooseChannel(0);
    WaitFor([] { return false; }, 0.5);
    EXPECT_FALSE(chat.Chat()->IsSubscribed("English"));

    // Writing asks first, and sends nothing.
    EXPECT_FALSE(chat.Send("Me!"));
    ASSERT_TRUE(StaticClass::activeConfirmationWindow);
    EXPECT_TRUE(Confirmation::instance->text().startsWith("You disabled public chat"));
    Confirmation::instance->Yes();
    EXPECT_FALSE(rules.PublicChatOFF);
    ASSERT_TRUE(WaitFor([&] { return chat.lines.Count() == 1 && chat.users.Count() == 2; }));
    // The only line is Bob's question from before the chat was opened, so the text Me! was not
    // sent after the Yes either.
    EXPECT_TRUE(chat.lines[0].text.endsWith("bob: Anyone for Poland?"));
}

// When the host goes, the others follow, and read who left in the language of their game.
TEST_F(Lobby, TheMembersOfAHostWhoLeavesAreToldAndFollow)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob9"));
    ASSERT_NO_FATAL_FAILURE(AliceJoins());
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::FR);
    bob->LeaveRoom();
    // Both results are stored and the locale is reset before the assertion. A failing ASSERT
    // returns at once, and the locale is shared by the whole process, so French would otherwise
    // stay on for later tests.
    const bool isOut = WaitFor([] { return !RoomOf().isInRoom(); });
    const QString toast = LastToast();
    LocalizationManager::activeLocale.reset();
    ASSERT_TRUE(isOut);
    EXPECT_EQ(toast, "bob a quitté la partie.") << "the account that made the room";
}

TEST_F(Lobby, AHostWhoGoesBeforeTheBattleLeavesNobodyBehindTheLoadingScreen)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob10"));
    ASSERT_NO_FATAL_FAILURE(AliceJoins());
    const GameData& duel = GameData::GetInstance();
    bob->Send(kSendAll, Handover::PieceMessage(StaticClass::ConvertObjectToByteArray(duel), true),
              Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return RoomOf().HasReceivedGame(); }));
    // Alice has the whole game and waits behind the loading screen for a LoadScene that will not
    // come, because Bob leaves instead.
    EXPECT_TRUE(MainMenu::instance->isLoadingBattle());
    bob->LeaveRoom();
    ASSERT_TRUE(WaitFor([] { return !RoomOf().isInRoom(); }));
    EXPECT_FALSE(MainMenu::instance->isLoadingBattle()) << "the lobby is there to be used";
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu);

    // The room has gone with its host: the server's refusal reads as the game's own text.
    Lobby_().JoinRoom(QString("bob10"));
    EXPECT_TRUE(
        WaitFor([] { return LastToast() == "This game cannot be joined: it is full, has already begun or is gone."; }));
    EXPECT_FALSE(RoomOf().isInRoom());
}

TEST_F(Lobby, AJoinCutShortByADroppedConnectionCanBeAskedForAgain)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob11"));
    Lobby_().JoinRoom(0);
    // There is no wait between the request and the cut, so the join is still without an answer
    // when the connection goes.
    Realtime::Connection().Cut();
    // The connection comes back by itself, and the list has to be filled again before row 0 can be
    // chosen.
    ASSERT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected() && Lobby_().rooms.Count() == 1; }));
    EXPECT_FALSE(RoomOf().isInRoom());
    Lobby_().JoinRoom(0);
    EXPECT_TRUE(WaitFor([] { return RoomOf().isInRoom(); })) << "the answer that never came holds nothing back";
}

TEST_F(Lobby, WithoutAServerTheTabSaysSoAndNothingElseChanges)
{
    RoomConnection& connection = Realtime::Connection();
    // The wait for giving up allows 10 seconds further down, so the retry times are set here to
    // fit within it.
    connection.SetRetryTimes(2000, 500);
    int givingUp = 0;
    // The connection belongs to the whole process and outlives this test. Qt drops the handler
    // when its context object is destroyed, and as the listener is declared after givingUp it goes
    // first, so the handler never touches a dead counter.
    QObject listener;
    QObject::connect(&connection, &Room::GaveUpReconnecting, &listener, [&] { ++givingUp; });
    server.Kill();
    ASSERT_TRUE(WaitFor([&] { return !connection.IsConnected(); }));
    Scheduler::RunFor(1.5);
    EXPECT_EQ(Lobby_().playerCount(), "Cannot reach server!");
    EXPECT_FALSE(Lobby_().isReachable());
    EXPECT_EQ(Lobby_().rooms.Count(), 0);
    // With no row to choose, the room is asked for by name through the QString overload, and
    // without a server this must lead nowhere.
    Lobby_().JoinRoom(QString("anything"));
    EXPECT_FALSE(RoomOf().isInRoom());
    // The lobby asks nobody: with the panel open, the tries start afresh as soon as they have given up.
    ASSERT_TRUE(WaitFor([&] { return givingUp == 1; }, 10));
    EXPECT_TRUE(connection.IsReconnecting());
    // In the lobby the player is not asked anything; the question belongs to the battle, as the
    // StoppedServer test shows.
    EXPECT_FALSE(StaticClass::activeConfirmationWindow);
}

// The server stops answering as one that hangs or goes away does; it keeps Alice's seat for longer than the test.
class StoppedServer : public Lobby {
protected:
    StoppedServer() : Lobby("60") {}

    // SIGSTOP freezes the process but leaves its sockets open, so the other end meets silence
    // instead of a refusal. Killing the server, as the test before does, closes them.
    void Stop() { ASSERT_EQ(kill(pid_t(server.Pid()), SIGSTOP), 0); }
    void Go() { kill(pid_t(server.Pid()), SIGCONT); }
    void TearDown() override
    {
        // The server has to run again before the common clean-up, even when a test ended early
        // while it was stopped. SIGCONT changes nothing for a process that is already running.
        Go();
        Lobby::TearDown();
    }
};

// Cut off in a battle, the game tries to come back by itself and says so; only when it has given up does it ask the
// player, and Yes tries afresh, back on the seat that the room kept.
TEST_F(StoppedServer, TheReconnectQuestionComesOnlyOnceTheTriesHaveGivenUp)
{
    ASSERT_NO_FATAL_FAILURE(BobHosts("bob12"));
    ASSERT_NO_FATAL_FAILURE(AliceJoins());
    // The room is closed and hidden as for a started battle, so Alice's way back is the seat kept
    // for her.
    bob->SetRoomFlags(false, false);
    bob->Send(kSendAll, Handover::PieceMessage(StaticClass::ConvertObjectToByteArray(GameData::GetInstance()), true),
              Room::Audience::Others);
    ASSERT_TRUE(WaitFor([] { return RoomOf().HasReceivedGame(); }));
    bob->LoadScene();
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    RoomConnection& alice = Realtime::Connection();
    const int seat = alice.OwnId();
    alice.SetRetryTimes(5000, 500);
    QObject listener;
    std::vector<QString> toasts;
    QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &listener,
                     [&](const QString& p_text) { toasts.push_back(p_text); });
    int failures = 0, givingUp = 0;
    QObject::connect(&alice, &Room::Disconnected, &listener, [&] { ++failures; });
    QObject::connect(&alice, &Room::GaveUpReconnecting, &listener, [&] { ++givingUp; });

    // The server is stopped before the cut, or the first try could get through at once and there
    // would be nothing to give up.
    ASSERT_NO_FATAL_FAILURE(Stop());
    alice.Cut();
    // The drop counts as the first failure and each unanswered try as one more, so 3 means two
    // tries. The wait also ends on giving up, so tries that stop too early are caught by the next
    // check and not by the time limit.
    ASSERT_TRUE(WaitFor([&] { return failures >= 3 || givingUp > 0; }, 10));
    EXPECT_EQ(givingUp, 0) << "a drop and two tries that the server never answered";
    EXPECT_TRUE(alice.IsReconnecting());
    EXPECT_FALSE(StaticClass::activeConfirmationWindow) << "no question while it tries";
    EXPECT_GE(std::ranges::count(toasts, QString("Reconnecting...")), 2);

    ASSERT_TRUE(WaitFor([&] { return givingUp == 1; }, 10));
    EXPECT_FALSE(alice.IsReconnecting());
    ASSERT_TRUE(StaticClass::activeConfirmationWindow);
    EXPECT_EQ(Confirmation::instance->text(),
              "You have been disconnected from the server, would you like to try to reconnect?");
    // A further try against the stopped server would end as another failure, so a count that
    // stands still shows that nothing is running in the background.
    const int tries = failures;
    WaitFor([] { return false; }, 2);
    EXPECT_EQ(failures, tries) << "nothing more is tried until the player says so";

    // The server has to answer again before Yes starts the new tries.
    Go();
    Confirmation::instance->Yes();
    // Both sides are checked: Alice is joined again, and Bob counts two members.
    ASSERT_TRUE(WaitFor([&] { return alice.IsJoined() && bob->Members().size() == 2; }, 20));
    EXPECT_EQ(alice.OwnId(), seat) << "the seat that the room kept";
    EXPECT_TRUE(WaitFor([&] { return std::ranges::count(toasts, QString("Reconnected!")) == 1; }, 5));
    EXPECT_EQ(givingUp, 1);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
}

} // namespace

namespace {

TEST(Handover, PiecesAreBelowTheLargestAndHoldEveryByteOnce)
{
    struct Case {
        qsizetype bytes;
        std::vector<qsizetype> sizes;
    };
    // The number of pieces is the size divided by 470,000 plus one, so 469,999 bytes stay whole
    // and 470,000 already make two. The last piece takes the remainder: 940,000 bytes in three
    // give 313,333 twice and then 313,334.
    const Case cases[] = {
        {1, {1}},
        {469'999, {469'999}},
        {470'000, {235'000, 235'000}},
        {939'999, {469'999, 470'000}},
        {940'000, {313'333, 313'333, 313'334}},
    };
    for (const Case& test : cases) {
        QByteArray game(test.bytes, '\0');
        // Neighbouring bytes get different values, so a byte that is lost, doubled or out of place
        // at a cut changes the joined result and not just its length.
        for (qsizetype i = 0; i < game.size(); ++i)
            game[i] = char(i * 7);
        const std::vector<QByteArray> pieces = Handover::CutIntoPieces(game);
        std::vector<qsizetype> sizes;
        QByteArray whole;
        for (const QByteArray& piece : pieces) {
            sizes.push_back(piece.size());
            whole += piece;
        }
        EXPECT_EQ(sizes, test.sizes) << test.bytes;
        EXPECT_EQ(whole, game) << test.bytes;
    }
}

class KeptSeats : public BattleTest {};

// The room of a battle is offered back to its own account on its own server only, and only until the seat lapses.
TEST_F(KeptSeats, AreOfferedToTheirAccountOnTheirServerUntilTheyLapse)
{
    // No end time is given here, and such a seat is offered at once. KeepFor sets the end
    // afterwards.
    const KeptSeat::Seat seat{
        .room = "bob1", .host = "bob", .mapName = "Duel", .user = "alice", .server = "example.org", .until = {}};
    KeptSeat::Remember(seat);
    ASSERT_TRUE(KeptSeat::Recall("alice", "example.org"));
    EXPECT_EQ(KeptSeat::Recall("alice", "example.org")->host, "bob");
    EXPECT_FALSE(KeptSeat::Recall("bob", "example.org"));
    EXPECT_FALSE(KeptSeat::Recall("alice", "example.com"));
    // KeepFor acts on the seat that was remembered last: 300 keeps it open, while -1 puts its end
    // in the past.
    KeptSeat::KeepFor(300);
    EXPECT_TRUE(KeptSeat::Recall("alice", "example.org"));
    KeptSeat::KeepFor(-1);
    EXPECT_FALSE(KeptSeat::Recall("alice", "example.org")) << "lapsed";
    // The seat has lapsed by now, so it is stored afresh; otherwise the check after Forget would
    // pass without Forget doing anything.
    KeptSeat::Remember(seat);
    KeptSeat::Forget();
    EXPECT_FALSE(KeptSeat::Recall("alice", "example.org"));
    // A file that cannot be read as a seat has to count as no seat at all.
    Files::Write(Files::DataPath("kept_seat.json"), "not a seat");
    EXPECT_FALSE(KeptSeat::Recall("alice", "example.org"));
}

class Seats : public BattleTest {};

TEST_F(Seats, ExactlyOneSidePlaysFirstAndTheSidesNobodyTookAreTheComputers)
{
    NewMap(6, 4);
    Player& italy = AddSide("Italy", Factions::kAxis);
    Player& france = AddSide("France", Factions::kAllies);
    GameData& game = GameData::GetInstance();
    // firstBefore lists the sides that carry the mark beforehand, seats what the members chose,
    // and first the one side that must carry the mark afterwards.
    struct Case {
        std::vector<Player*> firstBefore;
        std::vector<Handover::Seat> seats;
        Player* first;
    };
    // A member's mark beats one already in the game. If no member has it, one of the earlier marks
    // stays, here Germany's and not France's. With no usable mark, as when bo's Atlantis matches
    // no side, Germany begins. If two members have it, the first of them, ann on Poland, keeps it.
    const Case cases[] = {
        // A computer's mark gives way to the member's, or a round would pass twice.
        {{&italy}, {{"ann", poland->Name, true}, {"bo", germany->Name, false}}, poland},
        {{germany, &france}, {{"ann", poland->Name, false}}, germany},
        {{}, {{"ann", poland->Name, false}, {"bo", "Atlantis", true}}, germany},
        {{}, {{"ann", poland->Name, true}, {"bo", france.Name, true}}, poland},
    };
    for (const Case& test : cases) {
        // The cases share one game, so the marks are set anew for each. Nicknames and computer
        // flags are left as they were, so AssignSeats has to overwrite them: Germany is bo's in
        // the first case and a computer's again in the second.
        for (const auto& side : game.listOfPlayers)
            side->IsPlayingFirst = std::ranges::count(test.firstBefore, side.get()) > 0;
        Handover::AssignSeats(game, test.seats);
        for (const auto& side : game.listOfPlayers) {
            EXPECT_EQ(side->IsPlayingFirst, side.get() == test.first) << qPrintable(side->Name);
            // The seat is matched by the side's name. A side without one must be a computer with
            // an empty nickname, even if an earlier case had given it to a member.
            const auto seat = std::ranges::find(test.seats, side->Name, &Handover::Seat::playerName);
            EXPECT_EQ(side->IsComputer, seat == test.seats.end()) << qPrintable(side->Name);
            EXPECT_EQ(side->Nickname, seat == test.seats.end() ? QString() : seat->nickname);
        }
    }
}

} // namespace
