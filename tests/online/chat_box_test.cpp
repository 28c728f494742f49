/*
 * Tests chat and lobby end to end against running turn servers: first a battle's chat box with one
 * server, then plain clients on several servers that share one PostgreSQL database. A Talker
 * registers a name, connects to its server's rooms and publishes lines or raw records, while the
 * battle fixtures start a scene whose box talks through MultiplayerChat::instance. Answers come
 * over the network, so a step that relies on an earlier one first waits for its effect with
 * WaitFor. Where something must not arrive, a later message that does arrive often serves as the
 * mark that it would have come by then.
 */
#include "battlefield/board_scene.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/model_events.h"
#include "online/chat_box.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"
#include "server/server_client.h"
#include "support/battle_test.h"
#include "support/turn_server.h"
#include "ui/battle/hud/battle_chat.h"
#include "ui/battle/hud/hud.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTime>

namespace {

// The same member properties go with every CreateRoom and JoinRoom call in these tests, so members
// do not differ by them.
const QJsonObject kJoining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};

// A player on the server who talks through the connection alone, as any program could.
struct Talker {
    Talker(const TurnServer& p_server, const QString& p_name) : room(nullptr, false), chat(room)
    {
        // An empty name sends an empty token and makes the talker a guest; another name is
        // registered first and its token is sent. The connection is not yet up when the
        // constructor returns, so callers wait for IsConnected.
        room.Connect(p_server.RoomsAddress(),
                     p_name.isEmpty() ? QByteArray() : ServerClient(p_server.Port()).Register(p_name));
    }
    // A record as it pleases the sender to write it.
    void Write(const QString& p_channel, const QByteArray& p_record)
    {
        // This goes past ChatConnection, which lets a test send a forged name, a wrong type or
        // text that is not JSON.
        room.Write({{"t", "publish"}, {"channel", p_channel}}, p_record);
    }

    // room must stand before chat, which is constructed from it: members are made in the order of
    // their declaration and destroyed in reverse.
    RoomConnection room;
    ChatConnection chat;
};

// Takes the desktop's place and notes the addresses, so that no browser opens and a test can see
// which links were let through.
struct OpenedLinks : Desktop {
    void OpenUrl(const QString& p_address) override { opened << p_address; }
    QStringList opened;
};

// Anna hosts a realtime battle of which Boris is a member, on a real server that names "admiral" an administrator.
// Anna's chat box is the battle's own; Boris and whoever else only use the connection.
class ChatInBattle : public BattleTest {
protected:
    ChatInBattle()
    {
        DrawMap({"C....", ".....", "....."});
        AddUnit(*poland, 4, 2);
        rules.Username = "anna";
        rules.Password = "secret";
        rules.Friends = std::vector<QString>{"carol"};
        // _listener is the context object, so Qt drops the connection when it is destroyed. It is
        // declared after toasts and therefore goes first, before the list that the lambda writes
        // to.
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &_listener,
                         [this](const QString& p_text) { toasts << p_text; });
        _previousDesktop = &Desktop::Current();
        Desktop::Install(&links);
    }
    // links is a member of this fixture, so the earlier desktop has to be back in place before the
    // members are destroyed.
    ~ChatInBattle() override { Desktop::Install(_previousDesktop); }

    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        boris = std::make_unique<Talker>(server, "boris");
        annaRoom.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("anna"));
        // Each wait guards the step after it: the room needs Anna's connection, joining needs the
        // room in Boris's lobby, and the battle starts once both are members.
        ASSERT_TRUE(WaitFor([&] { return annaRoom.IsConnected() && boris->room.IsConnected(); }));
        // The third argument holds the room's properties and the fourth names those that the lobby
        // shows.
        annaRoom.CreateRoom("anna1", 2, {{"Hst", "anna"}, {"MpNme", "Poland 1939"}}, {"Hst", "MpNme"}, kJoining);
        ASSERT_TRUE(WaitFor([&] { return boris->room.Lobby().contains("anna1"); }));
        boris->room.JoinRoom("anna1", kJoining);
        ASSERT_TRUE(WaitFor([&] { return boris->room.IsJoined() && annaRoom.Members().size() == 2; }));
        boris->chat.Subscribe("anna1");

        StartBattle();
        ASSERT_TRUE(MultiplayerChat::instance);
        // Chat() can still be null just after the start, so it is tested before the subscription
        // is asked for.
        ASSERT_TRUE(WaitFor([&] { return Chat().Chat() && Chat().Chat()->IsSubscribed("anna1"); }));
    }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateHud);
    }

    static MultiplayerChat& Chat() { return *MultiplayerChat::instance; }
    // The scene lists its objects by their base type, so the box is found by a cast. A scene
    // without a box throws, which fails the test at once and spares callers a null check.
    static BattleChat& Box()
    {
        for (SceneObject* object : Scenes::Objects())
            if (auto* box = dynamic_cast<BattleChat*>(object))
                return *box;
        throw std::logic_error("no chat box");
    }
    static QStringList Lines()
    {
        // Without the time, which is the clock's, in as many words as the language writes a time in.
        const int words =
            int(StaticClass::GetCultureInfo().toString(QTime(13, 0), QLocale::ShortFormat).count(' ')) + 1;
        // Where 13:00 is written without a space, words is 1 and one leading word is dropped;
        // where it is written as "1:00 PM", words is 2 and both go. The sender and the text
        // remain.
        QStringList lines;
        for (int i = 0; i < Chat().lines.Count(); ++i)
            lines << Chat().lines[i].text.section(' ', words);
        return lines;
    }
    static QStringList Kinds()
    {
        QStringList kinds;
        for (int i = 0; i < Chat().lines.Count(); ++i)
            kinds << Chat().lines[i].kind;
        return kinds;
    }
    // Gives each row as name and presence, in the order shown, so that one comparison checks the
    // sorting too.
    static QStringList Users()
    {
        QStringList users;
        for (int i = 0; i < Chat().users.Count(); ++i)
            users << Chat().users[i].name + ':' + Chat().users[i].presence;
        return users;
    }

    // Declared before the connections, so that it is destroyed after them.
    TurnServer server{{}, {"--administrators", "admiral"}};
    RoomConnection annaRoom; // The battle's room.
    std::unique_ptr<Talker> boris;
    OpenedLinks links;
    QStringList toasts;

