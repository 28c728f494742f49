/*
 * Drives the game's own menu against a small HTTP server on this machine and checks what the
 * player is told and what the device keeps after a given reply. A test puts a status and a body
 * into `answers`, calls a menu method, and then waits for a toast or a change in the menu that
 * shows the reply was handled. Replies are looked up as a request comes in, so the table has to be
 * filled before the step, and the step has to be over before the table is replaced. The fixture
 * collects the toasts and the server the paths asked, which also lets a test show that a request
 * was not made. The address test points the game at the real server instead.
 */
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/stream/object_stream.h"
#include "online/host_panel.h"
#include "online/multiplayer_menu.h"
#include "online/turn_exchange.h"
#include "support/battle_test.h"
#include "support/turn_server.h"
#include "ui/scenes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace {

using Status = QHttpServerResponse::StatusCode;

constexpr char kToken[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// Only these paths get a handler, so a request to another path would not show up in `asked`. A
// test that uses a new path needs it added here.
const QStringList kPaths = {"/login",  "/register", "/delete", "/password_request", "/password_reset",
                            "/search", "/host",     "/upload", "/search_users",     "/join"};

// A server that gives each path the one answer it was told, whatever the request, and notes which paths were asked.
class CannedServer {
public:
    CannedServer()
    {
        // The handler copies `path`, since the loop variable is gone by the time a request comes,
        // but reaches the tables through `this`, so it sees what a test has put there since.
        for (const QString& path : kPaths)
            _http.route(path, QHttpServerRequest::Method::Post, [this, path](const QHttpServerRequest&) {
                asked << path;
                // A path without an entry gets a 404. Assigning a table with one entry therefore
                // also turns off the answers of the step before.
                const auto [status, body] = answers.value(path, {Status::NotFound, "Not found"});
                return QHttpServerResponse("text/plain", body, status);
            });
        // With no port given the system picks a free one, so test runs side by side do not
        // collide. The number is known only after this call, and Address() depends on it.
        _port = _http.listen(QHostAddress::LocalHost);
    }

    QString Address() const { return QString("127.0.0.1:%1").arg(_port); }

    QHash<QString, std::pair<Status, QByteArray>> answers;
    // In order of arrival, with repeats, and kept from step to step until a test clears it.
    QStringList asked;

private:
    QHttpServer _http;
    quint16 _port = 0;
};

class ExchangeReplies : public BattleTest {
protected:
    void SetUp() override
    {
        RegisterScenes();
        // The menu comes first, as the tests reach it through its static instance. Toasts raised
        // while the scene loads come before the connection below and are not counted.
        EnterScene(SceneNames::kMainMenu);
        PlayerSettings::GetInstance().TurnServer = server.Address();
        QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &_listener,
                         [this](const QString& p_text) { toasts << p_text; });
    }

    // Tests take this count before a step and wait for it to grow, because the same text may come
    // twice in a row and comparing texts alone would miss the second.
    int ToastCount() const { return int(toasts.size()); }
    QString NewestToast() const { return toasts.isEmpty() ? QString() : toasts.last(); }

    CannedServer server;
    QStringList toasts;

private:
    // The context of the toast connection. It is declared last and so destroyed first, which cuts
    // the connection before `toasts` goes; the lambda would otherwise write to a dead list.
    QObject _listener;
};

