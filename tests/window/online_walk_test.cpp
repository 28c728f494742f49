#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/game_checks.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/reach_overlay.h"
#include "battlefield/tile_go.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "online/chat_box.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "online/turn_exchange.h"
#include "support/turn_server.h"
#include "support/window/online_window_test.h"
#include "ui/battle/ui_manager.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr char kServerVariable[] = "SALIENT_WALK_SERVER";
// Where Alice's machine writes the digest of the game that it handed on, for Bob's to compare with his board.
constexpr char kBoardVariable[] = "SALIENT_WALK_BOARD";
constexpr char kAuthoritiesVariable[] = "SSL_CERT_FILE";
constexpr char kPassword[] = "a long secret";
// A game by mail can be given up from its fifth turn on.
constexpr int kTurnsEach = 4;
// What a player is willing to wait for the other, in real seconds.
constexpr double kPatience = 240;

// A player at a device of its own: a window, a data folder and an account on one real server.
class OnlineWalk : public OnlineWindowTest {
protected:
    // Typing goes to the window that has the keyboard, and the other device's window may have taken it.
    void TakeKeyboard()
    {
        Window().requestActivate();
        EXPECT_TRUE(Until([&] { return Window().isActive(); }, 10));
    }

    static QString NewestToast()
    {
        return Toasts::instance && Toasts::instance->rows.Count() > 0 ? Toasts::instance->rows[0].text : QString();
    }

    // Waits for a toast other than those before, and closes it as a player would once read.
    QString AwaitToast(int p_before)
    {
        if (!Until([&] { return Toasts::instance->rows.Count() > p_before; }))
            return {};
        const QString text = NewestToast();
        EXPECT_TRUE(IsVisible("toast"));
        return text;
    }

    void Shoot(const QString& p_name)
    {
        InspectAtEverySize("walk-" + p_name);
        Resize(kTablet);
    }

    void SignUp(const QString& p_name, const QString& p_server = {})
    {
        TakeKeyboard();
        Click("openMultiplayer");
        ASSERT_TRUE(IsVisible("multiplayer"));
        if (!p_server.isEmpty())
            Type("signUp.server", p_server);
        Type("signUp.name", p_name);
        Type("signUp.password", kPassword);
        Type("signUp.email", p_name.toLower() + "@example.org");
        // Without the agreement there is no account.
        const int before = Toasts::instance->rows.Count();
        Click("signUp.go");
        EXPECT_NE(AwaitToast(before), "");
        EXPECT_FALSE(Menu().isLobbiesShown());
        ClearToasts();
        Click("signUp.agreement");
        Click("signUp.go");
        ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(NewestToast());
    }

    void SignIn(const QString& p_name, const QString& p_password)
    {
        Type("signIn.name", p_name);
        Type("signIn.password", p_password);
        Click("signIn.go");
    }

    // Refreshes the tab as a player would until the game is there to choose, and chooses it.
    bool AwaitGame(int p_tab, const std::function<bool()>& p_isReady)
    {
        return Until(
            [&] {
                if (!Menu().isLobbiesShown())
                    return false;
                // A player looks again now and then, not as fast as the screen is drawn.
                Wait(500);
                Click("multiplayer.tabs." + QString::number(p_tab));
                Until([] { return !Menu().isLoading(); }, 10);
                if (Menu().gameSlots.Count() == 0)
                    return false;
                Click("multiplayer.game.0");
                return p_isReady();
            },
            kPatience);
    }

