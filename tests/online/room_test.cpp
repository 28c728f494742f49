/*
 * Runs real room and chat connections against a test server and checks what each member ends up
 * seeing. The fixture seats Alice and Bob in one room; a test then acts through one member and
 * waits until the effect shows at another, because answers arrive later over the socket. That
 * something is refused is often shown by a marker sent after it on the same connection, or by
 * waiting a set time in which nothing may change. Small helpers count signals and record the calls
 * that a member heard.
 */
#include "model/player_settings.h"
#include "model/room_frame.h"
#include "online/chat_connection.h"
#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/turn_server.h"

#include <QJsonArray>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QWebSocket>

namespace {

// How often a signal came, and with what it came last.
template <typename... Args> struct Count {
    // Counting starts when the object is built, so it has to be made before the action whose
    // signal a test waits for. Signals that came earlier are not in the count.
    template <typename Sender, typename Signal> Count(Sender* p_sender, Signal p_signal)
    {
        QObject::connect(p_sender, p_signal, [this](const Args&... p_arguments) {
            ++times;
            last = std::tuple<Args...>(p_arguments...);
        });
    }
    int times = 0;
    // Copies of the last signal's arguments, read by position with std::get; they hold default
    // values until the first signal.
    std::tuple<Args...> last;
};

// A call as the receiver saw it.
struct Heard {
    QString name;
    QByteArray payload;
    QString sender;
    CallOrder order;
};

// One player: a newly registered account, its connection and a log of the calls it received. Tests
// that want a second connection for the same account log in through ServerClient instead of making
// another Member.
class Member {
public:
    Member(const TurnServer& p_server, const QString& p_name)
    {
        const ServerClient client(p_server.Port());
        const QByteArray token = client.Register(p_name);
        // The log is attached before Connect, so that no call can arrive unrecorded.
        QObject::connect(&room, &Room::MessageReceived,
                         [this](const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender,
                                const CallOrder& p_order) {
                             heard.push_back({p_name, p_payload, p_sender.nickname, p_order});
                         });
        room.Connect(p_server.RoomsAddress(), token);
    }

    int IdOf(const QString& p_nickname) const
    {
        // This goes through all seats, including those kept for members whose connection has
        // dropped, so an id can still be found while its owner is away. An unknown nickname gives
        // 0.
        for (const auto& [id, state] : room.MemberStates())
            if (state.member.nickname == p_nickname)
                return id;
        return 0;
    }
    QJsonValue Property(const QString& p_nickname, const QString& p_key) const
    {
        const auto found = room.MemberStates().find(IdOf(p_nickname));
        // The two kinds of absence differ: without such a member the result is a null value, while
        // a member who lacks the key gives an undefined one. Tests that check for undefined
        // therefore also prove that the member is there.
        return found == room.MemberStates().end() ? QJsonValue() : found->second.properties.value(p_key);
    }
    QStringList HeardNames() const
    {
        QStringList names;
        for (const Heard& call : heard)
            names << call.name;
        return names;
    }

    RoomConnection room;
    std::vector<Heard> heard;
};

// What members join with in most tests. Later checks lean on these values: nobody starts ready or
// marked to play first, and there are four keys to count.
const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

// Alice hosts a room that Bob has joined, on a real server that keeps a dropped member's seat for two seconds.
class Rooms : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        alice = std::make_unique<Member>(server, "alice");
        bob = std::make_unique<Member>(server, "bob");
        ASSERT_TRUE(WaitFor([&] { return alice->room.IsConnected() && bob->room.IsConnected(); }));
        // The fourth argument names the properties that the lobby may show. Ctrys is left out of
        // it, so Bob's lobby entry holds two properties, and he sees Ctrys only once he has
        // joined.
        alice->room.CreateRoom("alice123", 3,
                               {{"Hst", "alice"}, {"MpNme", "Duel, 6x4, Turn 1"}, {"Ctrys", QJsonArray{"Poland"}}},
                               {"Hst", "MpNme"}, kJoining);
        ASSERT_TRUE(WaitFor([&] { return alice->room.IsJoined() && bob->room.Lobby().contains("alice123"); }));
        const RoomConnection::LobbyEntry entry = bob->room.Lobby().at("alice123");
        EXPECT_EQ(entry.count, 1);
        EXPECT_EQ(entry.size, 3);
        EXPECT_EQ(entry.properties, (QJsonObject{{"Hst", "alice"}, {"MpNme", "Duel, 6x4, Turn 1"}}))
            << "the room shows in the lobby only what it declares";
        bob->room.JoinRoom("alice123", kJoining);
        // Both sides are waited for because each hears of the join on its own connection. After
        // this, ids and member states can be read from either of them.
        ASSERT_TRUE(WaitFor([&] { return bob->room.IsJoined() && alice->room.Members().size() == 2; }));
    }

    // The server is declared before the members and so is destroyed after them: their connections
    // end while it is still running.
    TurnServer server{{}, {"--seat-seconds", "2"}};
    std::unique_ptr<Member> alice, bob;
};

