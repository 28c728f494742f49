#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/turn_server.h"

namespace {

const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

// A player's connection to the rooms, and how often it went down.
struct Seat {
    Seat(const TurnServer& p_server, const QByteArray& p_token)
    {
        QObject::connect(&room, &Room::Disconnected, [this] { ++drops; });
        room.Connect(p_server.RoomsAddress(), p_token);
    }
    RoomConnection room{nullptr, false};
    int drops = 0;
};

// Alice hosts a room on the first of two processes; Bob and Carol are its members.
TEST(RevokedSignIn, ANewPasswordOrADeletedAccountClosesItsConnectionsOnEveryProcess)
{
    const PostgresCluster cluster;
    if (cluster.Url().isEmpty())
        GTEST_SKIP() << qPrintable(cluster.Failure());
    TurnServer first(cluster.Url(), {"--seat-seconds", "60"}), second(cluster.Url());
    ASSERT_TRUE(first.IsListening() && second.IsListening());
    const ServerClient one(first.Port()), two(second.Port());
    Seat alice(first, one.Register("alice")), bob(first, one.Register("bob")), carol(first, one.Register("carol"));
    ASSERT_TRUE(
        WaitFor([&] { return alice.room.IsConnected() && bob.room.IsConnected() && carol.room.IsConnected(); }));
    alice.room.CreateRoom("alice1", 4, {{"Hst", "alice"}}, {"Hst"}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice.room.IsJoined(); }));
    bob.room.JoinRoom("alice1", kJoining);
    carol.room.JoinRoom("alice1", kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice.room.Members().size() == 3 && carol.room.Members().size() == 3; }));

    // Bob's password is reset on the same process: his connection goes, and his seat waits for him.
    ASSERT_TRUE(one.Form("/password_request", {{"username", "bob"}, {"email", "bob@example.org"}}).IsSuccess());
    ASSERT_TRUE(WaitFor([&] { return !first.LastPin().isEmpty(); }));
    ASSERT_TRUE(
        one.Form("/password_reset",
                 {{"username", "bob"}, {"password", ServerClient::Digest("bob's new one")}, {"pin", first.LastPin()}})
            .IsSuccess());
    ASSERT_TRUE(WaitFor([&] { return bob.drops > 0; })) << "the old token holds no more";
    EXPECT_TRUE(WaitFor([&] { return alice.room.KeepsSeatOf("bob"); }));
    EXPECT_FALSE(WaitFor([&] { return bob.room.IsConnected(); }, 2)) << "nor does it sign in again";

    // Alice deletes her account on the other process: her connection goes, and with it her seat and the host role.
    const QByteArray token = two.Login("alice");
    ASSERT_TRUE(two.Form("/delete",
                         {{"username", "alice"}, {"password", ServerClient::Digest("alice")}, {"platform", "PC"}},
                         token)
                    .IsSuccess());
    ASSERT_TRUE(WaitFor([&] { return alice.drops > 0; }));
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsHost() && carol.room.MemberStates().size() == 2; }))
        << "carol hosts, beside bob's kept seat";

    // Whoever takes her name afterwards is a newcomer, who neither takes her seat nor hosts.
    Seat impostor(second, two.Register("alice"));
    ASSERT_TRUE(WaitFor([&] { return impostor.room.IsConnected(); }));
    impostor.room.JoinRoom("alice1", kJoining);
    ASSERT_TRUE(WaitFor([&] { return impostor.room.IsJoined() && carol.room.MemberStates().size() == 3; }));
    EXPECT_TRUE(carol.room.IsHost());
    EXPECT_FALSE(impostor.room.IsHost());

    // Bob signs in with his new password and takes his seat back.
    Seat back(first,
              one.Form("/login",
                       {{"username", "bob"}, {"password", ServerClient::Digest("bob's new one")}, {"platform", "PC"}})
                  .body);
    ASSERT_TRUE(WaitFor([&] { return back.room.IsConnected(); }));
    back.room.JoinRoom("alice1", kJoining);
    ASSERT_TRUE(WaitFor([&] { return back.room.IsJoined() && carol.room.Members().size() == 3; }));
    EXPECT_EQ(carol.room.MemberStates().size(), 3u);
    EXPECT_FALSE(carol.room.KeepsSeatOf("bob"));
}

} // namespace