// Only the listed words and a success with a token sign in: an error page of any status is a toast, and nothing about
// the account is kept on the device.
TEST_F(ExchangeReplies, ARefusalOfAnyKindIsAToastAndNothingIsKept)
{
    MultiplayerMenu& menu = *MultiplayerMenu::instance;
    const QString refused = LocalizationManager::Translate("error-request refused");
    struct Case {
        const char* what;
        QString path;
        Status status;
        QByteArray body;
        std::function<void()> step;
        QString toast;
    };
    const auto signIn = [&] { menu.SignIn("alice", "secret"); };
    const auto signUp = [&] { menu.SignUp("alice", "secret", "alice@example.org", true); };
    // Status and body count together: a 404 with "No records" is an unknown user, while a 404 with
    // "Not Found" is an error page, shown as the refusal text followed by the body. A 500 has its
    // own text and its body "Oops" is not shown. A 200 with "Welcome" is still refused, as it
    // holds no token.
    const Case cases[] = {
        {"sign-in, service down", "/login", Status::ServiceUnavailable, "Service Unavailable", signIn,
         refused + "Service Unavailable"},
        {"sign-in, bad gateway", "/login", Status::BadGateway, "<html>Bad Gateway</html>", signIn,
         refused + "<html>Bad Gateway</html>"},
        {"sign-in, no such page", "/login", Status::NotFound, "Not Found", signIn, refused + "Not Found"},
        {"sign-in, unknown user", "/login", Status::NotFound, "No records", signIn,
         LocalizationManager::Translate("error-missing user")},
        {"sign-in, wrong password", "/login", Status::Unauthorized, "Invalid input", signIn,
         LocalizationManager::Translate("error-invalid password")},
        {"sign-in, server error", "/login", Status::InternalServerError, "Oops", signIn,
         LocalizationManager::Translate("error-server error")},
        {"sign-in, a success that is no token", "/login", Status::Ok, "Welcome", signIn, refused + "Welcome"},
        {"sign-up, taken", "/register", Status::Conflict, "Already registered.", signUp,
         LocalizationManager::Translate("error-username email taken")},
        {"sign-up, address refused", "/register", Status::BadRequest, "Invalid email", signUp,
         LocalizationManager::Translate("error-invalid email")},
        {"sign-up, service down", "/register", Status::ServiceUnavailable, "Service Unavailable", signUp,
         refused + "Service Unavailable"},
    };
    for (const Case& c : cases) {
        server.answers = {{c.path, {c.status, c.body}}};
        // Taken before the step, so that a toast raised within the call itself is counted too.
        const int before = ToastCount();
        c.step();
        ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; })) << c.what;
        EXPECT_EQ(NewestToast(), c.toast) << c.what;
        // These three hold from row to row only because no row signs in, so the sign-in that
        // succeeds has to come after the loop.
        EXPECT_FALSE(menu.isLobbiesShown()) << c.what;
        EXPECT_TRUE(PlayerSettings::GetInstance().Username.isEmpty()) << c.what;
        EXPECT_FALSE(TurnExchange::HasToken()) << c.what;
    }

    // A token is a success.
    server.answers = {{"/login", {Status::Ok, kToken}},
                      {"/search", {Status::Ok, "No open lobbies"}},
                      {"/search_users", {Status::Ok, "{}"}}};
    signIn();
    // Waits for the request for the users as well as for the panel. The next table answers only
    // /delete, and a list request that came after the change would get a 404.
    ASSERT_TRUE(WaitFor([&] { return menu.isLobbiesShown() && server.asked.contains("/search_users"); }))
        << qPrintable(NewestToast());
    EXPECT_EQ(PlayerSettings::GetInstance().Username, "alice");
    EXPECT_EQ(TurnExchange::Token(), kToken);

    // A deletion that the server did not make keeps the account.
    server.answers = {{"/delete", {Status::ServiceUnavailable, "Service Unavailable"}}};
    int before = ToastCount();
    menu.DeleteAccount("alice", "secret");
    ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; }));
    EXPECT_EQ(NewestToast(), refused + "Service Unavailable");
    EXPECT_EQ(PlayerSettings::GetInstance().Username, "alice");
    EXPECT_EQ(PlayerSettings::GetInstance().Password, "secret");
    EXPECT_TRUE(menu.isLobbiesShown());
}

