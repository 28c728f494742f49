/*
 * Starts a server and lets a raw client take messages it never reads, then checks that the server
 * lets that client go, stays within a bound of memory and goes on serving the others. The first
 * test queues large room calls for it, the second has it return to a chat channel again and again
 * so that the channel's last lines pile up. Both take a baseline once everyone is in place, then
 * drive the load in steps through LargestResidentWhile, which samples the server between them.
 * Sizes are compared only where kResidentSizeTells holds; delivery and membership are checked
 * regardless.
 */
#include "model/room_frame.h"
#include "online/chat_connection.h"
#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/raw_room_client.h"
#include "support/turn_server.h"

#include <QJsonArray>

namespace {

const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};
// What the server may keep of an attack: the bytes waiting for the one who does not read, and the system's own.
constexpr double kLargestGrowthMiB = 40;

// A registered player with its room and chat connections. The order of the fields matters: chat is
// built on room, so room must come first and outlive it. The handler captures this, so a Player
// must stay where it was built, which is why the second test holds its players by pointer. The
// constructor only starts connecting; a test has to wait for IsConnected before it uses the room.
struct Player {
    Player(const TurnServer& p_server, const QString& p_name) : token(ServerClient(p_server.Port()).Register(p_name))
    {
        // Connected ahead of Connect, so that no message can come before the count is kept.
        QObject::connect(&room, &Room::MessageReceived,
                         [this](const QString&, const QByteArray&, const RoomMember&, const CallOrder&) { ++calls; });
        room.Connect(p_server.RoomsAddress(), token);
    }

    QByteArray token;
    RoomConnection room{nullptr, false};
    ChatConnection chat{room};
    int calls = 0;
};

// The server's resident size, the largest seen while the function ran until it said that it is done.
double LargestResidentWhile(const TurnServer& p_server, const std::function<bool()>& p_step)
{
    double largest = p_server.ResidentMiB();
    // A peak that rises and falls within one step goes unseen, so a step should put only a little
    // load on the server.
    while (!p_step())
        largest = std::max(largest, p_server.ResidentMiB());
    return std::max(largest, p_server.ResidentMiB());
}

TEST(RoomBacklog, AMemberWhoNeverReadsIsLetGoWithItsSeatKeptAndTheRoomPlaysOn)
{
    TurnServer server{{}, {"--seat-seconds", "60"}};
    ASSERT_TRUE(server.IsListening());
    Player alice(server, "alice"), carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return alice.room.IsConnected() && carol.room.IsConnected(); }));
    alice.room.CreateRoom("alice1", 3, {{"Hst", "alice"}}, {"Hst"}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return alice.room.IsJoined(); }));
    carol.room.JoinRoom("alice1", kJoining);
    RawRoomClient slow(server.RoomsAddress(), ServerClient(server.Port()).Register("slow"));
    ASSERT_TRUE(slow.IsUp());
    slow.Say({{"t", "join"}, {"room", "alice1"}, {"memberProps", kJoining}});
    ASSERT_TRUE(WaitFor([&] { return alice.room.Members().size() == 3; }));
    // Taken after all three have joined, so that their connections and the room don't count as
    // growth.
    const double before = server.ResidentMiB();

    // Alice sends calls of the largest size, Carol takes each as it comes, and the slow member none.
    const QByteArray call(RoomFrame::kLargestPayload - 1024, 'x');
    constexpr int kCalls = 200;
    int sent = 0;
    const double during = LargestResidentWhile(server, [&] {
        // Once all 200 are sent, only the calls still on their way to Carol are waited for.
        if (sent == kCalls)
            return WaitFor([&] { return carol.calls == kCalls; }, 30);
        alice.room.Send("RPC_Big", call, Room::Audience::Others);
        ++sent;
        // Holds Alice back until Carol is at most four calls behind: after the tenth call, Carol
        // must have six. Otherwise a backlog of Carol's own would swell the server and be taken
        // for the slow member's. If she stalls for 30 seconds the step says it is done, and the
        // count below fails.
        return !WaitFor([&] { return carol.calls + 4 >= sent; }, 30);
    });
    EXPECT_EQ(carol.calls, kCalls) << "the one who reads hears every call";
    EXPECT_TRUE(WaitFor([&] { return alice.room.KeepsSeatOf("slow"); })) << "the slow member keeps its seat";
    if (TurnServer::kResidentSizeTells) {
        EXPECT_LT(during - before, kLargestGrowthMiB) << "before " << before << " MiB";
        // Half the bound, 20 MiB, must be reached again within five seconds, which shows that the
        // backlog was freed and not merely capped.
        EXPECT_TRUE(WaitFor([&] { return server.ResidentMiB() - before < kLargestGrowthMiB / 2; }, 5))
            << "what waited for it is given back: " << server.ResidentMiB() << " MiB";
    }
    EXPECT_TRUE(alice.room.IsJoined() && carol.room.IsJoined());
}

