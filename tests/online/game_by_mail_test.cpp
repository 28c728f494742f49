#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/countries.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/room.h"
#include "model/turn_state.h"
#include "online/host_panel.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"
#include "server/server_client.h"
#include "support/battle_test.h"
#include "support/turn_server.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QTcpServer>

#include <set>

namespace {

constexpr char kPassword[] = "pass word";

// Two players on one machine, one after the other, as if on two devices: each signs in with its own account.
class GameByMailOffline : public BattleTest {};

// On SQLite, and on PostgreSQL with each device talking to a server process of its own.
class GameByMail : public BattleTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SaveDuel();
        RegisterScenes();
    }

    // Alice's device talks to the first server, Bob's to the last.
    void Connect()
    {
        if (GetParam()) {
            cluster = std::make_unique<PostgresCluster>();
            if (cluster->Url().isEmpty())
                GTEST_SKIP() << qPrintable(cluster->Failure());
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
            servers.push_back(std::make_unique<TurnServer>(cluster->Url()));
        } else {
            servers.push_back(std::make_unique<TurnServer>());
        }
        for (const auto& server : servers)
            ASSERT_TRUE(server->IsListening());
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &toastListener,
                         [this](const QString& p_text) { toasts << p_text; });
        EnterScene(SceneNames::kMainMenu);
    }

    // The menu has read the settings file, which is where the address stays from scene to scene.
    void UseDeviceOf(const QString& p_name)
    {
        PlayerSettings::GetInstance().TurnServer = (p_name == "alice" ? servers.front() : servers.back())->Address();
        PlayerSettings::Save();
    }

    static MultiplayerMenu& Menu() { return *MultiplayerMenu::instance; }

    static QString LastToast()
    {
        return Toasts::instance && Toasts::instance->rows.Count() > 0 ? Toasts::instance->rows[0].text : QString();
    }

    void SignUp(const QString& p_name)
    {
        UseDeviceOf(p_name);
        Menu().SignUp(p_name, kPassword, p_name + "@example.org", true);
        ASSERT_TRUE(WaitFor([] { return Menu().isLobbiesShown(); })) << qPrintable(LastToast());
    }

    // On the other device: the same account panel, another account.
    void SignIn(const QString& p_name)
    {
        UseDeviceOf(p_name);
        Menu().CloseLobbiesPanel();
        Menu().SignIn(p_name, kPassword);
        ASSERT_TRUE(WaitFor([] { return Menu().isLobbiesShown(); })) << qPrintable(LastToast());
    }

    static void ShowTab(const QString& p_filter)
    {
        const int before = Toasts::instance->rows.Count();
        Menu().SetFilter(p_filter);
        // The tab is drawn once both lists have come.
        WaitFor(
            [&] { return Menu().gameSlots.Count() > 0 || Menu().leaderboard.Count() > 0 || Menu().isNoGamesShown(); },
            10);
        (void)before;
    }

    static int RowOf(const QString& p_id)
    {
        for (int row = 0; row < Menu().gameSlots.Count(); ++row)
            if (Menu().gameSlots[row].id == p_id)
                return row;
        return -1;
    }

    static void Host()
    {
        ShowTab("host");
        HostPanel& host = *HostPanel::instance;
        int duel = -1;
        for (int row = 0; row < host.files.Count(); ++row)
            if (host.files[row].path.endsWith("/Duel.sav"))
                duel = row;
        ASSERT_GE(duel, 0);
        host.MapChoice(duel);
        EXPECT_FALSE(host.canHostByMail);
        host.ChangeConfiguration(0, false);
        host.ChangeConfiguration(1, false);
        host.SetPlaysFirst(0);
        ASSERT_TRUE(host.canHostByMail);
        Menu().Host();
        EXPECT_FALSE(host.isMapLoaded()) << "the game goes by mail, and no room is made of it";
        ASSERT_TRUE(WaitFor([] { return Menu().gameFilter() == "open" && !Menu().Games().empty(); }))
            << qPrintable(LastToast());
    }

    // Plays the turn on this device and waits to be back in the lists.
    static void PlayTurn()
    {
        ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }))
            << qPrintable(LastToast());
        Scheduler::RunFor(1);
        if (!MapGO::instance->HasStarted())
            MapGO::instance->StartScenario();
        Scheduler::RunFor(1);
        EndTurn();
        ASSERT_TRUE(WaitFor([] {
            return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance &&
                   !MenuState::needsToLoadMultiplayerMenu && Menu().isLobbiesShown();
        })) << qPrintable(Scenes::ActiveName())
            << ' ' << MenuState::needsToLoadMultiplayerMenu << ' ' << qPrintable(LastToast());
    }

    static void Continue(const QString& p_id)
    {
        ShowTab("awaiting");
        EXPECT_EQ(GameOf(p_id).userTurn, PlayerSettings::GetInstance().Username);
        const int row = RowOf(p_id);
        ASSERT_GE(row, 0);
        Menu().ChooseMap(row);
        ASSERT_TRUE(Menu().canContinue);
        Menu().ContinueGame();
    }

    static OnlineGame GameOf(const QString& p_id)
    {
        for (const auto& [id, game] : Menu().Games())
            if (id == p_id)
                return game;
        return {};
    }

    // Alice hosts, Bob joins and is on the board at his first turn; gives the game's id. Again, with the accounts
    // that the first time made.
    QString BobPlaysTheFirstTurn()
    {
        const bool isFirst = !hasAccounts;
        hasAccounts = true;
        if (isFirst)
            SignUp("alice");
        else
            SignIn("alice");
        ShowTab("open");
        std::set<QString> before;
        for (const auto& [id, game] : Menu().Games())
            before.insert(id);
        Host();
        QString id;
        EXPECT_TRUE(WaitFor([&] {
            for (const auto& [listed, game] : Menu().Games())
                if (!before.contains(listed))
                    id = listed;
            return !id.isEmpty();
        }));
        Menu().CloseLobbiesPanel();
        if (isFirst)
            SignUp("bob");
        else
            SignIn("bob");
        ShowTab("open");
        Menu().ChooseMap(RowOf(id));
        Menu().JoinOpenGame();
        EXPECT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
        Scheduler::RunFor(1);
        MapGO::instance->StartScenario();
        Scheduler::RunFor(1);
        return id;
    }

    // The toasts from now on.
    QStringList& Toasts()
    {
        toasts.clear();
        return toasts;
    }

    static bool HasToast(const QStringList& p_toasts, const char* p_key)
    {
        return p_toasts.contains(LocalizationManager::Translate(p_key));
    }

    bool hasAccounts = false;
    QStringList toasts;
    QObject toastListener;
    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::unique_ptr<TurnServer>> servers;
};