private:
    QObject _listener;
    Desktop* _previousDesktop = nullptr;
};

// The room's channel is titled as the lobby lists the room, not by the server's name for it.
TEST_F(ChatInBattle, TheRoomsChannelIsTitledByItsMapAndHost)
{
    EXPECT_EQ(Chat().channelName(), QString("Poland 1939 · anna"));
}

// Lines that come late, as a channel's recent ones do when it is joined, stand where their time puts them.
TEST_F(ChatInBattle, LinesStandInTheOrderOfTheirTimes)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    boris->Write("anna1", ChatConnection::Record("boris", "second", now));
    // Waiting here makes sure that the second line is already shown when the older one comes, so
    // the older one has to be put in above it and cannot simply be appended.
    ASSERT_TRUE(WaitFor([&] { return Chat().lines.Count() == 1; }));
    boris->Write("anna1", ChatConnection::Record("boris", "first", now.addSecs(-60)));
    boris->Write("anna1", ChatConnection::Record("boris", "third", now.addSecs(60)));
    ASSERT_TRUE(WaitFor([&] { return Chat().lines.Count() == 3; }));
    EXPECT_EQ(Lines(), (QStringList{"boris: first", "boris: second", "boris: third"}));
}

TEST_F(ChatInBattle, LinesShowTheirTrueSenderAsPlainTextAndOpenOnlyWebLinks)
{
    EXPECT_TRUE(Box().isLive());
    EXPECT_FALSE(Chat().isChannelChoiceShown()) << "a realtime game talks in its room alone";
    ASSERT_TRUE(Box().SendMessage("ready?"));
    ASSERT_TRUE(WaitFor([&] { return Chat().lines.Count() == 1; }));

    // Boris signs his line as Anna, with markup, a script and a web link in it; then a line that is no record.
    boris->Write("anna1", ChatConnection::Record(
                              "anna", "<b>I surrender</b> javascript:alert(1) https://example.com/?a=1&b=\"2\"",
                              QDateTime::currentDateTimeUtc()));
    // The text is a number here, so this is valid JSON but not a valid record.
    boris->Write("anna1", R"({"senderNickname":"anna","content":7})");
    boris->Write("anna1", "{not json");
    boris->chat.Publish("anna1", "well?");
    // The two bad records went out on the same connection ahead of "well?", so they have been
    // dealt with by the time it arrives. With >= in place of ==, a bad record that did show would
    // be reported by the comparison of the lines and not as a wait that ran out.
    ASSERT_TRUE(WaitFor([&] { return Chat().lines.Count() >= 3; }));
    const QString link = "https://example.com/?a=1&amp;b=&quot;2&quot;";
    EXPECT_EQ(Lines(), (QStringList{"anna: ready?",
                                    "boris: &lt;b&gt;I surrender&lt;/b&gt; javascript:alert(1) <a href=\"" + link +
                                        "\"><font color=\"#0096FF\"><u><b>" + link + "</b></u></font></a>",
                                    "boris: well?"}))
        << "the forged name, the record without a text and the one that is not JSON are not shown";
    // The first line alone is Anna's own. Signing with her name does not make Boris's line hers,
    // so it gets no kind.
    EXPECT_EQ(Kinds(), (QStringList{"own", "", ""}));
    EXPECT_TRUE(Box().hasUnread()) << "the box is closed";

    // Neither of these two addresses may reach the desktop; the list checked below would hold them
    // otherwise.
    Chat().OpenLink("javascript:alert(1)");
    Chat().OpenLink("file:///etc/passwd");
    // The box hands a link back as its markup holds it, escaped; the address opened is the one written.
    Chat().OpenLink(link);
    Chat().OpenLink("https://example.com/?a=1&b=\"2\"");
    // Two equal entries: the escaped link and the plain one must open the same address.
    EXPECT_EQ(links.opened, QStringList(2, "https://example.com/?a=1&b=\"2\""));

    // Opening the box marks its lines as read.
    Box().ManageChatBox();
    EXPECT_FALSE(Box().hasUnread());
    // Anna is not in her own list. Carol, who listens to nothing, is there because she is a
    // friend.
    EXPECT_EQ(Users(), (QStringList{"boris:present", "carol:absent"})) << "a friend who is away comes last";
}

