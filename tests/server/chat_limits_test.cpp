#include "online/chat_connection.h"
#include "online/room_connection.h"
#include "server/server_client.h"
#include "support/turn_server.h"

namespace {

// A guest of the chat, or an account when it has a name, as any program could talk.
struct Talker {
    explicit Talker(const TurnServer& p_server, const QString& p_name = {})
    {
        QObject::connect(&chat, &ChatConnection::LineRefused, [this] { ++refused; });
        room.Connect(p_server.RoomsAddress(),
                     p_name.isEmpty() ? QByteArray() : ServerClient(p_server.Port()).Register(p_name));
    }
    void Write(const QString& p_channel, const QByteArray& p_record)
    {
        room.Write({{"t", "publish"}, {"channel", p_channel}}, p_record);
    }
    int Lines(const QString& p_channel) const
    {
        return int(std::ranges::count(chat.Lines(), p_channel, &ChatLine::channel));
    }

    RoomConnection room{nullptr, false};
    ChatConnection chat{room};
    int refused = 0;
};

QString Channel(int p_number)
{
    return QString("c%1").arg(p_number);
}

TEST(ChatLimits, AConnectionListensToAFewChannelsAndWritesAFewLinesAMinute)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    Talker guest(server), alice(server, "alice");
    ASSERT_TRUE(WaitFor([&] { return guest.room.IsConnected() && alice.room.IsConnected(); }));
    alice.chat.Subscribe(Channel(0));
    ASSERT_TRUE(WaitFor([&] { return alice.chat.IsSubscribed(Channel(0)); }));
    const double before = server.ResidentMiB();

    // A guest asks for hundreds of channels and fills each with lines of the longest kind, as fast as it can.
    constexpr int kChannels = 500;
    const QByteArray record = ChatConnection::Record("guest", QString(3900, 'x'), QDateTime::currentDateTimeUtc());
    ASSERT_LE(record.size(), 4096);
    for (int channel = 0; channel < kChannels; ++channel) {
        guest.chat.Subscribe(Channel(channel));
        for (int line = 0; line < 30; ++line)
            guest.Write(Channel(channel), record);
        if (channel % 50 == 0)
            WaitFor([] { return false; }, 0.01);
    }
    guest.chat.Publish(Channel(0), "the last word");
    // Refused, or heard once the server has taken all that came before it.
    EXPECT_TRUE(WaitFor([&] {
        return guest.refused > 0 || std::ranges::any_of(guest.chat.Lines(), [](const ChatLine& p_line) {
                   return p_line.content == "the last word";
               });
    }));
    WaitFor([] { return false; }, 1);
    if (TurnServer::kResidentSizeTells) {
        EXPECT_LT(server.ResidentMiB() - before, 16) << "before " << before << " MiB";
    }
    int subscribed = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        subscribed += guest.chat.IsSubscribed(Channel(channel));
    EXPECT_EQ(subscribed, 8) << "the first eight, and no more";
    EXPECT_EQ(alice.Lines(Channel(0)), 30) << "the lines of one minute";
    EXPECT_EQ(guest.Lines(Channel(2)), 0);
    EXPECT_EQ(guest.Lines(Channel(1)), 10);
    EXPECT_EQ(alice.chat.Lines().back().content, QString(3900, 'x')) << "the last word came too late";

    // Leaving a channel makes room for another.
    guest.chat.Unsubscribe(Channel(1));
    guest.chat.Subscribe("another");
    EXPECT_TRUE(WaitFor([&] { return guest.chat.IsSubscribed("another"); }));

    // A line longer than the longest that the game writes is heard by nobody, and the next one is.
    alice.Write(Channel(0), ChatConnection::Record("alice", QString(5000, 'y'), QDateTime::currentDateTimeUtc()));
    alice.chat.Publish(Channel(0), "short");
    const auto heard = [&](const QString& p_content) {
        return std::ranges::any_of(guest.chat.Lines(),
                                   [&](const ChatLine& p_line) { return p_line.content == p_content; });
    };
    EXPECT_TRUE(WaitFor([&] { return heard("short"); }));
    EXPECT_FALSE(heard(QString(5000, 'y')));
}

