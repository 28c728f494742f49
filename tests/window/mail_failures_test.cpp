#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/turn_exchange.h"
#include "server/server_client.h"
#include "support/turn_server.h"
#include "support/window/online_window_test.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/toasts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTcpServer>

#include <map>

namespace {

constexpr char kPassword[] = "a long secret";

// Two accounts that take turns at one device, as they would at two, with the server going away at the worst moment.
class MailFailures : public OnlineWindowTest {
protected:
    // The turn is ended: the questions of its end, if any, are answered, and then the upload asks whether to try again.
    bool EndTurnUntilTheRetryQuestion()
    {
        Click("hud.endTurn");
        return Until([&] {
            if (IsVisible("confirmation.yes") && !IsAsking("info-try send file again"))
                Click("confirmation.yes");
            return IsAsking("info-try send file again");
        });
    }

    static bool HasToast(const char* p_key)
    {
        const QString text = LocalizationManager::Translate(p_key);
        return Toasts::instance && std::ranges::any_of(Toasts::instance->rows, [&](const ToastRow& p_row) {
                   return p_row.text.startsWith(text);
               });
    }

    void Shoot(const QString& p_name)
    {
        InspectAtEverySize("mail-" + p_name);
        Resize(kTablet);
    }

    void SignUp(const QString& p_name)
    {
        if (!IsVisible("signUp.name"))
            Click("signIn.create");
        Type("signUp.name", p_name);
        Type("signUp.password", kPassword);
        Type("signUp.email", p_name.toLower() + "@example.org");
        // The card keeps the agreement of the last sign-up.
        if (!Reach("signUp.agreement").property("isOn").toBool())
            Click("signUp.agreement");
        Click("signUp.go");
        ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); })) << qPrintable(VisibleTexts().join('|'));
    }

    void SignIn(const QString& p_name)
    {
        if (Menu().isLobbiesShown())
            Click("multiplayer.signOut");
        Type("signIn.name", p_name);
        Type("signIn.password", kPassword);
        Click("signIn.go");
        ASSERT_TRUE(Until([] { return Menu().isLobbiesShown(); }));
    }

    // Opens the tab until its first game is there, and chooses it.
    bool ChooseFirstGame(int p_tab, const std::function<bool()>& p_isReady)
    {
        return Until([&] {
            Wait(300);
            Click("multiplayer.tabs." + QString::number(p_tab));
            Until([] { return !Menu().isLoading(); }, 10);
            if (Menu().gameSlots.Count() == 0)
                return false;
            Click("multiplayer.game.0");
            return p_isReady();
        });
    }

    void StartTurn()
    {
        ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
        OnlineWindowTest::StartTurn();
    }

    static bool IsAsking(const char* p_key)
    {
        return Confirmation::instance && Confirmation::instance->IsShown() &&
               Confirmation::instance->text().startsWith(LocalizationManager::Translate(p_key));
    }
};