TEST_F(ChatInBattle, AMentionIsAnnouncedOnceAndFriendsAreToldOfOneAnother)
{
    boris->chat.Publish("anna1", "@anna your move");
    boris->chat.Publish("anna1", "@anna your move");
    ASSERT_TRUE(WaitFor([&] { return Chat().lines.Count() == 2; }));
    EXPECT_EQ(Kinds(), (QStringList{"mention", "mention"}));
    // Both lines count as mentions in the list, but the same announcement is not repeated as a
    // second toast.
    EXPECT_EQ(toasts.count("boris mentioned you in his message."), 1);
    EXPECT_EQ(Chat().badgeKind(), "mention");

    // Carol comes online: Anna hears of it, and she is listed as present once she listens to the room.
    Talker carol(server, "carol");
    ASSERT_TRUE(WaitFor([&] { return toasts.contains("carol is now online."); }));

    // The pop-up opens beside the pointer, and a pointer that strays more than 160 pixels from it puts it away.
    Chat().ClickUser("carol", 100, 50, 150);
    EXPECT_EQ(Chat().popupX(), 200);
    EXPECT_EQ(Chat().popupY(), 50);
    // Distances are taken from the pop-up at (200, 50). This point is 100 away and the next
    // exactly 160, which still keeps the pop-up open. The third is 100 across and 130 down, about
    // 164 in a straight line, and closes it, although neither part alone exceeds 160.
    Chat().MovePointer(300, 50);
    Chat().MovePointer(200, 210);
    EXPECT_EQ(Chat().popupUser(), "carol");
    Chat().MovePointer(200 + 100, 50 + 130);
    EXPECT_EQ(Chat().popupUser(), "");
    Chat().ClickUser("boris");
    EXPECT_EQ(Chat().popupAction(), "Add friend") << "the button acts on the row clicked last";
    Chat().PopupButton();
    EXPECT_EQ(Chat().popupUser(), "");
    EXPECT_EQ(std::vector<QString>(rules.Friends), (std::vector<QString>{"carol", "boris"}));
    // Boris now shows as a friend. Carol is online but has not subscribed to the room's channel,
    // so she still counts as absent.
    EXPECT_EQ(Users(), (QStringList{"boris:friend", "carol:absent"}));
    Chat().ClickUser("carol");
    EXPECT_EQ(Chat().popupAction(), "Remove friend");
    Chat().PopupButton();
    // Carol was listed only because she was a friend, so her row goes when the friendship does,
    // while Boris, who listens to the room, stays.
    EXPECT_EQ(Users(), QStringList{"boris:friend"});

    // Without an account nothing is written in the battle.
    rules.Password.clear();
    EXPECT_FALSE(Chat().Send("still there?"));
    EXPECT_EQ(Toasts::instance->rows[0].text, "You need to be signed in in order to do that.");
}