TEST_F(Rooms, CallsArriveWholeInOrderAndStampedWithTheSender)
{
    EXPECT_TRUE(alice->room.IsHost());
    EXPECT_FALSE(bob->room.IsHost());
    EXPECT_EQ(bob->room.RoomProperties().value("Ctrys").toArray(), QJsonArray{"Poland"});
    // A payload of exactly the largest permitted size, sent behind fifty small calls, shows that
    // size neither cuts a call short nor lets it overtake or fall behind.
    const QByteArray large(RoomFrame::kLargestPayload, 'x');
    for (int i = 0; i < 50; ++i)
        bob->room.Send(QString("RPC_%1").arg(i), QByteArray::number(i), Room::Audience::Others);
    bob->room.Send("RPC_Large", large, Room::Audience::All);
    // Alice gets the fifty small calls and the large one. Bob gets only the large one, since
    // Others leaves the sender out and All does not.
    ASSERT_TRUE(WaitFor([&] { return alice->heard.size() == 51 && bob->heard.size() == 1; }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(alice->heard[i].name, QString("RPC_%1").arg(i));
        EXPECT_EQ(alice->heard[i].payload, QByteArray::number(i));
        EXPECT_EQ(alice->heard[i].sender, "bob");
        // Numbers start at 1 for the whole room: RPC_0 has 1, RPC_49 has 50 and the large call 51.
        // Alice's own two calls further down continue with 52 and 53.
        EXPECT_EQ(alice->heard[i].order.number, i + 1) << "the room's one order";
    }
    EXPECT_EQ(alice->heard.back().payload, large);
    EXPECT_EQ(bob->heard.front().name, "RPC_Large") << "a call to all reaches its sender too";

    // What the sender had taken in of the others' calls goes with its call, but never past the call itself.
    alice->room.NoteApplied(50);
    alice->room.SendTo("RPC_Sync", "state", alice->room.MemberStates().at(alice->IdOf("bob")).member);
    // 1000 lies beyond the number 53 that RPC_Boast is given. Such a claim is not lowered to the
    // nearest possible number; the receiver sees 0 instead.
    alice->room.NoteApplied(1000);
    alice->room.Send("RPC_Boast", {}, Room::Audience::Others);
    ASSERT_TRUE(WaitFor([&] { return bob->heard.size() == 3; }));
    EXPECT_EQ(bob->heard[1].sender, "alice");
    EXPECT_EQ(bob->heard[1].order.number, 52);
    EXPECT_EQ(bob->heard[1].order.senderAppliedUpTo, 50);
    EXPECT_EQ(bob->heard[2].order.senderAppliedUpTo, 0);
    // Neither a call to Bob alone nor one to the others comes back to Alice, so her log has not
    // grown.
    EXPECT_EQ(alice->heard.size(), 51u);
}

TEST_F(Rooms, OnlyTheHostSendsTheMapAndLoadsTheSceneAfterIt)
{
    Count<> aliceLoads(&alice->room, &RoomConnection::SceneLoadRequested);
    Count<> bobLoads(&bob->room, &RoomConnection::SceneLoadRequested);
    // Bob tries both things that belong to the host, the map and the scene load, before Alice does
    // them properly.
    bob->room.Send("RPC_SendAll", "forged piece", Room::Audience::Others);
    bob->room.LoadScene();
    alice->room.Send("RPC_SendAll", "piece 1", Room::Audience::Others);
    alice->room.Send("RPC_SendAll", "piece 2", Room::Audience::Others);
    alice->room.LoadScene();
    // Calls and the load request reach Bob in the order Alice sent them, so once the load has come
    // both pieces must already be in his log, and no second wait is needed.
    ASSERT_TRUE(WaitFor([&] { return bobLoads.times == 1; }));
    EXPECT_EQ(bob->HeardNames(), (QStringList{"RPC_SendAll", "RPC_SendAll"})) << "both pieces came before the load";
    EXPECT_EQ(bob->heard[1].payload, "piece 2");
    EXPECT_TRUE(alice->heard.empty());
    // The host does not get the signal for her own request, and Bob's request does not reach her
    // either.
    EXPECT_EQ(aliceLoads.times, 0);
}

TEST_F(Rooms, AMemberSetsItsOwnPropertiesAndTheHostWhoPlaysFirst)
{
    const int aliceId = alice->IdOf("alice");
    const int bobId = alice->IdOf("bob");
    struct Change {
        Member* by;
        int target;
        QJsonObject properties;
        bool isKept;
    };
    // A member may change its own properties except PlrPlgFrst, which is the host's to set for
    // anyone. So Bob becomes ready and picks Poland himself, Alice marks him as first, and his own
    // two attempts to clear that mark leave it true. Being host does not let Alice change Bob's
    // PlrRdy, nor Hst, which is checked below among the room's properties.
    const Change changes[] = {
        {bob.get(), bobId, {{"PlrRdy", true}, {"PlyrCtry", "Poland"}}, true},
        {bob.get(), aliceId, {{"PlrRdy", true}}, false},
        {bob.get(), aliceId, {{"PlrPlgFrst", true}}, false},
        {bob.get(), 0, {{"Hst", "bob"}}, false},
        {alice.get(), bobId, {{"PlrRdy", false}}, false},
        {alice.get(), bobId, {{"PlrPlgFrst", true}}, true},
        {bob.get(), bobId, {{"PlrPlgFrst", false}}, false},
        {bob.get(), bobId, {{"PlrRdy", true}, {"PlrPlgFrst", false}}, false},
        {alice.get(), 0, {{"Hst", "mallory"}}, false},
        {alice.get(), aliceId, {{"PlrRdy", true}}, true},
        {bob.get(), bobId, {{"PlyrNme", QJsonObject{}}}, false},
    };
    for (const Change& change : changes)
        change.by->room.SetMemberProperties(change.target, change.properties);
    // A last change of each one's own marks the moment all before it were taken or refused.
    alice->room.SetMemberProperties(aliceId, {{"PlyrNme", "Anna"}});
    // One marker is needed for each connection: frames keep their order only within a connection,
    // so Alice's marker says nothing about what has become of Bob's changes.
    bob->room.SetMemberProperties(bobId, {{"PlyrNme", "Jozef"}});
    ASSERT_TRUE(WaitFor([&] {
        return alice->Property("bob", "PlyrNme") == "Jozef" && alice->Property("alice", "PlyrNme") == "Anna" &&
               bob->Property("bob", "PlyrNme") == "Jozef" && bob->Property("alice", "PlyrNme") == "Anna";
    }));
    // Both copies of the state are checked, since a change that was refused must not linger in the
    // sender's own view either.
    for (Member* seer : {alice.get(), bob.get()}) {
        EXPECT_EQ(seer->Property("bob", "PlrRdy"), true);
        EXPECT_EQ(seer->Property("bob", "PlyrCtry"), "Poland");
        EXPECT_EQ(seer->Property("bob", "PlrPlgFrst"), true);
        EXPECT_EQ(seer->Property("alice", "PlrRdy"), true);
        EXPECT_EQ(seer->Property("alice", "PlrPlgFrst"), false);
        EXPECT_EQ(seer->room.RoomProperties().value("Hst"), "alice");
    }
    // The member's country follows its PlyrCtry property.
    EXPECT_EQ(alice->room.MemberStates().at(bobId).member.country, "Poland");

    // The lobby lists the account that made a room as its host, whatever its properties claim; and nobody comes in
    // marked to play first.
    Member carol(server, "carol"), dave(server, "dave");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected() && dave.room.IsConnected(); }));
    // Carol's false claims do not make the server refuse the room. It opens with Hst replaced by
    // her own account name and with her mark turned to false.
    carol.room.CreateRoom("carol1", 2, {{"Hst", "alice"}}, {"Hst"}, {{"PlrPlgFrst", true}});
    ASSERT_TRUE(WaitFor([&] { return dave.room.Lobby().contains("carol1") && carol.room.IsJoined(); }));
    EXPECT_EQ(dave.room.Lobby().at("carol1").properties.value("Hst"), "carol");
    EXPECT_EQ(carol.room.RoomProperties().value("Hst"), "carol");
    EXPECT_EQ(carol.Property("carol", "PlrPlgFrst"), false);
}