TEST_P(GameByMail, TwoAccountsPlayAGameThroughTheServerToASurrender)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;

    SignUp("alice");
    Host();
    const QString id = Menu().Games().front().first;
    EXPECT_TRUE(TurnExchange::IsGameId(id));
    EXPECT_EQ(GameOf(id).status, "open");
    EXPECT_EQ(GameOf(id).mapNation, "Nazi Germany");
    ShowTab("open");
    ASSERT_GE(RowOf(id), 0);
    Menu().ChooseMap(RowOf(id));
    EXPECT_FALSE(Menu().canJoin) << "the host's own game offers only its deletion";
    EXPECT_TRUE(Menu().canDelete);

    Menu().CloseLobbiesPanel();
    SignUp("bob");
    ShowTab("open");
    ASSERT_GE(RowOf(id), 0);
    Menu().ChooseMap(RowOf(id));
    ASSERT_TRUE(Menu().canJoin);
    Menu().JoinOpenGame();
    // Bob leaves before his first turn is played, and takes it up again as a loaded game.
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && UIManager::instance; }));
    Scheduler::RunFor(1);
    // Leaving loses the moves of the turn, and is asked first.
    UIManager::instance->GoToMainMenu();
    ASSERT_TRUE(Confirmation::instance && Confirmation::instance->IsShown());
    Confirmation::instance->No();
    Scheduler::RunFor(1);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
    UIManager::instance->GoToMainMenu();
    Confirmation::instance->Yes();
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
    SignIn("bob");
    ASSERT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected(); }));
    Continue(id);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame; }));
    EXPECT_FALSE(Realtime::Connection().IsConnected()) << "a game that goes on leaves the realtime service";
    // Too early to give up: the player is told so, and not asked.
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && UIManager::instance; }));
    Scheduler::RunFor(1);
    UIManager::instance->ResignMultiplayerGame();
    EXPECT_FALSE(Confirmation::instance->IsShown());
    EXPECT_EQ(LastToast(), LocalizationManager::Translate("error-cannot surrender pbem"));
    PlayTurn();
    EXPECT_EQ(PlayerSettings::GetInstance().Username, "bob") << "back in the menu, signed in again";
    EXPECT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected(); }));
    ShowTab("awaiting");
    EXPECT_EQ(GameOf(id).userTurn, "alice");

    // Surrender is allowed from the fifth turn on.
    QString next = "alice";
    for (int halfTurn = 0; halfTurn < 12 && GameOf(id).totalTurns.toInt() < 5; ++halfTurn) {
        SignIn(next);
        Continue(id);
        PlayTurn();
        next = next == "alice" ? "bob" : "alice";
        ShowTab("awaiting");
    }
    ASSERT_EQ(GameOf(id).totalTurns, "5");

    // The one on turn gives up.
    SignIn(next);
    Continue(id);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && UIManager::instance; }));
    Scheduler::RunFor(1);
    if (!MapGO::instance->HasStarted())
        MapGO::instance->StartScenario();
    // Giving up is asked first, and No changes nothing.
    UIManager::instance->ResignMultiplayerGame();
    ASSERT_TRUE(Confirmation::instance->IsShown());
    Confirmation::instance->No();
    EXPECT_FALSE(WaitFor([] { return MapGO::isOver; }, 1));
    UIManager::instance->ResignMultiplayerGame();
    Confirmation::instance->Yes();
    ASSERT_TRUE(WaitFor([] { return MapGO::isOver; })) << qPrintable(LastToast());
    EXPECT_EQ(UIManager::matchResult, EndGameResults::DEFEAT);

    Scenes::Load(SceneNames::kMainMenu);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
    const QString winner = next == "alice" ? "bob" : "alice";
    SignIn(winner);
    ShowTab("archived");
    ASSERT_GE(RowOf(id), 0);
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].winner, winner);
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].loser, next);
    ShowTab("players");
    ASSERT_EQ(Menu().leaderboard.Count(), 2);
    EXPECT_EQ(Menu().leaderboard[0].username, winner);
    EXPECT_EQ(Menu().leaderboard[0].won, 1);
    EXPECT_TRUE(Menu().leaderboard[0].isSignedInUser);
    EXPECT_EQ(Menu().leaderboard[1].lost, 1);

    // Deleting the account signs it out, of the rooms too, and forgets it on the device.
    ASSERT_TRUE(WaitFor([] { return Realtime::Connection().IsConnected(); }));
    Menu().DeleteAccount(winner, kPassword);
    ASSERT_TRUE(WaitFor([] { return PlayerSettings::GetInstance().Username.isEmpty(); })) << qPrintable(LastToast());
    EXPECT_TRUE(PlayerSettings::GetInstance().Password.isEmpty());
    EXPECT_FALSE(TurnExchange::HasToken());
    EXPECT_FALSE(Menu().isLobbiesShown());
    EXPECT_TRUE(WaitFor([] { return !Realtime::Connection().IsConnected(); }, 2));
}