TEST_F(ChatInBattle, LinesThatComeTooFastAreRefusedWithTheAntiSpamNotice)
{
    for (int line = 0; line < 41; ++line)
        ASSERT_TRUE(Box().SendMessage(QString("line %1").arg(line)));
    const QString notice = LocalizationManager::Translate("info-chat anti spam");
    ASSERT_TRUE(WaitFor([&] { return toasts.contains(notice); }));
    EXPECT_EQ(toasts.count(notice), 1);
    ASSERT_TRUE(WaitFor([&] { return boris->chat.Lines().size() == 40; }));
    EXPECT_EQ(boris->chat.Lines().back().content, "line 39");
}

TEST(ChatGuests, AGuestChatsUnderANameOfItsOwnAndMayNotHostARoom)
{
    const QString bannedInstallation = "0123456789abcdef0123456789abcdef";
    TurnServer server({}, {"--banned", bannedInstallation});
    Talker guest(server, {});
    // This server is started without an administrators option, so "admiral" is an ordinary
    // registered name here.
    Talker admiral(server, "admiral");
    ASSERT_TRUE(WaitFor([&] { return guest.room.IsConnected() && admiral.room.IsConnected(); }));
    EXPECT_TRUE(QRegularExpression("^Guest\\d{1,4}$").match(guest.room.User()).hasMatch())
        << guest.room.User().toStdString();
    guest.chat.Subscribe("English");
    admiral.chat.Subscribe("English");
    // The record names the banned installation itself, which is why it is written raw and not
    // published through ChatConnection.
    guest.Write("English", QJsonDocument(QJsonObject{{"senderNickname", "x"},
                                                     {"content", "spam"},
                                                     {"timeSent", "2026-01-01 10:00:00"},
                                                     {"hardwareID", bannedInstallation}})
                               .toJson());
    guest.chat.Publish("English", "hello");
    // The spam was sent before the greeting on the same connection, so a first and single line of
    // "hello" means that the spam was held back.
    ASSERT_TRUE(WaitFor([&] { return admiral.chat.Lines().size() == 1; }));
    EXPECT_EQ(admiral.chat.Lines().back().content, "hello") << "the banned installation's line is hidden from all";
    EXPECT_EQ(admiral.chat.Lines().back().sender, guest.room.User());

    guest.room.CreateRoom("mine", 2, {}, {}, kJoining);
    // The guest's refused room gives the test nothing to wait for, so it waits for the room that
    // the admiral asks for next and then looks for the guest's.
    admiral.room.CreateRoom("theirs", 2, {}, {}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return admiral.room.IsJoined(); }));
    EXPECT_FALSE(guest.room.IsJoined());
    EXPECT_FALSE(admiral.room.Lobby().contains("mine"));
}

TEST(ChatLines, OnlyWebAddressesBecomeLinksAndEverythingElseStaysText)
{
    const QString link = R"(<a href="http://a.org/x"><font color="#0096FF"><u><b>http://a.org/x</b></u></font></a>)";
    const std::vector<std::pair<QString, QString>> cases{
        {"plain words", "plain words"},
        {"see http://a.org/x now", "see " + link + " now"},
        {"<i>http://a.org/x</i>", "&lt;i&gt;" + QString(link).replace("a.org/x", "a.org/x&lt;/i&gt;")},
        {"javascript:alert(1) ftp://a.org", "javascript:alert(1) ftp://a.org"},
        {"http://", "http://"},
    };
    for (const auto& [line, markup] : cases)
        EXPECT_EQ(MultiplayerChat::FormatLine(line), markup) << line.toStdString();
}

TEST(ChatLines, TheEnglishChannelAsksOtherScriptsToTheirOwn)
{
    PlayerSettings& settings = PlayerSettings::GetInstance();
    // The settings are one object for the whole process, so the language is kept here and put back
    // after the loop.
    const GameLanguages language = settings.Language;
    // An empty third value means that the line may be sent. Chinese characters alone do not tell
    // Chinese from Japanese, so the interface language decides: Japanese with JP, Chinese with EN
    // or CNS. Kana point to Japanese even with EN. The letter Ё lies outside the Unicode run from
    // А to я, and a line made of it alone is let through.
    const std::vector<std::tuple<QString, GameLanguages, QString>> cases{
        {"hello", GameLanguages::EN, ""},
        {"привет", GameLanguages::EN, "info-chat russian channel"},
        {"Ёё", GameLanguages::EN, ""},
        {"안녕", GameLanguages::EN, "info-chat korean channel"},
        {"漢字", GameLanguages::EN, "info-chat chinese channel"},
        {"漢字", GameLanguages::JP, "info-chat japanese channel"},
        {"漢字", GameLanguages::CNS, "info-chat chinese channel"},
        {"ひらがな", GameLanguages::EN, "info-chat japanese channel"},
    };
    for (const auto& [text, interface, refusal] : cases) {
        settings.Language = interface;
        EXPECT_EQ(MultiplayerChat::LanguageGuard(text), refusal) << text.toStdString();
    }
    settings.Language = language;
}