    // In the battle: the turn is ended and uploaded, and the menu is back with the lists.
    void PlayTurn()
    {
        ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }))
            << qPrintable(NewestToast());
        StartTurn();
        Click("hud.endTurn");
        if (IsVisible("confirmation.yes"))
            Click("confirmation.yes");
        const bool isBack = Until([] {
            return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance &&
                   Menu().isLobbiesShown();
        });
        if (!isBack)
            Screenshot("walk-stuck");
        ASSERT_TRUE(isBack) << qPrintable(NewestToast() + ' ' + Scenes::ActiveName() + ' ' +
                                          VisibleTexts().join('|').left(1500));
    }

    // Each window takes the keyboard back before it writes: the other may have had it.
    void Say(const QString& p_text)
    {
        TakeKeyboard();
        Type("chatBox.input", p_text);
        Click("chatBox.send");
    }

    // The realtime battle opens from the room, in every member's window.
    void StartRoomBattle()
    {
        ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }, kPatience))
            << qPrintable(NewestToast());
        FastForward(2);
        ASSERT_TRUE(Until([&] { return IsVisible("start.button"); }, 60));
        Click("start.button");
        FastForward(1);
        if (IsVisible("summary.close"))
            Click("summary.close");
    }

    void Pick(const Tile& p_tile)
    {
        const Vec2 centre = MapGO::FindHex(p_tile.PosX, p_tile.PosY)->position;
        CameraGO::instance->SetPosition(centre);
        Settle();
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(centre);
        Click(QPoint(int(pixel.x), int(pixel.y)));
        FastForward(3);
    }

    // A unit of the side at play goes to a free hex within its reach, picked on the board as a player would.
    void MoveAUnit()
    {
        const Map& map = CurrentMap();
        for (int x = 0; x < map.SizeX; ++x)
            for (int y = 0; y < map.SizeY; ++y) {
                const Tile& from = map.TileAt(x, y);
                const std::shared_ptr<Unit> unit = from.GroundUnit;
                if (!unit || unit->OwnerName != TurnState::currPlayer->Name || unit->CurrMP == 0)
                    continue;
                Pick(from);
                for (const ReachMark& mark : ListReachMarks()) {
                    if (mark.kind == ReachMark::Kind::Deploy || !mark.hex || mark.hex->tile->GroundUnit)
                        continue;
                    const Tile& to = *mark.hex->tile;
                    Pick(to);
                    ASSERT_EQ(to.GroundUnit, unit) << "the unit went where it was sent";
                    return;
                }
            }
        FAIL() << "no unit of " << qPrintable(TurnState::currPlayer->Name) << " could move";
    }

    // Continues the game from the list of own games once it is this player's turn, and plays it.
    void PlayNextTurn()
    {
        ASSERT_TRUE(AwaitGame(1, [] { return Menu().canContinue(); })) << qPrintable(NewestToast());
        Click("multiplayer.continue");
        PlayTurn();
    }
};