// The server is down as Bob ends his turn: he stays on the board with the question, and once it is back, yes sends the
// turn and takes him to the menu.
TEST_P(GameByMail, AnUploadThatFailsStaysAndIsTriedAgain)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString id = BobPlaysTheFirstTurn();
    ASSERT_FALSE(HasFailure());

    servers.back()->Kill();
    EndTurn();
    ASSERT_TRUE(WaitFor([] { return StaticClass::activeConfirmationWindow.Get() != nullptr; }));
    Scheduler::RunFor(1);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
    EXPECT_FALSE(MenuState::needsToLoadMultiplayerMenu);

    ASSERT_TRUE(servers.back()->Restart());
    Confirmation::instance->Yes();
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kMainMenu && Menu().isLobbiesShown(); }))
        << qPrintable(LastToast());
    ShowTab("awaiting");
    EXPECT_EQ(GameOf(id).userTurn, "alice");
}

// Bob's password is reset on another device while he plays, which ends his sign-in. Asking again would be refused
// again: his turn stays on the device, the menu asks him to sign in, and once he has, the turn goes.
TEST_P(GameByMail, ATurnRefusedForAStaleSignInIsKeptAndSentAfterTheNextSignIn)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString id = BobPlaysTheFirstTurn();
    ASSERT_FALSE(HasFatalFailure());
    const int turn = CurrentMap().turnCount;
    const QObject elsewhere;
    bool isReset = false;
    TurnExchange::Post("/password_request", {{"username", "bob"}, {"email", "bob@example.org"}}, &elsewhere,
                       [](const ExchangeReply&) {});
    ASSERT_TRUE(WaitFor([&] { return !servers.back()->LastPin().isEmpty(); }));
    TurnExchange::Post(
        "/password_reset",
        {{"username", "bob"}, {"password", TurnExchange::Sha256("new word")}, {"pin", servers.back()->LastPin()}},
        &elsewhere, [&](const ExchangeReply& p_reply) { isReset = p_reply.Text() == "Password changed!"; });
    ASSERT_TRUE(WaitFor([&] { return isReset; }));

    bool hasAskedAgain = false;
    EndTurn();
    ASSERT_TRUE(WaitFor([&] {
        hasAskedAgain |= StaticClass::activeConfirmationWindow.Get() != nullptr;
        return hasAskedAgain || (Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance);
    })) << qPrintable(LastToast());
    ASSERT_FALSE(hasAskedAgain) << "the same refusal would come again";
    const QString held = PbemTurns::HeldTurnsFolder("bob");
    EXPECT_EQ(QDir(held).entryList(QDir::Files).size(), 1);
    // The password on the device is the old one.
    ASSERT_TRUE(WaitFor([] { return LastToast() == LocalizationManager::Translate("error-invalid password"); }));
    EXPECT_FALSE(Menu().isLobbiesShown());

    Menu().SignIn("bob", "new word");
    ASSERT_TRUE(WaitFor([&] { return Menu().isLobbiesShown() && QDir(held).entryList(QDir::Files).isEmpty(); }))
        << qPrintable(LastToast());
    EXPECT_TRUE(WaitFor([] { return LastToast() == LocalizationManager::Translate("info-pbem held turn sent"); }));
    // The list that the sign-in asked for may come in after the turn went.
    EXPECT_TRUE(WaitFor([&] {
        ShowTab("awaiting");
        return GameOf(id).userTurn == "alice";
    }));
    EXPECT_EQ(GameOf(id).totalTurns, QString::number(turn));

    // Alice takes up the game as Bob left it.
    SignIn("alice");
    Continue(id);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
    EXPECT_EQ(CurrentMap().turnCount, turn);
}