// A battle of one player at the screen: the chat box is there for a player signed in on the server, and talks in the
// public channel through the chat service.
class ChatInSoloBattle : public BattleTest {
protected:
    ChatInSoloBattle()
    {
        DrawMap({"C....", ".....", "....."});
        AddUnit(*poland, 4, 2);
        // The server is a member and so has been constructed before this body runs; its address is
        // known here.
        rules.TurnServer = server.Address();
    }
    // The token is held outside the fixture and would outlast the test; left in place, it would
    // leave the next test signed in.
    ~ChatInSoloBattle() override { TurnExchange::ForgetToken(); }

    void BuildScene() override
    {
        CreateSharedObjects();
        CreateBoardScene(CreateHud);
    }

    static BattleChat& Box()
    {
        for (SceneObject* object : Scenes::Objects())
            if (auto* box = dynamic_cast<BattleChat*>(object))
                return *box;
        throw std::logic_error("no chat box");
    }

    TurnServer server;
};

TEST_F(ChatInSoloBattle, IsNotOfferedToAPlayerWhoIsNotSignedIn)
{
    // Name and password are set but no token is, and the offer goes by the token: the next test
    // differs in that and gets its box.
    rules.Username = "anna";
    rules.Password = "secret";
    StartBattle();
    EXPECT_FALSE(Box().isOffered()) << "remembered, but not signed in on the server";
}

TEST_F(ChatInSoloBattle, TalksInThePublicChannelForASignedInPlayer)
{
    ASSERT_TRUE(server.IsListening());
    rules.Username = "anna";
    rules.Password = "secret";
    // The token has to be there before the battle starts, since the box is offered or not when it
    // is checked right after.
    TurnExchange::SetToken(ServerClient(server.Port()).Register("anna"));
    Talker boris(server, "boris");
    ASSERT_TRUE(WaitFor([&] { return boris.room.IsConnected(); }));
    boris.chat.Subscribe("English");
    // Collects what Boris hears from now on; he must be connected and subscribed for Anna's line
    // to reach him.
    QStringList heard;
    QObject::connect(&boris.chat, &ChatConnection::LineAdded, &boris.chat,
                     [&](const ChatLine& p_line) { heard << p_line.sender + ": " + p_line.content; });
    StartBattle();
    EXPECT_TRUE(Box().isOffered());
    EXPECT_TRUE(Box().isLive());
    ASSERT_TRUE(MultiplayerChat::instance);
    // The service connects after the battle has begun, so there may be no chat object at first. A
    // line is sent only once the channel is subscribed.
    ASSERT_TRUE(WaitFor([] {
        return MultiplayerChat::instance->Chat() && MultiplayerChat::instance->Chat()->IsSubscribed("English");
    }));
    ASSERT_TRUE(Box().SendMessage("Warsaw holds."));
    ASSERT_TRUE(WaitFor([&] { return heard.contains("anna: Warsaw holds."); })) << qPrintable(heard.join('|'));
}

// Two server processes on one throw-away PostgreSQL cluster; Anna is a client of the first, Boris of the second.
class TwoProcesses : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a cluster to run on, the tests are skipped with the reason and do not fail. The
        // skip also returns from SetUp, so no server is started with an empty address.
        if (cluster.Url().isEmpty())
            GTEST_SKIP() << qPrintable(cluster.Failure());
        first = std::make_unique<TurnServer>(cluster.Url());
        second = std::make_unique<TurnServer>(cluster.Url());
        ASSERT_TRUE(first->IsListening() && second->IsListening());
        annaTalks = std::make_unique<Talker>(*first, "anna");
        borisTalks = std::make_unique<Talker>(*second, "boris");
        ASSERT_TRUE(WaitFor([&] { return annaTalks->room.IsConnected() && borisTalks->room.IsConnected(); }));
    }

    // Declared first and so destroyed last: the talkers go before their servers, and the servers
    // before the database they use.
    const PostgresCluster cluster;
    std::unique_ptr<TurnServer> first, second;
    std::unique_ptr<Talker> annaTalks, borisTalks;
};

using ChatAcrossProcesses = TwoProcesses;
using LobbyAcrossProcesses = TwoProcesses;