// Alice's device: this window. Bob's is the same program in a second process, with its own window on the same display
// and its own data folder, and the two meet only on the server.
TEST_F(OnlineWalk, TwoPlayersSignUpHostJoinPlayAndSurrenderFromTheirOwnWindows)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    PlayerSettings::GetInstance().TurnServer = server.Address();
    ASSERT_NO_FATAL_FAILURE(SignUp("Alice"));
    Shoot("signed-up");
    // Signed out, a wrong password is refused with a toast, and a PIN from the mail sets a new one.
    Click("multiplayer.signOut");
    int before = Toasts::instance->rows.Count();
    SignIn("Alice", "not the password");
    EXPECT_NE(AwaitToast(before), "");
    EXPECT_FALSE(Menu().isLobbiesShown());
    Shoot("wrong-password");
    for (const QSize size : {kPhone, kTablet, kDesktop}) {
        Resize(size);
        FastForward(0.5);
        for (const char* control : {"signIn.name", "signIn.forgotten", "signIn.go"}) {
            const QQuickItem& item = Reach(control);
            EXPECT_TRUE(Reach("signIn")
                            .mapRectToScene(Reach("signIn").boundingRect())
                            .contains(item.mapRectToScene(item.boundingRect())))
                << control << " lies within its card at " << size.width() << " by " << size.height();
        }
    }
    Resize(kTablet);
    ClearToasts();
    Click("signIn.forgotten");
    Type("reset.name", "Alice");
    Type("reset.email", "alice@example.org");
    Click("reset.request");
    const bool isRequested = Until([] { return Menu().isPinRequested(); });
    if (!isRequested)
        Screenshot("walk-stuck");
    ASSERT_TRUE(isRequested) << qPrintable(NewestToast() + ' ' + VisibleTexts().join('|').left(1500));
    ASSERT_TRUE(Until([&] { return !server.LastPin().isEmpty(); }));
    Type("reset.password", "a newer secret");
    Type("reset.confirmation", "a newer secret");
    Type("reset.pin", server.LastPin());
    Shoot("pin");
    before = Toasts::instance->rows.Count();
    Click("reset.go");
    EXPECT_NE(AwaitToast(before), "");
    EXPECT_FALSE(Menu().isResetShown());
    ClearToasts();
    SignIn("Alice", "a newer secret");
    ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(NewestToast());
    FastForward(1);
    // The folder of the player's own maps opens beside the list.
    const bool isHosted = HostByMail([this] {
        Click("host.browse");
        ASSERT_FALSE(OpenedPaths().isEmpty());
        EXPECT_EQ(OpenedPaths().last(), Files::DataPath(kMapsFolder));
    });
    ASSERT_TRUE(isHosted) << qPrintable(NewestToast());
    Shoot("hosted");

    // Bob's device starts once Alice has typed all she types, since a new window takes the keyboard.
    QProcess bob;
    bob.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kServerVariable, server.Address());
    bob.setProcessEnvironment(environment);
    bob.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=OnlineWalk.DISABLED_BobsDevice"});
    ASSERT_TRUE(bob.waitForStarted());
    for (int turn = 0; turn < kTurnsEach; ++turn)
        ASSERT_NO_FATAL_FAILURE(PlayNextTurn()) << qPrintable(QString::fromUtf8(bob.readAll()).right(4000));

    // Bob gives up; the archive and the leaderboard say so.
    const bool isOver = AwaitGame(2, [] { return !Menu().gameSlots[0].winner.isEmpty(); });
    ASSERT_TRUE(isOver) << qPrintable(QString::fromUtf8(bob.readAll()).right(4000));
    EXPECT_EQ(Menu().gameSlots[0].winner, "Alice");
    Shoot("archived");
    Click("multiplayer.tabs.3");
    ASSERT_TRUE(Until([] { return Menu().leaderboard.Count() == 2; }));
    EXPECT_EQ(Menu().leaderboard[0].username, "Alice");
    Shoot("leaderboard");

    ASSERT_TRUE(bob.state() == QProcess::NotRunning || bob.waitForFinished(int(kPatience * 1000)));
    const QString bobsLog = QString::fromUtf8(bob.readAll());
    EXPECT_EQ(bob.exitCode(), 0) << qPrintable(bobsLog.right(4000));
    EXPECT_TRUE(bobsLog.contains("[  PASSED  ] 1 test")) << qPrintable(bobsLog.right(4000));

    // Deleting the account signs it out and forgets it on the device.
    TakeKeyboard();
    Click("multiplayer.deleteAccount");
    Type("delete.name", "Alice");
    Type("delete.password", "a newer secret");
    Click("delete.go");
    ASSERT_TRUE(Until([] { return !Menu().isLobbiesShown(); })) << qPrintable(NewestToast());
    EXPECT_EQ(PlayerSettings::GetInstance().Username, "");
    Shoot("deleted");

    // With the server gone, signing in again is a toast that says so.
    server.Kill();
    ClearToasts();
    Click("openMultiplayer");
    Shoot("after-deletion");
    before = Toasts::instance->rows.Count();
    SignIn("Alice", "a newer secret");
    EXPECT_NE(AwaitToast(before), "");
    Shoot("server-down");
}

// A server that takes the connection and never answers: the sign-up ends at the time limit, with a toast that says so.
TEST_F(OnlineWalk, ASilentServerIsATimedOutToast)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            held.push_back(socket);
    });
    PlayerSettings::GetInstance().TurnServer = QString("127.0.0.1:%1").arg(silent.serverPort());
    TurnExchange::SetTimeLimit(1500);
    const auto restore = qScopeGuard([] { TurnExchange::SetTimeLimit(TurnExchange::kTimeoutMilliseconds); });
    TakeKeyboard();
    Click("openMultiplayer");
    Type("signUp.name", "Alice");
    Type("signUp.password", kPassword);
    Type("signUp.email", "alice@example.org");
    Click("signUp.agreement");
    const int before = Toasts::instance->rows.Count();
    Click("signUp.go");
    EXPECT_EQ(AwaitToast(before), LocalizationManager::Translate("error-server timed out"));
    EXPECT_FALSE(held.empty()) << "the request reached the listener";
    EXPECT_FALSE(Menu().isLobbiesShown());
    Shoot("server-timed-out");
}