// The game ends with Bob's turn: the result is told after the turn, which the server takes first, and both are kept.
TEST_P(GameByMail, AGameThatEndsWithTheTurnReportsTheTurnAndThenTheResult)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString id = BobPlaysTheFirstTurn();
    ASSERT_FALSE(HasFatalFailure());
    // As the victory checks do just before the turn is handed on.
    On(&BoardEvents::OnlineTurnEnded, [] {
        UIManager::matchResult = EndGameResults::VICTORY;
        MapGO::isOver = true;
    });
    QStringList toasts;
    const QObject listener;
    QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &listener,
                     [&](const QString& p_text) { toasts << p_text; });
    bool hasAskedAgain = false;
    EndTurn();
    ASSERT_TRUE(WaitFor([&] {
        hasAskedAgain |= StaticClass::activeConfirmationWindow.Get() != nullptr;
        return hasAskedAgain || (Scenes::ActiveName() == SceneNames::kMainMenu && Menu().isLobbiesShown());
    })) << qPrintable(toasts.join('\n'));
    ASSERT_FALSE(hasAskedAgain) << qPrintable(toasts.join('\n'));
    EXPECT_TRUE(toasts.contains(LocalizationManager::Translate("info-end turn pbem 2")));
    EXPECT_TRUE(toasts.contains(LocalizationManager::Translate("info-end game pbem")));
    ShowTab("archived");
    ASSERT_GE(RowOf(id), 0);
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].winner, "bob");
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].loser, "alice");
}