TEST_F(ChatAcrossProcesses, APublicChannelSpansTheServersOfOneDatabase)
{
    Talker& anna = *annaTalks;
    Talker& boris = *borisTalks;
    anna.chat.Subscribe("English");
    boris.chat.Subscribe("English");
    // Both sides must know both listeners before anything is sent, or a line could be missed.
    ASSERT_TRUE(WaitFor([&] {
        return anna.chat.Listeners("English").size() == 2 && boris.chat.Listeners("English").size() == 2;
    })) << "each process knows who listens on the other";

    // Anna signs as Boris. Both processes must show "anna", so the true sender has to travel along
    // with the line from one to the other.
    anna.Write("English", ChatConnection::Record("boris", "from the first", QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(WaitFor([&] { return boris.chat.Lines().size() == 1; }));
    boris.chat.Publish("English", "from the second");
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Lines().size() == 2 && boris.chat.Lines().size() == 2; }));
    for (const Talker* talker : {&anna, &boris}) {
        EXPECT_EQ(talker->chat.Lines()[0].sender, "anna") << "the name in the record counts on no process";
        EXPECT_EQ(talker->chat.Lines()[1].sender, "boris");
    }
    // A line as long as a line may be, of the character that takes the most room when it is written out.
    const QString quotes(1980, '"');
    // JSON writes a quotation mark as two bytes, so 1980 of them take 3960 of the 4096 and leave
    // 136 for the rest of the record.
    ASSERT_LE(ChatConnection::Record("boris", quotes, QDateTime::currentDateTimeUtc()).size(), 4096);
    boris.chat.Publish("English", quotes);
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Lines().size() == 3 && boris.chat.Lines().size() == 3; }));
    EXPECT_EQ(anna.chat.Lines().back().content, quotes);

    // A room's channel stays on its process, and who listened under its name elsewhere before it was made is not in it.
    anna.chat.Subscribe("anna1");
    boris.chat.Subscribe("anna1");
    // As long as no room has this name it is an ordinary channel that spans both processes, hence
    // two listeners. Making the room must leave Boris out of it.
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Listeners("anna1").size() == 2; }));
    anna.room.CreateRoom("anna1", 2, {}, {}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return anna.room.IsJoined(); }));
    anna.chat.Subscribe("anna1");
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Listeners("anna1") == QStringList{"anna"}; }));
    anna.chat.Publish("anna1", "ours");
    // Boris is not a member of the room, so subscribing again must not bring him "ours". His later
    // line on the public channel marks the point by which it would have come.
    boris.chat.Subscribe("anna1");
    boris.chat.Publish("English", "done");
    // Boris's own line comes back to him through his process as it reaches Anna through hers.
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Lines().size() == 5 && boris.chat.Lines().size() >= 4; }));
    // Anna has the three earlier lines, "ours" and "done"; Boris has the same without "ours". The
    // wait accepts more than four so that a line he should not have is caught here.
    EXPECT_EQ(boris.chat.Lines().size(), 4u);
    EXPECT_EQ(boris.chat.Lines().back().content, "done");

    // Friends hear of one another across the processes.
    anna.chat.SetFriends({"carol"});
    std::vector<std::pair<QString, bool>> told;
    QObject::connect(&anna.chat, &ChatConnection::FriendStatusChanged,
                     [&](const QString& p_friend, bool p_isOnline) { told.emplace_back(p_friend, p_isOnline); });
    {
        // Carol lives in this block alone; leaving it ends her connection, which Anna must hear of
        // from the other process.
        Talker carol(*second, "carol");
        ASSERT_TRUE(WaitFor([&] { return anna.chat.IsOnline("carol"); }));
    }
    ASSERT_TRUE(WaitFor([&] { return !anna.chat.IsOnline("carol"); }));
    // Exactly one report for coming and one for going, with no repeats.
    EXPECT_EQ(told, (std::vector<std::pair<QString, bool>>{{"carol", true}, {"carol", false}}));
    boris.chat.Unsubscribe("English");
    ASSERT_TRUE(WaitFor([&] { return anna.chat.Listeners("English") == QStringList{"anna"}; }));
}