// The game and the real server judge an address by one rule, so that the game never sends one that the server refuses,
// and a name before the address is refused at both ends.
TEST_F(ExchangeReplies, AnAddressIsJudgedAlikeByTheGameAndTheServer)
{
    TurnServer real;
    ASSERT_TRUE(real.IsListening());
    PlayerSettings::GetInstance().TurnServer = real.Address();
    const struct {
        const char* address;
        bool isValid;
    } cases[] = {
        {"alice@example.org", true},
        {"o'hara+wargames@mail.example.co.uk", true},
        {"jürgen@bücher.de", true},
        {"a@b", true},
        {"Alice <alice@example.org>", false},
        {"<alice@example.org>", false},
        {"alice@example.org ", false},
        {"alice @example.org", false},
        {"alice", false},
        {"alice@", false},
        {"@example.org", false},
        {"alice@@example.org", false},
        {"alice..smith@example.org", false},
        {".alice@example.org", false},
        {"-alice@example.org", false},
        {"alice@-example.org", false},
        {"alice@example..org", false},
        {"\"alice smith\"@example.org", false},
        {"", false},
    };
    // Each row registers a new name, "player1" for the first, so a name already taken cannot be
    // the reason for a refusal.
    int account = 0;
    const QObject context;
    for (const auto& c : cases) {
        EXPECT_EQ(MultiplayerMenu::CheckEmailAddress(c.address), c.isValid) << c.address;
        // The server is asked without the game's check, as any client may.
        std::optional<ExchangeReply> reply;
        TurnExchange::Post("/register",
                           {{"username", QString("player%1").arg(++account)},
                            {"password", TurnExchange::Sha256("secret")},
                            {"email", QString::fromUtf8(c.address)},
                            {"platform", TurnExchange::kPlatform}},
                           &context, [&](const ExchangeReply& p_reply) { reply = p_reply; });
        // The optional tells a reply that has not come from one that reports a failure. The latter
        // has a value and is judged below.
        ASSERT_TRUE(WaitFor([&] { return reply.has_value(); })) << c.address;
        EXPECT_EQ(reply->IsSuccess(), c.isValid) << c.address << " " << qPrintable(reply->Text());
        // The text is checked as well, since a refusal for some other reason would also be no
        // success.
        if (!c.isValid) {
            EXPECT_EQ(reply->Text(), "Invalid email") << c.address;
        }
    }
}

TEST_F(ExchangeReplies, APasswordResetReadsTheStatusFirstAndRefusesABlankPassword)
{
    MultiplayerMenu& menu = *MultiplayerMenu::instance;
    // The body is one that the menu knows, but under a 404 the toast is the name of the status.
    // The same body under a 200 below gives the translated text about the address.
    server.answers = {{"/password_request", {Status::NotFound, "Invalid email"}}};
    int before = ToastCount();
    menu.RequestNewPassword("alice", "alice@example.org");
    ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; }));
    EXPECT_EQ(NewestToast(), "NotFound");
    EXPECT_FALSE(menu.isPinRequested());

    server.answers = {{"/password_request", {Status::Ok, "Invalid email"}}};
    before = ToastCount();
    menu.RequestNewPassword("alice", "alice@example.org");
    ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; }));
    EXPECT_EQ(NewestToast(), LocalizationManager::Translate("error-invalid email"));

    server.answers = {{"/password_request", {Status::Ok, "PIN sent"}}};
    menu.RequestNewPassword("alice", "alice@example.org");
    ASSERT_TRUE(WaitFor([&] { return menu.isPinRequested(); }));

    // A blank password could never sign in, so it is not sent.
    server.asked.clear();
    before = ToastCount();
    menu.SetNewPassword("alice", " ", " ", "123456");
    // Checked without waiting: the refusal comes within the call, before a server could have
    // answered.
    EXPECT_EQ(ToastCount(), before + 1);
    EXPECT_EQ(NewestToast(), LocalizationManager::Translate("error-empty password"));
    // The condition cannot hold, so the whole 0.3 is waited out. A request sent by mistake gets
    // time to arrive; without the wait the empty list would prove little.
    WaitFor([] { return false; }, 0.3);
    EXPECT_TRUE(server.asked.isEmpty());

    // A success status is not enough for a reset either: with "Invalid PIN" as its body the player
    // is told that the reset failed.
    server.answers = {{"/password_reset", {Status::Ok, "Invalid PIN"}}};
    before = ToastCount();
    menu.SetNewPassword("alice", "new secret", "new secret", "123456");
    ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; }));
    EXPECT_EQ(NewestToast(), LocalizationManager::Translate("error-password reset"));
}