TEST_F(Rooms, AKickedMemberIsOutAndItsCallsAreDropped)
{
    Member carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected(); }));
    carol.room.JoinRoom("alice123", kJoining);
    // Carol has to be in Alice's list before the kick, because the at() lookup that addresses her
    // throws for an id that is not there.
    ASSERT_TRUE(WaitFor([&] { return alice->room.Members().size() == 3; }));
    Count<QString> full(&carol.room, &RoomConnection::JoinFailed);

    // Bob cannot kick; Alice can.
    bob->room.SendTo("RPC_KickPlayer", {}, carol.room.MemberStates().at(carol.IdOf("alice")).member);
    // A kick travels as an ordinary call under this name. Carol still receives it, which is why it
    // is the one call in her log, and she is out of the room afterwards.
    alice->room.SendTo("RPC_KickPlayer", {}, alice->room.MemberStates().at(alice->IdOf("carol")).member);
    ASSERT_TRUE(WaitFor([&] { return !carol.room.IsJoined() && alice->room.Members().size() == 2; }));
    // Bob's attempt was addressed to Alice, so it would stand in her log had it been passed on.
    EXPECT_TRUE(alice->heard.empty());
    EXPECT_EQ(carol.HeardNames(), QStringList{"RPC_KickPlayer"});
    // Carol is still connected but in no room, so her call has nobody to go to. Bob's call after
    // it is the one that Alice should hear.
    carol.room.Send("RPC_Late", "after the kick", Room::Audience::Others);
    bob->room.Send("RPC_Mark", {}, Room::Audience::Others);
    ASSERT_TRUE(WaitFor([&] { return alice->heard.size() == 1; }));
    EXPECT_EQ(alice->HeardNames(), QStringList{"RPC_Mark"});
}

TEST_F(Rooms, ADroppedMemberKeepsItsSeatAndTheHostRoleMoves)
{
    const int bobId = alice->IdOf("bob");
    Count<RoomMember> leaves(&alice->room, &Room::MemberLeft);
    // Cut drops the connection without asking to leave, so the server keeps the seat and Bob's
    // side starts trying to come back. Disconnect and LeaveRoom are the deliberate ways out.
    bob->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return leaves.times == 1; }));
    // Members lists only those who are connected, while MemberStates also lists kept seats. Bob is
    // gone from the first but can still be found in the second.
    EXPECT_EQ(alice->room.Members().size(), 1u);
    EXPECT_TRUE(alice->room.KeepsSeatOf("bob"));
    EXPECT_EQ(alice->room.SeatSeconds(), 2) << "as long as the server keeps it";
    // The first retry waits 1000 milliseconds, which falls within the two seconds for which the
    // seat is kept. With a longer wait Bob would come too late for his old id.
    EXPECT_EQ(bob->room.NextRetryWait(), 1000);
    // It comes back by itself, on the seat it had.
    ASSERT_TRUE(WaitFor([&] { return bob->room.IsJoined() && alice->room.Members().size() == 2; }));
    EXPECT_EQ(bob->room.OwnId(), bobId);
    // The value is false and not undefined, so Bob's properties came back along with his seat.
    EXPECT_EQ(bob->Property("bob", "PlrRdy"), false);

    Count<RoomMember> switches(&bob->room, &Room::HostSwitched);
    // Leaving on purpose gives up the room but not the connection, so Alice is in the lobby again
    // and can see her former room listed with its one remaining member.
    alice->room.LeaveRoom();
    ASSERT_TRUE(WaitFor([&] { return switches.times == 1; }));
    EXPECT_TRUE(bob->room.IsHost());
    EXPECT_EQ(bob->room.Members().size(), 1u);
    EXPECT_FALSE(alice->room.IsJoined());
    ASSERT_TRUE(WaitFor([&] { return alice->room.Lobby().contains("alice123"); }));
    EXPECT_EQ(alice->room.Lobby().at("alice123").count, 1);
}

// The host role moves as soon as the host drops, not once its seat is given up; back on its seat, the old host is one
// member among the others.
TEST_F(Rooms, TheHostRoleMovesAsSoonAsTheHostDrops)
{
    Count<RoomMember> switches(&bob->room, &Room::HostSwitched);
    alice->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return switches.times == 1; }));
    EXPECT_TRUE(bob->room.IsHost());
    EXPECT_TRUE(bob->room.KeepsSeatOf("alice"));
    ASSERT_TRUE(WaitFor([&] { return alice->room.IsJoined() && bob->room.Members().size() == 2; }));
    EXPECT_FALSE(alice->room.IsHost());
    EXPECT_TRUE(bob->room.IsHost());
    // Alice's return causes no second switch: the role stays with Bob and is not handed back to
    // the one who had it first.
    EXPECT_EQ(switches.times, 1);
}

// A host that steps aside passes the role on and is back on its seat at once, in a closed room too, as one who has
// entered, and counts the room's calls on from where it was.
TEST_F(Rooms, AHostThatStepsAsidePassesTheRoleOnAndTakesItsSeatBack)
{
    const int aliceId = alice->IdOf("alice");
    // The room is closed first, so Alice can only come back by way of her kept seat; a newcomer
    // would be turned away.
    alice->room.SetRoomFlags(false, false);
    // Gives the count a value other than zero, so that the check at the end can tell a count
    // carried over from one that began anew.
    alice->room.NoteApplied(5);
    Count<RoomMember> comings(&bob->room, &Room::MemberEntered);
    alice->room.StepAside();
    // Bob has to see her enter again, and Alice has to be seated again; the two are reported on
    // different connections, so both are waited for.
    ASSERT_TRUE(WaitFor([&] { return alice->room.IsJoined() && comings.times == 1; }));
    EXPECT_TRUE(bob->room.IsHost());
    EXPECT_FALSE(alice->room.IsHost());
    EXPECT_EQ(alice->room.OwnId(), aliceId);
    EXPECT_EQ(alice->room.Applied(), 5);
}