// A result refused for the sign-in is not asked again, which would only be refused again: the player reads why, and
// the result goes once he has signed in again.
TEST_P(GameByMail, AResultRefusedForAStaleSignInIsKeptAndSentAfterTheNextSignIn)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString id = BobPlaysTheFirstTurn();
    ASSERT_FALSE(HasFatalFailure());
    TurnExchange::SetToken(QByteArray(64, 'a'));
    UIManager::matchResult = EndGameResults::VICTORY;
    MapGO::isOver = true;
    ASSERT_TRUE(WaitFor([] { return LastToast() == LocalizationManager::Translate("error-pbem result held"); }))
        << qPrintable(LastToast());
    Scheduler::RunFor(1);
    EXPECT_EQ(StaticClass::activeConfirmationWindow.Get(), nullptr);
    EXPECT_FALSE(TurnExchange::HasToken());
    EXPECT_EQ(QDir(PbemTurns::HeldResultsFolder("bob")).entryList(QDir::Files).size(), 1);

    Scenes::Load(SceneNames::kMainMenu);
    ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
    const QStringList& told = Toasts();
    SignIn("bob");
    ASSERT_TRUE(WaitFor([&] { return HasToast(told, "info-pbem held result sent"); })) << qPrintable(told.join('\n'));
    EXPECT_TRUE(QDir(PbemTurns::HeldResultsFolder("bob")).entryList(QDir::Files).isEmpty());
    ShowTab("archived");
    ASSERT_TRUE(WaitFor([&] { return RowOf(id) >= 0; }));
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].winner, "bob");
    EXPECT_EQ(Menu().gameSlots[RowOf(id)].loser, "alice");
}