TEST_F(ChatAcrossProcesses, WhoListensAndWhoIsOnlineReachTheOthersHoweverManyTheyAre)
{
    // More of them, under long names, than one notification between the processes carries.
    std::vector<std::unique_ptr<Talker>> crowd;
    // 240 names of 32 characters are 7680 bytes; with even two bytes apiece to set them apart they
    // make 8160, more than the 8000 that PostgreSQL allows a notification by default.
    for (int i = 0; i < 240; ++i)
        crowd.push_back(std::make_unique<Talker>(*first, QString("listener%1").arg(i).leftJustified(32, 'x')));
    for (const auto& talker : crowd) {
        ASSERT_TRUE(WaitFor([&] { return talker->room.IsConnected(); }));
        talker->chat.Subscribe("English");
    }
    // The last to join is the one that a list cut short would lose, so it is the name looked for
    // on the other process.
    const QString last = QString("listener239").leftJustified(32, 'x');
    const auto everyone = qsizetype(crowd.size());
    // The crowd must be complete on its own process before Boris subscribes on the other, so that
    // he has to be given the whole list.
    ASSERT_TRUE(WaitFor([&] { return crowd.back()->chat.Listeners("English").size() == everyone; }));
    Talker& boris = *borisTalks;
    boris.chat.SetFriends({last});
    boris.chat.Subscribe("English");
    ASSERT_TRUE(WaitFor([&] { return boris.chat.IsOnline(last); }));
    // The crowd and Boris himself. Anna is connected too but has not subscribed.
    ASSERT_TRUE(WaitFor([&] { return boris.chat.Listeners("English").size() == everyone + 1; }));
    EXPECT_TRUE(boris.chat.Listeners("English").contains(last));
}

TEST_F(LobbyAcrossProcesses, ARoomIsSeenFromEveryProcessAndJoinedWhereItLives)
{
    Talker& anna = *annaTalks;
    Talker& boris = *borisTalks;

    anna.room.CreateRoom("anna1", 3, {{"Hst", "anna"}, {"Ctrys", QJsonArray{"Poland"}}}, {"Hst"}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return boris.room.Lobby().contains("anna1"); })) << "told by the other process";
    // Only Hst was named for the lobby, so Ctrys must be missing here. Boris sees it further down,
    // as a member of the room.
    EXPECT_EQ(boris.room.Lobby().at("anna1").properties, (QJsonObject{{"Hst", "anna"}}));
    Talker carol(*second, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.Lobby().contains("anna1"); })) << "read from the database";
    Talker dora(*first, "dora");
    // The three are Boris, Carol and Dora; Anna is in her room and does not count.
    ASSERT_TRUE(WaitFor([&] { return dora.room.UsersOutsideRooms() == 3 && carol.room.UsersOutsideRooms() == 3; }))
        << "the lobbies of both processes count";
    // The name is already taken on the other process, so this must neither make a second room nor
    // stand in the way of the join that follows. Finding "Ctrys" afterwards shows that Boris is in
    // Anna's room, since his own would have no properties.
    boris.room.CreateRoom("anna1", 2, {}, {}, kJoining);

    boris.room.JoinRoom("anna1", kJoining);
    ASSERT_TRUE(WaitFor([&] { return boris.room.IsJoined() && anna.room.Members().size() == 2; }));
    EXPECT_EQ(boris.room.RoomName(), "anna1");
    EXPECT_EQ(boris.room.RoomProperties().value("Ctrys").toArray(), QJsonArray{"Poland"});
    ASSERT_TRUE(
        WaitFor([&] { return carol.room.Lobby().contains("anna1") && carol.room.Lobby().at("anna1").count == 2; }));

    std::vector<QString> heard;
    // A message sent inside the room must reach Anna once, under the name of the member who sent
    // it.
    QObject::connect(&anna.room, &Room::MessageReceived,
                     [&](const QString& p_name, const QByteArray&, const RoomMember& p_sender) {
                         heard.push_back(p_name + " from " + p_sender.nickname);
                     });
    boris.room.Send("RPC_Hello", "1", Room::Audience::Others);
    anna.chat.Subscribe("anna1");
    boris.chat.Subscribe("anna1");
    // Here Boris is a member of the room, so unlike a listener who stayed outside he is counted in
    // its channel.
    ASSERT_TRUE(WaitFor([&] { return boris.chat.IsSubscribed("anna1") && anna.chat.Listeners("anna1").size() == 2; }));
    boris.chat.Publish("anna1", "here");
    ASSERT_TRUE(WaitFor([&] { return !heard.empty() && anna.chat.Lines().size() == 1; }));
    EXPECT_EQ(heard, std::vector<QString>{"RPC_Hello from boris"});
    EXPECT_EQ(anna.chat.Lines().back().sender, "boris");

    anna.room.LeaveRoom();
    boris.room.LeaveRoom();
    ASSERT_TRUE(WaitFor([&] { return !carol.room.Lobby().contains("anna1"); })) << "a closed room leaves every lobby";

    // A process that dies leaves its entries behind; who follows one comes back.
    anna.room.CreateRoom("anna2", 2, {}, {}, kJoining);
    ASSERT_TRUE(WaitFor([&] { return carol.room.Lobby().contains("anna2"); }));
    first->Kill();
    QString failure;
    QObject::connect(&carol.room, &RoomConnection::JoinFailed, [&](const QString& p_reason) { failure = p_reason; });
    carol.room.JoinRoom("anna2", kJoining);
    // The join has to end in a stated failure, and Carol must be connected again afterwards, not
    // left hanging on the process that is gone.
    ASSERT_TRUE(WaitFor([&] { return failure == "no room" && carol.room.IsConnected(); }));
    EXPECT_FALSE(carol.room.IsJoined());
}