TEST(RoomBacklog, AListenerWhoNeverReadsIsLetGoAndTheChannelGoesOn)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    std::vector<std::unique_ptr<Player>> talkers;
    for (const char* name : {"anna", "boris", "dora"})
        talkers.push_back(std::make_unique<Player>(server, name));
    for (const auto& talker : talkers) {
        ASSERT_TRUE(WaitFor([&] { return talker->room.IsConnected(); }));
        talker->chat.Subscribe("English");
    }
    ASSERT_TRUE(WaitFor([&] { return talkers[0]->chat.Listeners("English").size() == 3; }));
    // The channel keeps its last lines, each as long as a line may be.
    const QString longLine(3800, 'w');
    // Ten rounds of three talkers make 30 lines of 3,800 characters, 114,000 in all. Over 600
    // returns to the channel that is up to 68 million characters, well past the 40 MiB allowed.
    for (int line = 0; line < 10; ++line)
        for (const auto& talker : talkers)
            talker->chat.Publish("English", longLine);
    ASSERT_TRUE(WaitFor([&] { return talkers[0]->chat.Lines().size() == 30; }));

    RawRoomClient slow(server.RoomsAddress(), ServerClient(server.Port()).Register("slow"));
    ASSERT_TRUE(slow.IsUp());
    slow.Say({{"t", "subscribe"}, {"channel", "English"}});
    ASSERT_TRUE(WaitFor([&] { return talkers[0]->chat.Listeners("English").contains("slow"); }));
    const double before = server.ResidentMiB();
    // Each time it comes back to the channel it is sent the channel's last lines, which it never takes.
    int rounds = 0;
    const double during = LargestResidentWhile(server, [&] {
        slow.Say({{"t", "unsubscribe"}, {"channel", "English"}});
        slow.Say({{"t", "subscribe"}, {"channel", "English"}});
        WaitFor([] { return false; }, 0.005);
        // Ends early once the slow client finds itself cut off, as further requests would reach
        // nobody.
        return ++rounds == 600 || !slow.IsUp();
    });
    // Its last request was to subscribe, so its absence from the list comes from being let go and
    // not from an unsubscribe.
    EXPECT_TRUE(WaitFor([&] { return !talkers[0]->chat.Listeners("English").contains("slow"); })) << "it is let go";
    if (TurnServer::kResidentSizeTells) {
        EXPECT_LT(during - before, kLargestGrowthMiB) << "before " << before << " MiB";
        EXPECT_TRUE(WaitFor([&] { return server.ResidentMiB() - before < kLargestGrowthMiB / 2; }, 5))
            << "what waited for it is given back: " << server.ResidentMiB() << " MiB";
    }
    talkers[1]->chat.Publish("English", "still here");
    EXPECT_TRUE(WaitFor([&] {
        return std::ranges::any_of(talkers[2]->chat.Lines(),
                                   [](const ChatLine& p_line) { return p_line.content == "still here"; });
    }));
}

} // namespace