// The agreement opens within the sign-up card and closes again; signing out forgets the password; the host button
// that cannot be pressed says why.
TEST_F(OnlineWalk, TheCardsKeepTheirButtonsAndSayWhyAGameCannotBeHostedYet)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    PlayerSettings::GetInstance().TurnServer = server.Address();
    TakeKeyboard();
    Click("openMultiplayer");
    const auto sceneRect = [&](const char* p_name) {
        const QQuickItem& item = Reach(p_name);
        return item.mapRectToScene(item.boundingRect());
    };
    for (const QSize size : {kPhone, kDesktop}) {
        Resize(size);
        FastForward(0.5);
        const QRectF closed = sceneRect("signUp");
        Click("signUp.readAgreement");
        FastForward(0.5);
        ASSERT_TRUE(IsVisible("signUp.eula")) << size.width();
        Screenshot("walk-agreement");
        EXPECT_EQ(sceneRect("signUp").width(), closed.width()) << size.width();
        for (const char* control : {"signUp.eula", "signUp.readAgreement", "signUp.go"})
            EXPECT_TRUE(sceneRect("signUp").contains(sceneRect(control)))
                << control << " lies within its card at " << size.width() << " by " << size.height();
        Click("signUp.readAgreement");
        FastForward(0.5);
        EXPECT_FALSE(IsVisible("signUp.eula"));
        EXPECT_EQ(sceneRect("signUp").size(), closed.size()) << size.width();
    }
    Resize(kTablet);
    Click("multiplayer.close");
    ASSERT_NO_FATAL_FAILURE(SignUp("Alice"));

    Click("multiplayer.signOut");
    EXPECT_EQ(TextOf("signIn.password"), "");
    EXPECT_EQ(PlayerSettings::GetInstance().Password, "");
    EXPECT_EQ(TextOf("signIn.name"), "Alice");
    SignIn("Alice", kPassword);
    ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(NewestToast());

    ClearToasts();
    Click("multiplayer.tabs.4");
    FastForward(1);
    const auto reason = [&] {
        Hover(QPoint(0, 0));
        Wait(100);
        Hover("multiplayer.host");
        Wait(1500);
        FastForward(0.1);
        const QStringList texts = VisibleTexts();
        for (const char* key :
             {"txt-host choose map", "txt-host lessons of one side", "txt-host two humans", "txt-host plays first"})
            if (texts.contains(LocalizationManager::Translate(key)))
                return QString(key);
        return QString();
    };
    EXPECT_EQ(reason(), "txt-host choose map");
    Click("file.Tutorial");
    FastForward(1);
    Click("host.side.0.player");
    Click("host.side.1.player");
    Click("host.side.0.first");
    EXPECT_FALSE(Reach("multiplayer.host").isEnabled());
    for (const QSize size : {kPhone, kTablet}) {
        Resize(size);
        EXPECT_EQ(reason(), "txt-host lessons of one side") << size.width();
        Screenshot("walk-host-reason");
    }
    Click("file.Japan 1945");
    FastForward(1);
    EXPECT_EQ(reason(), "txt-host two humans");
    Click("host.side.0.player");
    Click("host.side.1.player");
    EXPECT_EQ(reason(), "txt-host plays first");
    Click("host.side.1.first");
    EXPECT_TRUE(Reach("multiplayer.host").isEnabled());
    EXPECT_EQ(reason(), "");
}

// An address of this machine that another machine would reach it by, not the loopback.
QString NetworkAddress()
{
    for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
        if (!card.flags().testFlag(QNetworkInterface::IsUp) || card.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : card.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry.ip().toString();
    }
    return {};
}

