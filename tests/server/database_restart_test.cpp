#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/stream/object_stream.h"
#include "online/chat_connection.h"
#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/model_test.h"
#include "support/turn_server.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

// A player in the realtime lobby and the chat of one process.
struct Visitor {
    Visitor(const TurnServer& p_server, const QString& p_name) : room(nullptr, false), chat(room)
    {
        room.Connect(p_server.RoomsAddress(), ServerClient(p_server.Port()).Register(p_name));
    }
    bool Heard(const QString& p_content) const
    {
        return std::ranges::any_of(chat.Lines(), [&](const ChatLine& p_line) { return p_line.content == p_content; });
    }

    RoomConnection room;
    ChatConnection chat;
};

// Two processes on one PostgreSQL database, which stops under them, as in a crash, and comes back.
class DatabaseRestart : public ModelTest {
protected:
    static bool ComesBack(const ServerClient& p_client, const QByteArray& p_token, const QString& p_name)
    {
        return WaitFor([&] { return p_client.Form("/search", {{"username", p_name}}, p_token).IsSuccess(); }, 30);
    }

    PostgresCluster cluster;
};

TEST_F(DatabaseRestart, BothProcessesAnswerThatTheyAreBusyMeanwhileAndThenPlayOnByThemselves)
{
    if (cluster.Url().isEmpty())
        GTEST_SKIP() << qPrintable(cluster.Failure());
    // Each process says that it lives three times a second, and one silent for two seconds is dead.
    const QStringList quick{"--idle-seconds", "1"};
    TurnServer first(cluster.Url(), quick), second(cluster.Url(), quick);
    ASSERT_TRUE(first.IsListening() && second.IsListening());
    const ServerClient one(first.Port()), two(second.Port());
    const QByteArray alice = one.Register("alice");
    const QByteArray bob = two.Register("bob");
    const QString game = one.HostDuel("alice", alice).Text();
    ASSERT_TRUE(one.Upload(game + ".sav", OnlineDuel(game, 6), alice).IsSuccess());
    ASSERT_TRUE(two.Form("/join", {{"mapID", game}, {"username", "bob"}, {"nation", "Germany"}}, bob).IsSuccess());
    Visitor carol(first, "carol"), dan(second, "dan");
    ASSERT_TRUE(WaitFor([&] { return carol.room.IsConnected() && dan.room.IsConnected(); }));
    carol.chat.Subscribe("English");
    dan.chat.Subscribe("English");
    ASSERT_TRUE(WaitFor([&] { return dan.chat.Listeners("English").size() == 2; }));
    const QByteArray erin = one.Register("erin");

    ASSERT_TRUE(cluster.Stop());
    // Each request is told to come back later, and a sign-in to the rooms is let go, until the database is back.
    for (const ServerClient* client : {&one, &two})
        EXPECT_TRUE(WaitFor([&] { return client->Form("/search", {{"username", "bob"}}, bob).status == 503; }, 10));
    RoomConnection late(nullptr, false);
    late.Connect(first.RoomsAddress(), erin);
    RoomConnection later(nullptr, false);
    later.Connect(second.RoomsAddress(), erin);
    EXPECT_FALSE(WaitFor([&] { return late.IsConnected() || later.IsConnected(); }, 2));
    EXPECT_TRUE(first.IsRunning() && second.IsRunning()) << "a database that has gone ends no process";
    EXPECT_EQ(one.Form("/search", {{"username", "alice"}}, alice).status, 503);
    // A turn longer than a stranger may send is told the same, and not to sign in again, which would lose the sign-in.
    EXPECT_EQ(two.Upload(game + ".sav", QByteArray(64 << 10, 'x'), bob).status, 503);

    ASSERT_TRUE(cluster.Start());
    ASSERT_TRUE(ComesBack(one, alice, "alice"));
    ASSERT_TRUE(ComesBack(two, bob, "bob"));
    EXPECT_TRUE(WaitFor([&] { return late.IsConnected() && later.IsConnected(); }, 30))
        << "the rooms' connections come again by themselves";

    // The turn by mail goes on across the processes.
    const QByteArray turn = OnlineDuel(game, 7);
    ASSERT_TRUE(two.Upload(game + ".sav", turn, bob).IsSuccess());
    ASSERT_TRUE(two.Form("/endturn", {{"username", "bob"}, {"mapID", game}, {"totalTurns", "2"}}, bob).IsSuccess());
    EXPECT_EQ(one.Form("/startturn", {{"mapID", game}, {"username", "alice"}}, alice).body, turn);
    // Each process hears the other again: a room made on one shows in the lobby of the other, and a line goes over.
    carol.room.CreateRoom("carol1", 2, {{"Hst", "carol"}}, {"Hst"}, kJoining);
    EXPECT_TRUE(WaitFor([&] { return dan.room.Lobby().contains("carol1"); }));
    dan.chat.Publish("English", "still here");
    EXPECT_TRUE(WaitFor([&] { return carol.Heard("still here"); }));
    EXPECT_TRUE(first.IsRunning() && second.IsRunning());
}

} // namespace