TEST_F(Rooms, AskingAgainAndAgainToReconnectLeavesAConnectionThatIsComingUpAlone)
{
    Count<RoomMember> leaves(&alice->room, &Room::MemberLeft);
    bob->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return leaves.times == 1; }));
    // As the battle's reconnect button does, each moment until the connection is back.
    for (int i = 0; i < 8; ++i) {
        // Eight rounds of a quarter of a second make two seconds, longer than the first retry
        // wait. If each request began a fresh attempt, the connection would be torn down over and
        // over, and Alice would count more than one leave.
        bob->room.ReconnectAndRejoin();
        // The condition is never true, so this is a plain pause during which events are still
        // handled.
        WaitFor([] { return false; }, 0.25);
    }
    EXPECT_TRUE(bob->room.IsJoined());
    EXPECT_EQ(leaves.times, 1) << "nothing cut the connection that came back";
    EXPECT_EQ(alice->room.Members().size(), 2u);

    // A sign-in that connects again while a try is waiting: the waiting try does not cut the new connection.
    bob->room.Cut();
    // Bob's account exists already, so a new token comes from Login. Cut has just left a retry
    // waiting when this connection is opened.
    bob->room.Connect(server.RoomsAddress(), ServerClient(server.Port()).Login("bob"));
    ASSERT_TRUE(WaitFor([&] { return bob->room.IsConnected(); }));
    // Two and a half seconds outlast the waiting retry of about one second, so it comes due within
    // this time and must leave the connection up.
    EXPECT_FALSE(WaitFor([&] { return !bob->room.IsConnected(); }, 2.5));
}

TEST_F(Rooms, AMemberWhoComesBackBeforeItsOldConnectionIsSeenToGoTakesItsSeatInAClosedRoom)
{
    const int bobId = alice->IdOf("bob");
    // With the room closed, the second connection can get in only as the holder of Bob's seat.
    alice->room.SetRoomFlags(false, false);
    Count<RoomMember> leaves(&alice->room, &Room::MemberLeft);
    Count<RoomMember> comings(&alice->room, &Room::MemberEntered);
    // The old connection stays up, as one does whose network went away without a word.
    RoomConnection again;
    again.Connect(server.RoomsAddress(), ServerClient(server.Port()).Login("bob"));
    ASSERT_TRUE(WaitFor([&] { return again.IsConnected(); }));
    again.JoinRoom("alice123", kJoining);
    // Alice sees the change of connection as one leave and one entry, so her list is back at two
    // members, and Bob keeps the id he had.
    ASSERT_TRUE(WaitFor([&] { return again.IsJoined() && comings.times == 1; }));
    EXPECT_EQ(again.OwnId(), bobId);
    EXPECT_EQ(leaves.times, 1);
    EXPECT_EQ(alice->room.Members().size(), 2u);
    ASSERT_TRUE(WaitFor([&] { return !bob->room.IsJoined(); })) << "the old connection is told that it is out";
    // The old socket may still be able to send, but it no longer speaks for the seat, so only the
    // call from the new connection reaches Alice.
    bob->room.Send("RPC_Old", {}, Room::Audience::Others);
    again.Send("RPC_New", {}, Room::Audience::Others);
    ASSERT_TRUE(WaitFor([&] { return !alice->heard.empty(); }));
    EXPECT_EQ(alice->HeardNames(), QStringList{"RPC_New"});
}

TEST_F(Rooms, ASeatIsGivenUpAfterTheSeatTimeAndARequestedDisconnectStaysDown)
{
    Count<RoomMember> leaves(&alice->room, &Room::MemberLeft);
    Count<QString, bool> drops(&bob->room, &Room::Disconnected);
    bob->room.Disconnect();
    ASSERT_TRUE(WaitFor([&] { return drops.times == 1 && leaves.times == 1; }));
    // The second argument of Disconnected tells a requested disconnect from a lost connection;
    // here it has to be true.
    EXPECT_TRUE(std::get<1>(drops.last));
    EXPECT_EQ(alice->room.MemberStates().size(), 2u) << "the seat is kept";
    // The seat lasts two seconds, and the longer limit of ten leaves room for a slow machine.
    ASSERT_TRUE(WaitFor([&] { return alice->room.MemberStates().size() == 1; }, 10));
    // MemberLeft comes twice for one departure: first when the connection goes, then again when
    // the seat is given up.
    EXPECT_EQ(leaves.times, 2);
    EXPECT_FALSE(bob->room.IsConnected()) << "nothing tries again after a requested disconnect";
}

TEST_F(Rooms, AMemberTakesAwayItsOwnPropertiesAndNobodyElses)
{
    const int aliceId = alice->IdOf("alice");
    // Bob never had the last key. Asking for its removal must not keep the two others from going.
    bob->room.RemoveOwnProperties({"PlrRdy", "PlyrCtry", "Unheard"});
    // RemoveOwnProperties takes no member, so the attempt on Alice's property is written as a raw
    // frame.
    bob->room.Write({{"t", "props"}, {"member", aliceId}, {"remove", QJsonArray{"PlrRdy"}}});
    // Marks the end of Bob's frames: when his new name shows at Alice, both removals before it
    // have been dealt with.
    bob->room.SetMemberProperties(bob->IdOf("bob"), {{"PlyrNme", "Jozef"}});
    ASSERT_TRUE(WaitFor([&] { return alice->Property("bob", "PlyrNme") == "Jozef"; }));
    for (Member* seer : {alice.get(), bob.get()}) {
        EXPECT_TRUE(seer->Property("bob", "PlrRdy").isUndefined());
        EXPECT_TRUE(seer->Property("bob", "PlyrCtry").isUndefined());
        EXPECT_EQ(seer->Property("bob", "PlrPlgFrst"), false);
        EXPECT_EQ(seer->Property("alice", "PlrRdy"), false) << "another member's properties stay";
    }
}