// Bob's turn meets every way a request can fail on its road, and each time he will not try again, or the game is
// closed before he answers. The turn stays on his device and goes when he signs in again, or his next continue hands
// on what the server already has; then Alice plays her own side, at the turn that Bob handed her.
TEST_P(GameByMail, NoTurnIsLostAndNobodyPlaysTheOthersSide)
{
    Connect();
    if (IsSkipped() || HasFatalFailure())
        return;
    enum class Fault { DownAtUpload, DownAtReport, ReplyLostAfterTheUploadWasStored, DownAtTheResult };
    enum class Answer { No, GameClosed, GameClosedAndTurnGoneFromTheDevice };
    struct Case {
        const char* what;
        Fault fault;
        Answer answer;
    };
    const Case cases[] = {
        {"server down at the upload, No", Fault::DownAtUpload, Answer::No},
        {"server down at the report, No", Fault::DownAtReport, Answer::No},
        {"reply lost after the upload was stored, No", Fault::ReplyLostAfterTheUploadWasStored, Answer::No},
        {"server down at the upload, game closed", Fault::DownAtUpload, Answer::GameClosed},
        {"server down at the report, game closed", Fault::DownAtReport, Answer::GameClosed},
        {"server down at the report, continued on another device", Fault::DownAtReport,
         Answer::GameClosedAndTurnGoneFromTheDevice},
        {"server down at the result, No", Fault::DownAtTheResult, Answer::No},
    };
    TurnServer& bobsServer = *servers.back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = BobPlaysTheFirstTurn();
        ASSERT_FALSE(HasFatalFailure());
        const QString bobsSide = TurnState::currPlayer->Country;
        const QObject armed;
        const char* killedAt = c.fault == Fault::DownAtReport      ? "info-end turn pbem 1"
                               : c.fault == Fault::DownAtTheResult ? "info-end turn pbem 2"
                                                                   : "info-upload file size";
        if (c.fault == Fault::DownAtUpload)
            bobsServer.Kill();
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &armed, [&](const QString& p_text) {
            if (p_text.startsWith(LocalizationManager::Translate(killedAt)) && c.fault != Fault::DownAtUpload) {
                // The device's upload is on its way: the same game reaches the server first, as if its reply alone
                // were lost.
                if (c.fault == Fault::ReplyLostAfterTheUploadWasStored) {
                    const QByteArray held =
                        Files::Read(Files::Child(PbemTurns::HeldTurnsFolder("bob"), id + kGameFileExtension));
                    EXPECT_TRUE(ServerClient(bobsServer.Port())
                                    .Upload(id + kGameFileExtension, held, TurnExchange::Token())
                                    .IsSuccess());
                }
                bobsServer.Kill();
            }
        });
        if (c.fault == Fault::DownAtTheResult)
            On(&BoardEvents::OnlineTurnEnded, [] {
                UIManager::matchResult = EndGameResults::VICTORY;
                MapGO::isOver = true;
            });
        const QStringList& told = Toasts();
        EndTurn();
        ASSERT_TRUE(WaitFor([] { return StaticClass::activeConfirmationWindow.Get() != nullptr; }))
            << qPrintable(told.join('\n'));
        EXPECT_EQ(Scenes::ActiveName(), SceneNames::kGame);
        if (c.fault != Fault::DownAtTheResult) {
            EXPECT_TRUE(PbemTurns::HasHeldTurn("bob", id)) << "kept before it was sent";
        }

        if (c.answer == Answer::No) {
            Confirmation::instance->No();
            ASSERT_TRUE(WaitFor([] {
                return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance;
            })) << qPrintable(told.join('\n'));
            EXPECT_TRUE(
                HasToast(told, c.fault == Fault::DownAtTheResult ? "info-pbem result kept" : "info-pbem turn kept"))
                << qPrintable(told.join('\n'));
        } else {
            // The process ends: all that a new one knows is on the disk.
            Scenes::Unload();
            TurnExchange::ForgetToken();
            MenuState::needsToLoadMultiplayerMenu = false;
            if (c.answer == Answer::GameClosedAndTurnGoneFromTheDevice)
                PbemTurns::DropHeldTurn("bob", id);
            EnterScene(SceneNames::kMainMenu);
        }
        // Whatever the menu tried on its own is over before the server is back.
        WaitFor([] { return false; }, 1);
        ASSERT_TRUE(bobsServer.Restart());

        SignIn("bob");
        if (c.answer == Answer::GameClosedAndTurnGoneFromTheDevice) {
            ShowTab("awaiting");
            EXPECT_EQ(GameOf(id).userTurn, "bob") << "the server has the upload, and the report never came";
            Continue(id);
            ASSERT_TRUE(WaitFor([&] { return HasToast(told, "info-pbem turn handed on"); }))
                << qPrintable(told.join('\n'));
            Scheduler::RunFor(1);
            EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMainMenu) << "Bob is not given Alice's side";
        } else if (c.fault == Fault::DownAtTheResult) {
            ASSERT_TRUE(WaitFor([&] { return HasToast(told, "info-pbem held result sent"); }))
                << qPrintable(told.join('\n'));
            ShowTab("archived");
            ASSERT_TRUE(WaitFor([&] { return RowOf(id) >= 0; }));
            EXPECT_EQ(Menu().gameSlots[RowOf(id)].winner, "bob");
            continue;
        } else {
            ASSERT_TRUE(WaitFor([&] { return HasToast(told, "info-pbem held turn sent"); }))
                << qPrintable(told.join('\n'));
        }
        EXPECT_FALSE(PbemTurns::HasHeldTurn("bob", id));
        // A list asked for before the turn was handed on may still come in first.
        EXPECT_TRUE(WaitFor([&] {
            ShowTab("awaiting");
            return GameOf(id).userTurn == "alice";
        }));
        const int handedOn = GameOf(id).totalTurns.toInt();

        SignIn("alice");
        Continue(id);
        ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }))
            << qPrintable(LastToast());
        Scheduler::RunFor(1);
        ASSERT_TRUE(TurnState::currPlayer);
        EXPECT_NE(TurnState::currPlayer->Country, bobsSide) << "Alice plays her own side";
        EXPECT_EQ(CurrentMap().turnCount, handedOn);
        Scenes::Load(SceneNames::kMainMenu);
        ASSERT_TRUE(WaitFor([] { return Scenes::ActiveName() == SceneNames::kMainMenu && MultiplayerMenu::instance; }));
    }
}

// With the server down the lists stay as they were, marked as not current, until the server answers again.
TEST_P(GameByMail, ListsFromAServerThatIsDownAreMarkedAsNotCurrent)
{
    Connect();
    if (IsSkipped() || HasFatalFailure() || GetParam())
        return;
    SignUp("alice");
    Host();
    ShowTab("open");
    ASSERT_EQ(Menu().gameSlots.Count(), 1);
    EXPECT_FALSE(Menu().isListStale());
    servers.front()->Kill();
    Menu().Refresh();
    ASSERT_TRUE(WaitFor([] { return Menu().isListStale(); }));
    EXPECT_EQ(Menu().gameSlots.Count(), 1) << "what was last seen";
    ASSERT_TRUE(servers.front()->Restart());
    Menu().Refresh();
    EXPECT_TRUE(WaitFor([] { return !Menu().isListStale(); }));
}