TEST(LobbyOfADeadProcess, ItsRoomsPlayersAndListenersLeaveTheLobbyAndTheChatOfTheOthers)
{
    const PostgresCluster cluster;
    if (cluster.Url().isEmpty())
        GTEST_SKIP() << qPrintable(cluster.Failure());
    // Each process says that it lives three times a second, and one silent for two seconds is dead.
    const QStringList quick{"--idle-seconds", "1"};
    auto first = std::make_unique<TurnServer>(cluster.Url(), quick);
    TurnServer second(cluster.Url(), quick), third(cluster.Url(), quick);
    ASSERT_TRUE(first->IsListening() && second.IsListening() && third.IsListening());
    Talker anna(*first, "anna"), dora(*first, "dora"), boris(second, "boris");
    ASSERT_TRUE(WaitFor([&] { return anna.room.IsConnected() && boris.room.IsConnected(); }));
    // Dora talks on the first process; Boris, on the second, and Fay, on the third, listen and call her a friend.
    Talker fay(third, "fay");
    for (Talker* talker : {&dora, &boris, &fay}) {
        ASSERT_TRUE(WaitFor([&] { return talker->room.IsConnected(); }));
        talker->chat.Subscribe("English");
    }
    for (Talker* listener : {&boris, &fay})
        listener->chat.SetFriends({"dora"});
    // The three listeners are Dora, Boris and Fay, one on each process. All of this has to be
    // known before the kill, or her absence afterwards would prove nothing.
    ASSERT_TRUE(WaitFor([&] {
        return boris.chat.Listeners("English").size() == 3 && fay.chat.Listeners("English").size() == 3 &&
               boris.chat.IsOnline("dora") && fay.chat.IsOnline("dora");
    }));
    anna.room.CreateRoom("anna1", 2, {{"Hst", "anna"}}, {"Hst"}, kJoining);
    boris.room.CreateRoom("boris1", 2, {{"Hst", "boris"}}, {"Hst"}, kJoining);
    ASSERT_TRUE(WaitFor([&] {
        // Dora and Fay are outside the rooms, as Anna and Boris each sit in one. Carol makes three
        // when she comes.
        return dora.room.Lobby().contains("boris1") && dora.room.UsersOutsideRooms() == 2 && anna.room.IsJoined() &&
               boris.room.IsJoined();
    }));
    Talker carol(second, "carol");
    ASSERT_TRUE(WaitFor([&] { return carol.room.Lobby().contains("anna1") && carol.room.UsersOutsideRooms() == 3; }));

    // Live, a room stays in the lobby however long its process says nothing of it.
    EXPECT_FALSE(WaitFor([&] { return !carol.room.Lobby().contains("anna1"); }, 3));
    first->Kill();
    ASSERT_TRUE(WaitFor([&] { return !carol.room.Lobby().contains("anna1"); }, 10));
    // Carol and Fay remain outside the rooms.
    ASSERT_TRUE(WaitFor([&] { return carol.room.UsersOutsideRooms() == 2 && fay.room.UsersOutsideRooms() == 2; }))
        << "Dora went with her process";
    EXPECT_TRUE(carol.room.Lobby().contains("boris1"));
    // Whichever of the others found it dead first, both hear that she is gone from the channel and offline.
    for (Talker* listener : {&boris, &fay}) {
        ASSERT_TRUE(WaitFor([&] { return !listener->chat.IsOnline("dora"); }));
        QStringList listeners = listener->chat.Listeners("English");
        // The order of listeners may differ between the processes, so it is levelled before the
        // comparison.
        listeners.sort();
        EXPECT_EQ(listeners, (QStringList{"boris", "fay"}));
    }
    // One who comes later reads no entry of it either.
    Talker eve(second, "eve");
    // Seeing the living process's room shows that the lobby has reached Eve, and only then does
    // the absence of "anna1" mean anything.
    ASSERT_TRUE(WaitFor([&] { return eve.room.Lobby().contains("boris1"); }));
    EXPECT_FALSE(eve.room.Lobby().contains("anna1"));
}

} // namespace