TEST_F(Rooms, ARoomWhoseTimesToLiveAreNoneKeepsNoSeatAndClosesOnceNobodyIsActive)
{
    Member carol(server, "carol");
    // Carol stays in the lobby as the observer for the end of the test: she can see the room
    // vanish when nobody is left inside to report it.
    ASSERT_TRUE(WaitFor([&] { return carol.room.Lobby().contains("alice123"); }));
    // Only the host sets them.
    bob->room.SetRoomTimesToLive(0, 0);
    bob->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return bob->room.IsJoined() && alice->room.Members().size() == 2; }))
        << "a member's times to live do not count";

    // The empty room's time goes first: Alice's seat would be kept, but the room does not wait for it.
    alice->room.SetRoomTimesToLive(0, 2);
    Count<RoomMember> leaves(&alice->room, &Room::MemberLeft);
    bob->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return leaves.times == 1; }));
    EXPECT_EQ(alice->room.MemberStates().size(), 2u) << "Bob's seat is kept";
    // The first number is the empty room's time and the second the time for a seat. Bob comes back
    // on the seat that was kept under the earlier two seconds; only his next drop meets the zero.
    alice->room.SetRoomTimesToLive(0, 0);
    ASSERT_TRUE(WaitFor([&] { return bob->room.IsJoined() && alice->room.Members().size() == 2; }));
    bob->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return leaves.times == 2; }));
    // With no seat time, Bob's state disappears together with his connection, where the earlier
    // cut had left two states.
    EXPECT_EQ(alice->room.MemberStates().size(), 1u) << "no seat is kept any more";

    Count<QString> failures(&alice->room, &RoomConnection::JoinFailed);
    // Seats are to be kept again for two seconds, but the empty room still has none, and that
    // decides once Alice, the last active member, drops.
    alice->room.SetRoomTimesToLive(0, 2);
    alice->room.Cut();
    ASSERT_TRUE(WaitFor([&] { return !carol.room.Lobby().contains("alice123"); }))
        << "the room closed with its last active member";
    // Alice's own retry asks for her old seat after the room has closed, and its refusal is the
    // failure counted here.
    ASSERT_TRUE(WaitFor([&] { return failures.times == 1; })) << "and Alice's seat went with it";
    EXPECT_EQ(std::get<0>(failures.last), "no room");
    EXPECT_FALSE(alice->room.IsJoined());
}

TEST_F(Rooms, TheLobbyOfAnotherRegionComesOverTheSameConnection)
{
    Member carol(server, "carol"), dave(server, "dave");
    ASSERT_TRUE(
        WaitFor([&] { return carol.room.Lobby().contains("alice123") && dave.room.Lobby().contains("alice123"); }));
    // Without a choice a connection stands in the lobby that is called EU further down. Carol
    // changes hers before creating the room, so her room belongs to the other region.
    carol.room.EnterLobby("US");
    carol.room.CreateRoom("carolUS", 2, {{"Hst", "carol"}}, {"Hst"}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsJoined(); }));
    EXPECT_FALSE(dave.room.Lobby().contains("carolUS")) << "Europe's lobby shows only its own rooms";

    Count<> changes(&dave.room, &RoomConnection::LobbyChanged);
    dave.room.EnterLobby("US");
    ASSERT_TRUE(WaitFor([&] { return dave.room.Lobby().contains("carolUS"); }));
    EXPECT_FALSE(dave.room.Lobby().contains("alice123"));
    // Carol is in the same region but sits in her room, so she is not counted.
    EXPECT_EQ(dave.room.UsersOutsideRooms(), 1) << "Dave alone waits in America's lobby";
    EXPECT_TRUE(dave.room.IsConnected());
    dave.room.EnterLobby("EU");
    ASSERT_TRUE(WaitFor([&] { return dave.room.Lobby().contains("alice123"); }));
    EXPECT_FALSE(dave.room.Lobby().contains("carolUS"));
    // Having moved between lobbies does not hinder joining: Dave enters a European room over the
    // connection he has used all along.
    dave.room.JoinRoom("alice123", kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice->room.Members().size() == 3; }));
}

TEST(RoomsInTheBackground, AConnectionIsKeptAliveForItsTimeAndThenWaitsForTheForeground)
{
    // Silent for a second, a connection counts as dead.
    TurnServer server{{}, {"--idle-seconds", "1", "--seat-seconds", "60"}};
    Member alice(server, "alice"), bob(server, "bob");
    ASSERT_TRUE(WaitFor([&] { return alice.room.IsConnected() && bob.room.IsConnected(); }));
    alice.room.CreateRoom("alice1", 2, {}, {}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice.room.IsJoined(); }));
    bob.room.JoinRoom("alice1", kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice.room.Members().size() == 2; }));
    const int bobId = bob.room.OwnId();

    Count<RoomMember> leaves(&alice.room, &Room::MemberLeft);
    // Three seconds of keep-alive and one second of permitted silence put the drop at about four
    // seconds: after the two-second check below, and well within the ten-second wait. The seat,
    // kept for sixty, outlasts all of it.
    bob.room.SetKeepAliveInBackground(3);
    bob.room.SetInBackground(true);
    // Past the idle time, within the keep-alive.
    EXPECT_FALSE(WaitFor([&] { return leaves.times > 0; }, 2));
    EXPECT_TRUE(bob.room.IsJoined());
    ASSERT_TRUE(WaitFor([&] { return leaves.times == 1; }, 10)) << "the server lets the silent connection go";
    EXPECT_EQ(alice.room.MemberStates().size(), 2u) << "and keeps its seat";
    // Alice may hear that Bob has gone before Bob's own device hears that it was let go.
    ASSERT_TRUE(WaitFor([&] { return !bob.room.IsConnected(); }));
    // Two seconds would be enough for the usual first retry, so staying down shows that retries
    // are held back and not merely late.
    EXPECT_FALSE(WaitFor([&] { return bob.room.IsConnected(); }, 2)) << "nothing is tried in the background";

    // Returning to the foreground sets off the reconnect without a further call, and Bob gets his
    // old id because his seat was still kept.
    bob.room.SetInBackground(false);
    ASSERT_TRUE(WaitFor([&] { return bob.room.IsJoined() && alice.room.Members().size() == 2; }));
    EXPECT_EQ(bob.room.OwnId(), bobId);
    EXPECT_TRUE(bob.room.IsKeptAlive());
    // Two seconds without a sign of life would exceed the one second that the server allows, so
    // the count can stay at one only if the connection is being kept alive.
    EXPECT_FALSE(WaitFor([&] { return leaves.times > 1; }, 2)) << "in the foreground it is kept alive";
}

