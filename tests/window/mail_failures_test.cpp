#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/turn_exchange.h"
#include "support/turn_server.h"
#include "support/window/online_window_test.h"
#include "ui/confirmation.h"
#include "ui/toasts.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>

namespace {

constexpr char kPassword[] = "a long secret";

// Two accounts that take turns at one device, as they would at two, with the server going away at the worst moment.
class MailFailures : public OnlineWindowTest {
protected:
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
    Click("multiplayer.tabs.4");
    FastForward(1);
    Click("file.Pacific 1945");
    FastForward(1);
    Click("host.side.0.player");
    Click("host.side.1.player");
    Click("host.side.0.first");
    Click("multiplayer.host");
    ASSERT_TRUE(Until([] { return Menu().gameFilter() == "open" && Menu().gameSlots.Count() > 0; }));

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
    Click("hud.endTurn");
    // The questions of the end of a turn, if any, and then the question of the upload.
    ASSERT_TRUE(Until([&] {
        if (IsVisible("confirmation.yes") && !IsAsking("info-try send file again"))
            Click("confirmation.yes");
        return IsAsking("info-try send file again");
    })) << qPrintable(VisibleTexts().join('|'));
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

} // namespace