// Bob ends his turn with the server gone and will not try again: his turn stays on the device, he is told so and is
// back in the menu, and once the server is back his sign-in sends it. Alice then plays her own side.
TEST_F(MailFailures, ATurnThatCannotBeSentIsKeptAndSentAtTheNextSignIn)
{
    TurnServer server;
    ASSERT_TRUE(server.IsListening());
    PlayerSettings::GetInstance().TurnServer = server.Address();
    Click("openMultiplayer");
    ASSERT_NO_FATAL_FAILURE(SignUp("Alice"));
    ASSERT_TRUE(HostByMail());

    Click("multiplayer.signOut");
    ASSERT_NO_FATAL_FAILURE(SignUp("Bob"));
    ASSERT_TRUE(ChooseFirstGame(0, [] { return Menu().canJoin(); }));
    Click("multiplayer.join");
    ASSERT_NO_FATAL_FAILURE(StartTurn());
    const QString bobsSide = TurnState::currPlayer->Country;

    // Leaving the turn would lose its moves: it is asked, and No stays.
    Click("hud.menu");
    Click("menu.mainMenu");
    ASSERT_TRUE(IsAsking("info-confirm leave pbem turn"));
    Shoot("leave-turn");
    Click("confirmation.no");
    FastForward(1);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
    if (IsVisible("menu.resume"))
        Click("menu.resume");
    else
        Press(Qt::Key_Escape);
    FastForward(0.5);

    server.Kill();
    ASSERT_TRUE(EndTurnUntilTheRetryQuestion()) << qPrintable(VisibleTexts().join('|'));
    Shoot("retry-question");
    Click("confirmation.no");
    ASSERT_TRUE(Until([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
    EXPECT_TRUE(HasToast("info-pbem turn kept"));
    Shoot("turn-kept");
    ASSERT_TRUE(Until([&] { return !Menu().isLobbiesShown() && IsVisible("signIn.go"); }))
        << "the sign-in of the return could not reach the server";

    ASSERT_TRUE(server.Restart());
    ClearToasts();
    Click("signIn.go");
    ASSERT_TRUE(Until([] { return HasToast("info-pbem held turn sent"); })) << qPrintable(VisibleTexts().join('|'));
    ASSERT_TRUE(ChooseFirstGame(1, [] { return Menu().gameSlots[0].turn == "Alice"; }));
    EXPECT_FALSE(Menu().canContinue());

    // The server goes again: the lists stay, and say that they are not current.
    server.Kill();
    Click("multiplayer.refresh");
    ASSERT_TRUE(Until([] { return Menu().isListStale(); }));
    EXPECT_TRUE(IsVisible("multiplayer.stale"));
    EXPECT_TRUE(IsVisible("multiplayer.game.0"));
    Shoot("list-not-current");
    ASSERT_TRUE(server.Restart());

    ASSERT_NO_FATAL_FAILURE(SignIn("Alice"));
    ASSERT_TRUE(ChooseFirstGame(1, [] { return Menu().canContinue(); }));
    EXPECT_FALSE(IsVisible("multiplayer.stale"));
    Click("multiplayer.continue");
    ASSERT_NO_FATAL_FAILURE(StartTurn());
    ASSERT_TRUE(TurnState::currPlayer);
    EXPECT_NE(TurnState::currPlayer->Country, bobsSide) << "Alice plays her own side";
    EXPECT_FALSE(PbemTurns::HasHeldTurn("Bob", MapGO::instance ? CurrentMap().ID : QString()));
}

// A server that takes the request and stays silent: a line tells the player that the game waits for it, and goes with
// the wait.
TEST_F(MailFailures, AWaitForTheServerIsShownUntilItEnds)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    PlayerSettings::GetInstance().TurnServer = QString("127.0.0.1:%1").arg(silent.serverPort());
    TurnExchange::SetTimeLimit(4000);
    const auto restore = qScopeGuard([] { TurnExchange::SetTimeLimit(TurnExchange::kTimeoutMilliseconds); });
    Click("openMultiplayer");
    Type("signUp.name", "Alice");
    Type("signUp.password", kPassword);
    Type("signUp.email", "alice@example.org");
    Click("signUp.agreement");
    Click("signUp.go");
    ASSERT_TRUE(Until([&] { return IsVisible("toast.wait"); }, 3));
    Shoot("waiting");
    EXPECT_TRUE(Until([&] { return !IsVisible("toast.wait"); }, 10));
    EXPECT_FALSE(Menu().isLobbiesShown());
}

// On SQLite, and on PostgreSQL with each player's device talking to a server process of its own.
class MailFailuresOnEachDatabase : public MailFailures, public testing::WithParamInterface<bool> {
protected:
    bool StartServers()
    {
        if (GetParam()) {
            cluster = std::make_unique<PostgresCluster>();
            if (cluster->Url().isEmpty())
                return false;
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
        } else {
            servers.push_back(std::make_unique<TurnServer>());
        }
        return std::ranges::all_of(servers, &TurnServer::IsListening);
    }

    TurnServer& DeviceOf(const QString& p_name) { return p_name == "Alice" ? *servers.front() : *servers.back(); }

    // From the card, with the address of the player's own server typed in as well.
    void SignUpAt(const QString& p_name)
    {
        if (Menu().isLobbiesShown())
            Click("multiplayer.signOut");
        if (!IsVisible("signUp.name"))
            Click("signIn.create");
        Type("signUp.server", DeviceOf(p_name).Address());
        ASSERT_NO_FATAL_FAILURE(SignUp(p_name));
    }

    void SignInAt(const QString& p_name)
    {
        if (Menu().isLobbiesShown())
            Click("multiplayer.signOut");
        Type("signIn.server", DeviceOf(p_name).Address());
        ASSERT_NO_FATAL_FAILURE(SignIn(p_name));
    }

    // The player closes the window with the hand-over panel open, which ends the process, and a new one starts from
    // what is on the disk.
    void CloseAndReopenFromDisk()
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        Window().close();
        ASSERT_TRUE(Until([&] { return !Window().isVisible(); }, 5));
        Scenes::Unload();
        TurnExchange::ForgetToken();
        MenuState::needsToLoadMultiplayerMenu = false;
        PlayerSettings::Load();
        Window().show();
        Window().requestActivate();
        ASSERT_TRUE(Until([&] { return Window().isActive(); }, 10));
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        Click("openMultiplayer");
    }

    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::unique_ptr<TurnServer>> servers;
};

// One game by mail, whose every turn meets one way that a request can fail on its road, and whose player will not try
// again or closes the game before he answers. The turn or the result stays on the device and goes at the next sign-in,
// the player reads what became of it, and the next turn is played by the other player, on his own side.
TEST_P(MailFailuresOnEachDatabase, NoTurnIsLostAndEachSideIsPlayedByItsOwnPlayer)
{
    if (!StartServers())
        GTEST_SKIP() << qPrintable(cluster ? cluster->Failure() : QString("a server did not start"));
    enum class Fault { DownAtUpload, DownAtReport, ReplyLostAfterTheUploadWasStored, DownAtTheResult };
    enum class Answer { No, GameClosed };
    struct Row {
        const char* what;
        Fault fault;
        Answer answer;
    };
    // Bob plays the first turn, and the players take turns from row to row; the result ends the game.
    const Row rows[] = {
        {"server down at the upload, No", Fault::DownAtUpload, Answer::No},
        {"server down at the report, No", Fault::DownAtReport, Answer::No},
        {"reply lost after the upload was stored, No", Fault::ReplyLostAfterTheUploadWasStored, Answer::No},
        {"server down at the upload, game closed", Fault::DownAtUpload, Answer::GameClosed},
        {"server down at the report, game closed", Fault::DownAtReport, Answer::GameClosed},
        {"server down at the result, No", Fault::DownAtTheResult, Answer::No},
    };

    Click("openMultiplayer");
    ASSERT_NO_FATAL_FAILURE(SignUpAt("Alice"));
    ASSERT_TRUE(HostByMail());
    ASSERT_NO_FATAL_FAILURE(SignUpAt("Bob"));
    ASSERT_TRUE(ChooseFirstGame(0, [] { return Menu().canJoin(); }));
    Click("multiplayer.join");
    ASSERT_NO_FATAL_FAILURE(StartTurn());
    const QString id = CurrentMap().ID;
    std::map<QString, QString> sides{{"Bob", TurnState::currPlayer->Country}};

    QString player = "Bob";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString other = player == "Alice" ? "Bob" : "Alice";
        const QString shot = QString(row.what).remove(',').replace(' ', '-');
        TurnServer& server = DeviceOf(player);
        const char* killedAt = row.fault == Fault::DownAtReport      ? "info-end turn pbem 1"
                               : row.fault == Fault::DownAtTheResult ? "info-end turn pbem 2"
                                                                     : "info-upload file size";
        if (row.fault == Fault::DownAtUpload)
            server.Kill();
        const QObject armed;
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &armed, [&](const QString& p_text) {
            if (row.fault == Fault::DownAtUpload || !server.IsRunning() ||
                !p_text.startsWith(LocalizationManager::Translate(killedAt)))
                return;
            // The device's upload is on its way, and the same game reaches the server first: only the reply is lost.
            if (row.fault == Fault::ReplyLostAfterTheUploadWasStored) {
                const QByteArray held =
                    Files::Read(Files::Child(PbemTurns::HeldTurnsFolder(player), id + kGameFileExtension));
                EXPECT_TRUE(ServerClient(server.Port())
                                .Upload(id + kGameFileExtension, held, TurnExchange::Token())
                                .IsSuccess());
            }
            server.Kill();
        });
        // As the victory checks do just before the turn is handed on.
        if (row.fault == Fault::DownAtTheResult)
            QObject::connect(&BoardEvents::Get(), &BoardEvents::OnlineTurnEnded, &armed, [] {
                UIManager::matchResult = EndGameResults::VICTORY;
                MapGO::isOver = true;
            });

        ClearToasts();
        ASSERT_TRUE(EndTurnUntilTheRetryQuestion()) << qPrintable(VisibleTexts().join('|'));
        EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
        if (row.fault == Fault::DownAtTheResult) {
            EXPECT_EQ(QDir(PbemTurns::HeldResultsFolder(player)).entryList(QDir::Files).size(), 1)
                << "the result is kept before it is sent";
        } else {
            EXPECT_TRUE(PbemTurns::HasHeldTurn(player, id)) << "the turn is kept before it is sent";
        }
        if (!GetParam())
            Screenshot("mail-table-" + shot + "-question");

        if (row.answer == Answer::No) {
            Click("confirmation.no");
            ASSERT_TRUE(
                Until([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
            EXPECT_TRUE(HasToast(row.fault == Fault::DownAtTheResult ? "info-pbem result kept" : "info-pbem turn kept"))
                << qPrintable(VisibleTexts().join('|'));
            if (!GetParam())
                Screenshot("mail-table-" + shot + "-kept");
            // Back in the menu the game signs in again, which cannot reach the server yet.
            ASSERT_TRUE(Until([&] { return !Menu().isLobbiesShown() && IsVisible("signIn.go"); }));
        } else {
            EXPECT_TRUE(IsVisible("handOver")) << "the game is closed with the hand-over panel open";
            ASSERT_NO_FATAL_FAILURE(CloseAndReopenFromDisk());
        }
        // Whatever the menu tried on its own is over before the server is back.
        Until([] { return false; }, 1);
        ASSERT_TRUE(server.Restart());
        ClearToasts();
        if (!Until([] { return Menu().isLobbiesShown(); }, 1)) {
            ASSERT_NO_FATAL_FAILURE(SignInAt(player));
        }
        const char* sent =
            row.fault == Fault::DownAtTheResult ? "info-pbem held result sent" : "info-pbem held turn sent";
        ASSERT_TRUE(Until([&] { return HasToast(sent); })) << qPrintable(VisibleTexts().join('|'));
        if (!GetParam())
            Screenshot("mail-table-" + shot + "-sent");

        if (row.fault == Fault::DownAtTheResult) {
            EXPECT_TRUE(QDir(PbemTurns::HeldResultsFolder(player)).entryList(QDir::Files).isEmpty());
            ASSERT_TRUE(ChooseFirstGame(2, [] { return !Menu().gameSlots[0].winner.isEmpty(); }));
            EXPECT_EQ(Menu().gameSlots[0].winner, player);
            continue;
        }
        EXPECT_FALSE(PbemTurns::HasHeldTurn(player, id));
        ASSERT_TRUE(ChooseFirstGame(1, [&] { return Menu().gameSlots[0].turn == other; }));
        EXPECT_FALSE(Menu().canContinue()) << "the turn is the other's";

        ASSERT_NO_FATAL_FAILURE(SignInAt(other));
        ASSERT_TRUE(ChooseFirstGame(1, [] { return Menu().canContinue(); }));
        Click("multiplayer.continue");
        ASSERT_NO_FATAL_FAILURE(StartTurn());
        ASSERT_TRUE(TurnState::currPlayer);
        EXPECT_NE(TurnState::currPlayer->Country, sides[player]) << qPrintable(other + " plays his own side");
        if (sides.contains(other)) {
            EXPECT_EQ(TurnState::currPlayer->Country, sides[other]) << qPrintable(other + " plays his own side");
        } else {
            sides[other] = TurnState::currPlayer->Country;
        }
        player = other;
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, MailFailuresOnEachDatabase, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p_info) {
                             return p_info.param ? "PostgresWithTwoProcesses" : "SQLite";
                         });

} // namespace