// Alice and Bob at two machines: each types the server's network address on the card, and every connection goes
// there over TLS, with a certificate of the server's own that only this test makes the two trust.
TEST_F(OnlineWalk, TwoMachinesPlayByMailAndMeetInTheRoomsOverTls)
{
    const QString address = NetworkAddress();
    if (address.isEmpty())
        GTEST_SKIP() << "this machine has no network address but the loopback";
    QTemporaryDir folder;
    const QString certificate = folder.filePath("certificate.pem");
    const QString key = folder.filePath("key.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                              "-days", "1", "-subj", "/CN=" + address, "-addext", "subjectAltName=IP:" + address});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0) << "openssl makes the certificate";
    TurnServer server({},
                      {"--address", "0.0.0.0", "--public-host", address, "--certificate", certificate, "--key", key});
    ASSERT_TRUE(server.IsListening());
    const QString typed = QString("%1:%2").arg(address).arg(server.Port());

    // Trusted by neither, the server is not reached at all: TLS is checked, never passed over.
    qunsetenv(kAuthoritiesVariable);
    int before = Toasts::instance->rows.Count();
    TakeKeyboard();
    Click("openMultiplayer");
    Type("signUp.server", "play example.org");
    Click("signUp.go");
    EXPECT_EQ(AwaitToast(before), LocalizationManager::Translate("error-invalid server"));
    EXPECT_EQ(PlayerSettings::GetInstance().TurnServer, "localhost");
    ClearToasts();
    Type("signUp.server", typed);
    Type("signUp.name", "Alice");
    Type("signUp.password", kPassword);
    Type("signUp.email", "alice@example.org");
    Click("signUp.agreement");
    before = Toasts::instance->rows.Count();
    Click("signUp.go");
    EXPECT_NE(AwaitToast(before), "");
    EXPECT_FALSE(Menu().isLobbiesShown());
    EXPECT_EQ(PlayerSettings::GetInstance().TurnServer, typed) << "kept, and shown on the card";
    Shoot("machines-untrusted");
    ClearToasts();

    // The test, as a player who installed the certificate, trusts it; the game itself is told nothing more.
    qputenv(kAuthoritiesVariable, certificate.toUtf8());
    Click("signUp.go");
    ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(NewestToast());
    EXPECT_EQ(TurnExchange::BaseAddress(PlayerSettings::GetInstance().TurnServer), QString("https://%1/").arg(typed));
    ASSERT_TRUE(Until([] { return Realtime::Connection().IsConnected(); }));
    EXPECT_EQ(Realtime::Connection().Address().toString(),
              QString("wss://%1:%2/rooms").arg(address).arg(server.Port() + 1));
    Click("multiplayer.signOut");
    EXPECT_EQ(TextOf("signIn.server"), typed);
    Shoot("machines-sign-in");
    SignIn("Alice", kPassword);
    ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(NewestToast());
    ASSERT_TRUE(HostByMail()) << qPrintable(NewestToast());

    QProcess bob;
    bob.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kServerVariable, typed);
    environment.insert(kBoardVariable, folder.filePath("board"));
    bob.setProcessEnvironment(environment);
    bob.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=OnlineWalk.DISABLED_BobsMachine"});
    ASSERT_TRUE(bob.waitForStarted());
    const auto bobsLast = [&] { return QString::fromUtf8(bob.readAll()).right(4000); };
    // The game that her machine hands on is the one that Bob's will show him.
    const QObject handedOn;
    QObject::connect(&BoardEvents::Get(), &BoardEvents::OnlineTurnEnded, &handedOn,
                     [&] { Files::Write(folder.filePath("board"), HashGameState()); });
    ASSERT_TRUE(AwaitGame(1, [] { return Menu().canContinue(); })) << qPrintable(bobsLast());
    Click("multiplayer.continue");
    ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    StartTurn();
    ASSERT_NO_FATAL_FAILURE(MoveAUnit());
    Shoot("machines-moved");
    ASSERT_NO_FATAL_FAILURE(PlayTurn()) << qPrintable(bobsLast());

    // They meet again in a realtime room: Alice hosts, Bob comes in through the lobby.
    Click("multiplayer.tabs.4");
    FastForward(1);
    Click("file.Japan 1945");
    FastForward(1);
    Click("multiplayer.hostRealtime");
    ASSERT_TRUE(Until([] { return RoomPanel::instance && RoomPanel::instance->isInRoom(); }))
        << qPrintable(NewestToast());
    ASSERT_TRUE(Until(
        [] {
            const RoomPanel& room = *RoomPanel::instance;
            return room.members.Count() == 2 && room.members[1].isReady && room.members[1].country == 2;
        },
        kPatience))
        << "Bob came in, chose his side and is ready. " << qPrintable(bobsLast());
    Click("room.member.0.country");
    Click("room.member.0.country.1");
    Click("room.member.0.ready");
    Click("room.member.0.first");
    ASSERT_TRUE(Until([&] { return IsVisible("room.start"); }));
    Shoot("machines-room");
    Click("room.start");
    ASSERT_NO_FATAL_FAILURE(StartRoomBattle()) << qPrintable(bobsLast());
    EXPECT_TRUE(Realtime::Connection().IsJoined());
    Click("hud.chat");
    Say("Good luck from Alice.");
    ASSERT_TRUE(Until([] { return HasChatLine("Bob: Good luck from Bob."); }, kPatience)) << qPrintable(bobsLast());
    EXPECT_TRUE(HasChatLine("Alice: Good luck from Alice."));
    Shoot("machines-room-chat");
    Click("chat.close");

    ASSERT_TRUE(bob.state() == QProcess::NotRunning || bob.waitForFinished(int(kPatience * 1000)));
    const QString bobsLog = QString::fromUtf8(bob.readAll());
    EXPECT_EQ(bob.exitCode(), 0) << qPrintable(bobsLog.right(4000));
    EXPECT_TRUE(bobsLog.contains("[  PASSED  ] 1 test")) << qPrintable(bobsLog.right(4000));
}