// A server that takes the request and stays silent: while the game waits, a line says so, and it goes with the wait.
TEST_F(GameByMailOffline, AWaitForTheServerIsShownWhileItLasts)
{
    RegisterScenes();
    EnterScene(SceneNames::kMainMenu);
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    PlayerSettings::GetInstance().TurnServer = QString("127.0.0.1:%1").arg(silent.serverPort());
    TurnExchange::SetTimeLimit(3000);
    MultiplayerMenu::instance->SignIn("alice", "secret");
    EXPECT_TRUE(Toasts::instance->progress().isEmpty()) << "not for a reply that comes at once";
    ASSERT_TRUE(WaitFor([] { return !Toasts::instance->progress().isEmpty(); }, 2));
    EXPECT_EQ(Toasts::instance->progress(), LocalizationManager::Translate("info-waiting for server"));
    EXPECT_TRUE(WaitFor([] { return Toasts::instance->progress().isEmpty(); }, 5));
    TurnExchange::SetTimeLimit(TurnExchange::kTimeoutMilliseconds);
    EXPECT_FALSE(MultiplayerMenu::instance->isLobbiesShown());
}

// A turn that ends with no side playing is not sent, and the player reads why in the language of the game.
TEST_F(GameByMailOffline, ATurnWithoutAPlayerIsNotSent)
{
    PbemTurns& turns = *Scenes::Create<PbemTurns>();
    QStringList toasts;
    const QObject listener;
    QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &listener,
                     [&](const QString& p_text) { toasts << p_text; });
    Player* const playing = std::exchange(TurnState::currPlayer, nullptr);
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::FR);
    turns.EndTurnMultiplayer();
    LocalizationManager::activeLocale.reset();
    TurnState::currPlayer = playing;
    EXPECT_EQ(toasts, QStringList{"Aucun joueur actif : impossible d'envoyer la sauvegarde au serveur."});
}

// No server at the address: the player reads why, and nothing is remembered.
TEST_F(GameByMailOffline, AServerThatIsDownIsAReadableToast)
{
    RegisterScenes();
    EnterScene(SceneNames::kMainMenu);
    PlayerSettings::GetInstance().TurnServer = QString("127.0.0.1:%1").arg(TurnServer::FreePort());
    MultiplayerMenu::instance->SignIn("alice", "secret");
    ASSERT_TRUE(WaitFor([] { return Toasts::instance->rows.Count() > 0; }));
    EXPECT_THAT(Toasts::instance->rows[0].text.toStdString(), testing::HasSubstr("refused"));
    EXPECT_FALSE(MultiplayerMenu::instance->isLobbiesShown());
    EXPECT_TRUE(PlayerSettings::GetInstance().Username.isEmpty());
    EXPECT_FALSE(TurnExchange::HasToken());
}

// The side that the joiner takes, as the host set it up: the first human from the side that plays first, round the
// turn order.
TEST_F(GameByMailOffline, TheJoinerTakesTheFirstHumanFromTheFirstSideOn)
{
    Player& austria = AddSide("Austria", Factions::kAxis, true);
    Player& italy = AddSide("Italy", Factions::kAxis, true);
    NewMap(4, 4);
    struct Case {
        std::vector<Player*> humans;
        Player* first;
        const char* nation;
    };
    const Case cases[] = {
        {{poland, &italy}, &austria, "Italy"},
        {{germany, &italy}, &austria, "Italy"},
        {{germany, poland}, &austria, "Nazi Germany"},
        {{poland}, poland, "Poland"},
        {{}, germany, ""},
        {{germany, poland}, nullptr, ""},
    };
    for (const Case& c : cases) {
        for (const auto& player : GameData::GetInstance().listOfPlayers) {
            player->IsComputer = std::ranges::find(c.humans, player.get()) == c.humans.end();
            player->IsPlayingFirst = player.get() == c.first;
        }
        EXPECT_EQ(MultiplayerMenu::NationOf(GameData::GetInstance()), c.nation);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, GameByMail, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p_info) {
                             return p_info.param ? "PostgresWithTwoProcesses" : "SQLite";
                         });

} // namespace