TEST_F(Rooms, StrangersAndBadRoomsAreRefused)
{
    Member carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected(); }));
    Count<QString> failures(&carol.room, &RoomConnection::JoinFailed);
    // A caller outside the room reaches nobody.
    carol.room.Send("RPC_SendAll", "from outside", Room::Audience::Others);
    carol.room.CreateRoom("tiny", 1, {}, {}, kJoining);
    carol.room.CreateRoom("huge", 21, {}, {}, kJoining);
    carol.room.CreateRoom("alice123", 2, {}, {}, kJoining);
    carol.room.CreateRoom("bad values", 2, {{"Hst", 2.5}}, {}, kJoining);
    carol.room.JoinRoom("nowhere", kJoining);
    // One failure for each of the five requests: a room for one, a room for 21, a name already
    // taken, a property that is a fraction, and a room that does not exist.
    ASSERT_TRUE(WaitFor([&] { return failures.times == 5; }));
    // Carol's call went out before the five requests on the same connection, so it had been dealt
    // with by the time the last of them was answered.
    EXPECT_TRUE(alice->heard.empty() && bob->heard.empty());

    // A connection without a good token is closed at once.
    RoomConnection stranger;
    Count<QString, bool> strangerDrops(&stranger, &Room::Disconnected);
    // The token has the form of plain text but was never issued by this server.
    stranger.Connect(server.RoomsAddress(), QByteArray(64, 'a'));
    ASSERT_TRUE(WaitFor([&] { return strangerDrops.times == 1; }));
    EXPECT_FALSE(stranger.IsConnected());
    // A requested disconnect ends the attempts to reconnect, which would otherwise go on with the
    // same refused token.
    stranger.Disconnect();
}

TEST_F(Rooms, BadFramesAreDroppedAndOnlyAnOversizedOneClosesTheConnection)
{
    // Dave speaks to the relay without the game's connection, in whatever frames he likes.
    QWebSocket dave;
    QNetworkRequest request{QUrl(server.RoomsAddress())};
    request.setRawHeader("Authorization", "Bearer " + ServerClient(server.Port()).Register("dave"));
    int frames = 0;
    QObject::connect(&dave, &QWebSocket::binaryMessageReceived, [&](const QByteArray&) { ++frames; });
    dave.open(request);
    // The server's first frame shows that the token was accepted; the join is sent only after it.
    ASSERT_TRUE(WaitFor([&] { return frames == 1; })) << "welcomed";
    const QByteArray join = RoomFrame{{{"t", "join"}, {"room", "alice123"}, {"memberProps", kJoining}}, {}}.Encode();
    dave.sendBinaryMessage(join);
    ASSERT_TRUE(WaitFor([&] { return alice->room.Members().size() == 3; }));

    // The first entries are no proper frames at all. The later ones are well formed but ask for
    // something refused: an unknown type, a call without a name, a call to a member who is not
    // there, and property values of a kind or size that is not taken.
    const QByteArray bad[] = {
        {},
        "\x00\x00",
        QByteArray("\x00\x00\x00\x05{nope", 9),
        QByteArray("\x00\x00\x00\x02[]", 6),
        QByteArray("\xff\xff\xff\xff{}", 6),
        RoomFrame{{{"t", "dance"}}, {}}.Encode(),
        RoomFrame{{{"t", "call"}}, "no name"}.Encode(),
        RoomFrame{{{"t", "call"}, {"name", "RPC_X"}, {"to", 99}}, "nobody"}.Encode(),
        RoomFrame{{{"t", "props"}, {"member", 3}, {"props", QJsonObject{{"PlrRdy", QJsonArray{1, 2}}}}}, {}}.Encode(),
        RoomFrame{{{"t", "props"}, {"member", 3}, {"props", QJsonObject{{"Di", 1e12}}}}, {}}.Encode(),
    };
    for (const QByteArray& frame : bad)
        dave.sendBinaryMessage(frame);
    // The relay reads binary messages only, so a text message is ignored even when it spells out a
    // call.
    dave.sendTextMessage(R"({"t":"call","name":"RPC_Text"})");
    // A sender that the frame names itself counts for nothing.
    dave.sendBinaryMessage(
        RoomFrame{{{"t", "call"}, {"name", "RPC_Fine"}, {"from", alice->IdOf("bob")}}, "after all that"}.Encode());
    // RPC_Fine was sent last on the same connection. Its arrival as the only call shows that
    // everything before it was dropped and that the connection survived.
    ASSERT_TRUE(WaitFor([&] { return alice->heard.size() == 1; }));
    EXPECT_EQ(alice->HeardNames(), QStringList{"RPC_Fine"});
    EXPECT_EQ(alice->heard[0].sender, "dave");
    EXPECT_EQ(alice->Property("dave", "PlrRdy"), false);
    EXPECT_TRUE(alice->Property("dave", "Di").isUndefined());

    bool isClosed = false;
    QObject::connect(&dave, &QWebSocket::disconnected, [&] { isClosed = true; });
    // The payload alone is as large as a whole frame may be, so together with its header the frame
    // goes over the limit.
    dave.sendBinaryMessage(
        RoomFrame{{{"t", "call"}, {"name", "RPC_Huge"}}, QByteArray(RoomFrame::kLargestFrame, 'x')}.Encode());
    ASSERT_TRUE(WaitFor([&] { return isClosed; }));
    ASSERT_TRUE(WaitFor([&] { return alice->room.Members().size() == 2; }));
    EXPECT_EQ(alice->HeardNames(), QStringList{"RPC_Fine"});
}

QStringList Texts(const ChatConnection& p_chat, const QString& p_channel)
{
    QStringList texts;
    // The time is left out of the text, so that a test can compare whole lists of lines without
    // knowing when they were sent.
    for (const ChatLine& line : p_chat.Lines())
        if (line.channel == p_channel)
            texts << line.sender + ": " + line.content;
    return texts;
}

// Properties of that many keys, each of a long text.
QJsonObject LongProperties(int p_count, const QString& p_prefix = "k")
{
    QJsonObject properties;
    // With 2 and "r" this gives r0 and r1 of a thousand characters each, so the count is roughly
    // the size in thousands of characters.
    for (int i = 0; i < p_count; ++i)
        properties[p_prefix + QString::number(i)] = QString(1000, 'x');
    return properties;
}