TEST(ChatLimits, TheServerKeepsAFewHundredPublicChannelsAndLetsTheLongestEmptyGoFirst)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    // Twenty-five guests take eight channels each, two hundred in all, and write a line in each.
    std::vector<std::unique_ptr<Talker>> guests;
    for (int guest = 0; guest < 25; ++guest) {
        guests.push_back(std::make_unique<Talker>(server));
        Talker& talker = *guests.back();
        ASSERT_TRUE(WaitFor([&] { return talker.room.IsConnected(); }));
        for (int channel = guest * 8; channel < guest * 8 + 8; ++channel) {
            talker.chat.Subscribe(Channel(channel));
            talker.chat.Publish(Channel(channel), Channel(channel));
        }
        ASSERT_TRUE(WaitFor([&] { return talker.Lines(Channel(guest * 8 + 7)) == 1; }));
    }
    Talker late(server);
    ASSERT_TRUE(WaitFor([&] { return late.room.IsConnected(); }));
    late.chat.Subscribe("extra");
    EXPECT_FALSE(WaitFor([&] { return late.chat.IsSubscribed("extra"); }, 1))
        << "all of them are listened to: none makes room";

    // Once they have gone, the channel left first goes first, with its lines.
    for (auto& guest : guests) {
        guest->room.Disconnect();
        WaitFor([] { return false; }, 0.01);
    }
    guests.clear();
    late.chat.Subscribe("extra");
    ASSERT_TRUE(WaitFor([&] { return late.chat.IsSubscribed("extra"); }));
    late.chat.Subscribe(Channel(199));
    late.chat.Subscribe(Channel(0));
    ASSERT_TRUE(WaitFor([&] { return late.chat.IsSubscribed(Channel(0)) && late.chat.IsSubscribed(Channel(199)); }));
    EXPECT_EQ(late.Lines(Channel(199)), 1);
    EXPECT_EQ(late.Lines(Channel(0)), 0);
}

} // namespace

TEST(ChatLimits, AChannelThatNobodyListensToLosesItsLinesAfterTheSetTime)
{
    constexpr double kExpirySeconds = 2;
    TurnServer server({}, {"--empty-channel-seconds", QString::number(kExpirySeconds)});
    ASSERT_TRUE(server.IsListening());
    // Returns once the server has taken the newcomer in, with the lines that it was given.
    const auto newcomer = [&] {
        auto talker = std::make_unique<Talker>(server);
        EXPECT_TRUE(WaitFor([&] { return talker->room.IsConnected(); }));
        talker->chat.Subscribe("lounge");
        EXPECT_TRUE(WaitFor([&] { return talker->chat.IsSubscribed("lounge"); }));
        return talker;
    };
    {
        Talker alice(server, "alice");
        ASSERT_TRUE(WaitFor([&] { return alice.room.IsConnected(); }));
        alice.chat.Subscribe("lounge");
        alice.chat.Publish("lounge", "first");
        alice.chat.Publish("lounge", "second");
        ASSERT_TRUE(WaitFor([&] { return alice.Lines("lounge") == 2; }));
    }
    // She has gone: the channel is empty, and keeps its lines for a while.
    WaitFor([] { return false; }, 0.2);
    const auto early = newcomer();
    EXPECT_TRUE(WaitFor([&] { return early->Lines("lounge") == 2; }));
    early->room.Disconnect();
    WaitFor([] { return false; }, kExpirySeconds + 1);

    // Nobody opened another channel meanwhile: the lines are gone all the same.
    const auto late = newcomer();
    WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(late->Lines("lounge"), 0);
    // And what is said afresh is kept afresh.
    late->chat.Publish("lounge", "third");
    ASSERT_TRUE(WaitFor([&] { return late->Lines("lounge") == 1; }));
    late->room.Disconnect();
    WaitFor([] { return false; }, 0.2);
    const auto last = newcomer();
    EXPECT_TRUE(WaitFor([&] { return last->Lines("lounge") == 1; }));
}