// Run by the test above, in a process of its own: Bob's machine, whose player types the server's address himself.
TEST_F(OnlineWalk, DISABLED_BobsMachine)
{
    const QString address = qEnvironmentVariable(kServerVariable);
    ASSERT_FALSE(address.isEmpty());
    ASSERT_NO_FATAL_FAILURE(SignUp("Bob", address));
    EXPECT_EQ(PlayerSettings::GetInstance().TurnServer, address);
    ASSERT_TRUE(Until([] { return Realtime::Connection().IsConnected(); }));
    EXPECT_EQ(Realtime::Connection().Address().host(), address.section(':', 0, 0));
    ASSERT_TRUE(AwaitGame(0, [] { return Menu().canJoin(); })) << qPrintable(NewestToast());
    Click("multiplayer.join");
    ASSERT_NO_FATAL_FAILURE(PlayTurn());
    // Alice's turn comes back to him from her machine, and his board is the game that hers handed on.
    ASSERT_TRUE(AwaitGame(1, [] { return Menu().canContinue(); })) << qPrintable(NewestToast());
    Click("multiplayer.continue");
    ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    FastForward(1);
    const QString board = qEnvironmentVariable(kBoardVariable);
    ASSERT_TRUE(QFile::exists(board));
    EXPECT_EQ(HashGameState(), Files::Read(board)) << "both machines see the same board";
    ASSERT_NO_FATAL_FAILURE(PlayTurn());

    // In the lobby he finds the room that Alice hosts, and joins it.
    Click("multiplayer.tabs.5");
    ASSERT_TRUE(Until([&] { return IsVisible("lobby.room.0"); }, kPatience)) << qPrintable(NewestToast());
    Click("lobby.room.0");
    ASSERT_TRUE(Until([] {
        const RoomPanel* room = RoomPanel::instance.Get();
        return room && room->isInRoom() && room->members.Count() == 2 && room->members[1].isLocal;
    })) << qPrintable(NewestToast());
    FastForward(0.5);
    Click("room.member.1.country");
    Click("room.member.1.country.2");
    Click("room.member.1.ready");
    ASSERT_TRUE(Until([] { return RoomPanel::instance->members[1].isReady; }));
    ASSERT_NO_FATAL_FAILURE(StartRoomBattle());
    ASSERT_TRUE(Until([] { return HasChatLine("Alice: Good luck from Alice."); }, kPatience));
    Click("hud.chat");
    Say("Good luck from Bob.");
    ASSERT_TRUE(Until([] { return HasChatLine("Bob: Good luck from Bob."); }));
    Screenshot("walk-machines-bob-room-chat");
    Click("chat.close");
}

// Run by the test above, in a process of its own.
TEST_F(OnlineWalk, DISABLED_BobsDevice)
{
    const QString address = qEnvironmentVariable(kServerVariable);
    ASSERT_FALSE(address.isEmpty());
    PlayerSettings::GetInstance().TurnServer = address;
    ASSERT_NO_FATAL_FAILURE(SignUp("Bob"));
    ASSERT_TRUE(AwaitGame(0, [] { return Menu().canJoin(); })) << qPrintable(NewestToast());
    Click("multiplayer.join");
    ASSERT_NO_FATAL_FAILURE(PlayTurn());
    for (int turn = 1; turn < kTurnsEach; ++turn)
        ASSERT_NO_FATAL_FAILURE(PlayNextTurn());

    ASSERT_TRUE(AwaitGame(1, [] { return Menu().canContinue(); })) << qPrintable(NewestToast());
    Click("multiplayer.continue");
    ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    StartTurn();
    Click("hud.menu");
    Click("menu.surrender");
    if (IsVisible("confirmation.yes"))
        Click("confirmation.yes");
    ASSERT_TRUE(Until([] { return MapGO::isOver; })) << qPrintable(NewestToast());
}

} // namespace