TEST_F(Rooms, NoRoomMemberOrChannelGrowsPastWhatTheFramesOfANewcomerCarry)
{
    ChatConnection aliceChat(alice->room);
    aliceChat.Subscribe("English");
    // Fills the channel's history exactly. The number stands in front so that the lines can be
    // told apart: the oldest begins with 0x, which is looked for at the end.
    for (int i = 0; i < ChatConnection::kHistorySize; ++i)
        aliceChat.Publish("English", QString::number(i) + QString(3800, 'x'));
    // Each of five rooms shows all that a room may show in the lobby: together more than one frame carries.
    std::vector<std::unique_ptr<Member>> hosts;
    for (int i = 0; i < 5; ++i) {
        // The hosts are held until the end of the test, because a room whose host went away would
        // not stay in the lobby as it is.
        hosts.push_back(std::make_unique<Member>(server, QString("host%1").arg(i)));
        ASSERT_TRUE(WaitFor([&] { return hosts.back()->room.IsConnected(); }));
        const QJsonObject properties = LongProperties(15);
        // All fifteen keys are declared for the lobby, so each room adds some fifteen thousand
        // characters to the listing and the five together about seventy-five thousand.
        hosts.back()->room.CreateRoom(QString("big%1").arg(i), 2, properties, properties.keys(), kJoining);
        ASSERT_TRUE(WaitFor([&] { return hosts.back()->room.IsJoined(); }));
    }
    // Beyond that a room is refused, as are a member's properties that would grow beyond what a member may have.
    Member carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected(); }));
    Count<QString> failures(&carol.room, &RoomConnection::JoinFailed);
    carol.room.CreateRoom("huge", 2, LongProperties(40), LongProperties(40).keys(), kJoining);
    ASSERT_TRUE(WaitFor([&] { return failures.times == 1; }));
    EXPECT_EQ(std::get<0>(failures.last), "bad room");
    carol.room.JoinRoom("alice123", LongProperties(3));
    ASSERT_TRUE(WaitFor([&] { return failures.times == 2; }));
    EXPECT_EQ(std::get<0>(failures.last), "bad properties");
    const int bobId = bob->IdOf("bob");
    // Each change brings a key of its own, b0_0, b1_0 and so on, so they would pile up if all were
    // taken. Each is small enough alone; it is the sum that is limited.
    for (int i = 0; i < 40; ++i)
        bob->room.SetMemberProperties(bobId, LongProperties(1, QString("b%1_").arg(i)));
    alice->room.SetRoomProperties(LongProperties(20, "r"));
    bob->room.SetMemberProperties(bobId, {{"PlyrNme", "Jozef"}});
    ASSERT_TRUE(WaitFor([&] { return alice->Property("bob", "PlyrNme") == "Jozef"; }));
    // Four properties from joining and one long one make five. The changes after it were refused
    // without undoing it.
    EXPECT_EQ(alice->room.MemberStates().at(bobId).properties.size(), 5) << "one long property, not forty";

    Member dave(server, "dave");
    // Five large rooms and alice123 make six; the one that Carol was refused is not among them.
    ASSERT_TRUE(WaitFor([&] { return dave.room.Lobby().size() == 6; })) << "the newcomer reads the whole lobby";
    EXPECT_EQ(dave.room.Lobby().at("big4").properties.size(), 15);
    dave.room.JoinRoom("alice123", kJoining);
    ASSERT_TRUE(WaitFor([&] { return dave.room.IsJoined(); })) << "and the whole room";
    EXPECT_EQ(dave.room.MemberStates().size(), 3u);
    ChatConnection daveChat(dave.room);
    daveChat.Subscribe("English");
    ASSERT_TRUE(WaitFor([&] { return Texts(daveChat, "English").size() == ChatConnection::kHistorySize; }))
        << "and the channel's last lines";
    EXPECT_TRUE(Texts(daveChat, "English").front().startsWith("alice: 0x"));
    EXPECT_EQ(daveChat.Listeners("English"), (QStringList{"alice", "dave"}));
}

TEST_F(Rooms, ChatLinesCarryTheirTrueSenderAndARoomsChannelIsItsMembersAlone)
{
    ChatConnection aliceChat(alice->room), bobChat(bob->room);
    Member carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected(); }));
    ChatConnection carolChat(carol.room);

    // Subscribing again in each round changes nothing for Alice, who is still listed only once at
    // the end.
    for (int i = 0; i < 35; ++i)
        aliceChat.Subscribe("English"), aliceChat.Publish("English", QString::number(i));
    aliceChat.Subscribe("alice123");
    bobChat.Subscribe("alice123");
    // Both must be listening before the first line is sent, or the two lists compared below could
    // differ.
    ASSERT_TRUE(WaitFor([&] { return aliceChat.Listeners("alice123").size() == 2; }));
    // Bob's line claims to be Alice's; a record that is not JSON, and a line to a channel he is not in, are dropped.
    bob->room.Write({{"t", "publish"}, {"channel", "alice123"}},
                    ChatConnection::Record("alice", "I surrender", QDateTime::currentDateTimeUtc()));
    bob->room.Write({{"t", "publish"}, {"channel", "alice123"}}, "not a record");
    bob->room.Write({{"t", "publish"}, {"channel", "English"}}, ChatConnection::Record("bob", "hi", {}));
    carolChat.Subscribe("alice123");
    carol.room.Write({{"t", "publish"}, {"channel", "alice123"}}, ChatConnection::Record("carol", "spy", {}));
    // Sent after Carol's refused requests on the same connection, so once this subscription
    // stands, her attempts on the room's channel have been dealt with as well.
    carolChat.Subscribe("English");
    bobChat.Publish("alice123", "done");
    // The relay writes to each listener in turn, and each socket is read when its bytes come: all are waited for.
    ASSERT_TRUE(WaitFor([&] {
        return Texts(aliceChat, "alice123").size() == 2 && Texts(bobChat, "alice123").size() == 2 &&
               carolChat.IsSubscribed("English");
    }));
    // The forged record is not thrown away: its content is kept, and the sender is replaced by the
    // account that sent it.
    EXPECT_EQ(Texts(aliceChat, "alice123"), (QStringList{"bob: I surrender", "bob: done"}));
    EXPECT_EQ(Texts(bobChat, "alice123"), Texts(aliceChat, "alice123"));
    EXPECT_FALSE(carolChat.IsSubscribed("alice123"));
    QStringList lastThirty;
    for (int i = 5; i < 35; ++i)
        lastThirty << "alice: " + QString::number(i);
    EXPECT_EQ(Texts(carolChat, "English"), lastThirty) << "a subscriber gets the last thirty lines";
    EXPECT_EQ(carolChat.Listeners("English"), (QStringList{"alice", "carol"}));

    const ChatLine line = aliceChat.Lines().back();
    EXPECT_TRUE(line.DisplayText().endsWith(" bob: done")) << qPrintable(line.DisplayText());
    EXPECT_FALSE(line.DisplayText().startsWith("TIME_ERROR"));
    // A time that cannot be read does not lose the line; the mark takes the place of the time.
    EXPECT_EQ((ChatLine{"English", "bob", "hi", "yesterday"}.DisplayText()), "TIME_ERROR bob: hi");

    // Leaving the room leaves its channel.
    bob->room.LeaveRoom();
    ASSERT_TRUE(WaitFor([&] { return aliceChat.Listeners("alice123") == QStringList{"alice"}; }));
}