// A status is told by its number, in the brackets of the player's language.
TEST_F(ExchangeReplies, AStatusIsToldInThePlayersLanguage)
{
    const ExchangeReply reply{.status = 503};
    EXPECT_EQ(reply.StatusNote(), "(Code: 503)");
    // The locale is static and would outlast this test, so it is reset at the end. The checks are
    // EXPECT, not ASSERT, so that a failure does not skip the reset.
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::CNS);
    EXPECT_EQ(reply.StatusNote(), QString::fromUtf8("（代码：503）"));
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::FR);
    EXPECT_EQ(reply.StatusNote(), "(Code : 503)");
    LocalizationManager::activeLocale.reset();
}

// An error page is no game id: nothing is uploaded under it.
TEST_F(ExchangeReplies, AHostingThatTheServerRefusesUploadsNothing)
{
    ASSERT_TRUE(HostPanel::instance);
    NewMap(8, 6);
    // Set by hand in place of choosing a map and its sides in the panel.
    HostPanel::instance->canHostByMail = true;
    server.answers = {{"/host", {Status::Ok, "<html>Error</html>"}}};
    const int before = ToastCount();
    MultiplayerMenu::instance->Host();
    const QString failed = LocalizationManager::Translate("error-game host");
    // Waits for this very text, not for the next toast, as others may come before it.
    ASSERT_TRUE(WaitFor([&] { return NewestToast() == failed; })) << qPrintable(toasts.join('|'));
    EXPECT_GT(ToastCount(), before);
    WaitFor([] { return false; }, 0.3);
    // The whole list is compared, so this rules out an /upload as well as a second try at /host.
    EXPECT_EQ(server.asked, QStringList{"/host"});
}

// A game from the server replaces the one on the device whole, its own flags included, or not at all.
TEST_F(ExchangeReplies, AJoinTakesTheGameWholeOrNotAtAll)
{
    MultiplayerMenu& menu = *MultiplayerMenu::instance;
    GameData& game = GameData::GetInstance();
    NewMap(8, 6).ScenarioName = "Served";
    // The order matters: the bytes are made while the map is called "Served" and before the flags
    // are set. Renaming the map and raising the flags afterwards makes the game on the device
    // differ from the served one in both.
    const QByteArray served = StaticClass::ObjectToByteArray(game);
    CurrentMap().ScenarioName = "Before";
    game.offlinePBEM = game.endOfTurnPanelOpen = game.gameFinishedButContinue = game.violatedIronmanRule = true;

    server.answers = {{"/join", {Status::Ok, "<html>Error</html>"}}};
    const int before = ToastCount();
    menu.canJoin = true;
    menu.JoinOpenGame();
    EXPECT_TRUE(menu.isLoading());
    ASSERT_TRUE(WaitFor([&] { return ToastCount() > before; }));
    EXPECT_FALSE(menu.isLoading());
    // The reply was a 200, so the failure has to be told as one of reading the game, not as a
    // refused request.
    EXPECT_FALSE(NewestToast().startsWith(LocalizationManager::Translate("error-request refused")))
        << "the page was read, and it is no game";
    EXPECT_EQ(CurrentMap().ScenarioName, "Before");
    EXPECT_TRUE(game.offlinePBEM && game.violatedIronmanRule);

    server.answers = {{"/join", {Status::Ok, served}}};
    menu.canJoin = true;
    menu.JoinOpenGame();
    ASSERT_TRUE(WaitFor([] { return CurrentMap().ScenarioName == "Served"; })) << qPrintable(NewestToast());
    // All four were true on the device and are false in the served bytes. One still true would
    // mean that the join had merged the two games.
    EXPECT_FALSE(game.offlinePBEM || game.endOfTurnPanelOpen || game.gameFinishedButContinue ||
                 game.violatedIronmanRule);
}

} // namespace