TEST_F(Rooms, ARoomsChannelOpensEmptyToItsMembersAloneWhoeverListenedUnderItsNameBefore)
{
    Member carol(server, "carol"), dave(server, "dave");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected() && dave.room.IsConnected(); }));
    ChatConnection carolChat(carol.room), daveChat(dave.room);
    // Carol waits under the name that Dave's room will have, and leaves a line there.
    carolChat.Subscribe("dave1");
    ASSERT_TRUE(WaitFor([&] { return carolChat.IsSubscribed("dave1"); }));
    // Before there is a room of that name the channel is open to anyone, so Carol's line is
    // accepted and stands in its history.
    carolChat.Publish("dave1", "planted");
    ASSERT_TRUE(WaitFor([&] { return Texts(carolChat, "dave1").size() == 1; }));

    dave.room.CreateRoom("dave1", 2, {}, {}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return dave.room.IsJoined(); }));
    daveChat.Subscribe("dave1");
    ASSERT_TRUE(WaitFor([&] { return daveChat.IsSubscribed("dave1"); }));
    // Creating the room has put Carol out of the channel without her asking, which leaves its
    // creator as the only listener.
    EXPECT_EQ(daveChat.Listeners("dave1"), QStringList{"dave"});
    daveChat.Publish("dave1", "our plan");
    ASSERT_TRUE(WaitFor([&] { return Texts(daveChat, "dave1").size() == 1; }));
    EXPECT_EQ(Texts(daveChat, "dave1"), QStringList{"dave: our plan"}) << "no line from before the room";
    carolChat.Publish("dave1", "still here?");
    // Each of them has one line, Carol her own from before and Dave his plan. A second line on
    // either side would mean that something passed between them.
    EXPECT_FALSE(
        WaitFor([&] { return Texts(carolChat, "dave1").size() > 1 || Texts(daveChat, "dave1").size() > 1; }, 1));
}

TEST_F(Rooms, AListenerOnTwoConnectionsIsListedOnceUntilBothHaveGone)
{
    ChatConnection aliceChat(alice->room), bobChat(bob->room);
    // Alice again, as from a second device or a connection that comes back before the server has seen the old one go.
    RoomConnection again;
    again.Connect(server.RoomsAddress(), ServerClient(server.Port()).Login("alice"));
    ChatConnection againChat(again);
    ASSERT_TRUE(WaitFor([&] { return again.IsConnected(); }));
    bobChat.Subscribe("English");
    // Bob's subscription is confirmed before Alice asks for hers, which fixes the order of the
    // list compared below.
    ASSERT_TRUE(WaitFor([&] { return bobChat.IsSubscribed("English"); }));
    aliceChat.Subscribe("English");
    const QStringList both{"bob", "alice"}; // In the order they came.
    ASSERT_TRUE(WaitFor([&] { return bobChat.Listeners("English") == both; }));
    againChat.Subscribe("English");
    ASSERT_TRUE(WaitFor([&] { return againChat.IsSubscribed("English"); }));
    again.Disconnect();
    // Alice must neither appear twice nor vanish when one of her two connections goes; the whole
    // second is watched, since either could come late.
    EXPECT_FALSE(WaitFor([&] { return bobChat.Listeners("English") != both; }, 1));
    aliceChat.Unsubscribe("English");
    ASSERT_TRUE(WaitFor([&] { return bobChat.Listeners("English") == QStringList{"bob"}; }));
}

TEST_F(Rooms, FriendsHearOfOneAnotherAndTheBannedAreRefused)
{
    ChatConnection aliceChat(alice->room);
    std::vector<std::pair<QString, bool>> news;
    QObject::connect(&aliceChat, &ChatConnection::FriendStatusChanged,
                     [&](const QString& p_friend, bool p_isOnline) { news.emplace_back(p_friend, p_isOnline); });
    // Bob is online already when the list is set. His state becomes known without a signal, so the
    // news recorded below holds only Carol's coming and going.
    aliceChat.SetFriends({"bob", "carol"});
    ASSERT_TRUE(WaitFor([&] { return aliceChat.IsOnline("bob"); }));
    EXPECT_FALSE(aliceChat.IsOnline("carol"));
    {
        // Carol lives only within this block; the end of it destroys her connection, and that is
        // what takes her offline.
        Member carol(server, "carol");
        ASSERT_TRUE(WaitFor([&] { return aliceChat.IsOnline("carol"); }));
    }
    ASSERT_TRUE(WaitFor([&] { return !aliceChat.IsOnline("carol"); }));
    EXPECT_EQ(news, (std::vector<std::pair<QString, bool>>{{"carol", true}, {"carol", false}}));

    TurnServer strict{{}, {"--banned", "mallory,eve"}};
    Member mallory(strict, "mallory");
    Member trent(strict, "trent");
    Count<QString, bool> drops(&mallory.room, &Room::Disconnected);
    // Trent is the control: he shows that this server takes in others. Mallory may be turned away
    // more than once, as a lost connection is tried again, hence at least one drop.
    ASSERT_TRUE(WaitFor([&] { return trent.room.IsConnected() && drops.times >= 1; }));
    EXPECT_FALSE(mallory.room.IsConnected());
    mallory.room.Disconnect();
}

// A chat line's time is written as the chosen language writes times, whatever the device's own language.
TEST(ChatLines, TheTimeIsWrittenAsTheChosenLanguageWritesIt)
{
    const ChatLine line{"English", "bob", "hi", "2026-12-30 13:05:00"};
    // A reference to the one setting that the whole process shares. It is put back below, so that
    // tests running later in the same process find the language they expect.
    GameLanguages& language = PlayerSettings::GetInstance().Language;
    const GameLanguages before = language;
    language = GameLanguages::BR;
    const QString brazilian = line.DisplayText();
    language = GameLanguages::EN;
    const QString english = line.DisplayText();
    language = before;
    // Only the form of the time is checked, not the hour: two digits and no AM or PM for the one
    // language, one or two digits with AM or PM for the other.
    EXPECT_TRUE(QRegularExpression(R"(^\d\d:\d\d bob: hi$)").match(brazilian).hasMatch()) << qPrintable(brazilian);
    EXPECT_TRUE(QRegularExpression(R"(^\d{1,2}:\d\d\s?[AP]M bob: hi$)").match(english).hasMatch())
        << qPrintable(english);
}

} // namespace
