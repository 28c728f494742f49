/*
 * Plays one online battle between two processes through a real turn server. The first test hosts
 * and starts this same executable again; the second test, run in that child, joins and answers.
 * The halves share no memory and keep in step only through what the server carries, so each waits
 * for a chat line, a room's state or a unit on the map that the other has caused. A text, a hex or
 * an order of steps changed in one half therefore has to be matched in the other.
 */
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "online/chat_box.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "support/battle_test.h"
#include "support/turn_server.h"
#include "support/window/online_window_test.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// Carries the server's address to the child and tells the halves apart: where it is set the
// hosting test skips itself, where it is not Bob's does.
constexpr char kServerVariable[] = "SALIENT_WALK_SERVER";
// Alice's infantry goes up to Bob's and attacks; Bob's draws back afterwards.
constexpr QPoint kAlices{3, 2}, kBesideBob{4, 2}, kBobs{5, 2}, kBobsRetreat{6, 1};

// The using declarations open BattleTest's helpers to a fixture that does not derive from it.
struct Staging : BattleTest {
    using BattleTest::AddRealUnit;
    using BattleTest::AddUnit;
    using BattleTest::GiveVP;
};

// Two real windows on one display, each a game of its own in a data folder of its own: Alice's is this program's,
// Bob's another run of it. They meet through a real server, and play as new players would.
class RealtimeWalk : public WindowTest {
protected:
    RealtimeWalk() { Resize(kTablet); }

    // Both halves call this and so play by the same rules. Whatever could hide a unit or leave an
    // outcome to chance is off: Bob's window must show Alice's infantry, and hers must show his
    // retreat.
    void EnterMenu(const QString& p_server)
    {
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings& rules = PlayerSettings::GetInstance();
        rules.TurnServer = p_server;
        rules.MoveCameraWithMouseOnEdge = rules.FollowAIMoves = false;
        rules.IsWeather = rules.Partisans = rules.IsFogOfWar = false;
        rules.Manpower = rules.TechTree = rules.ProductionTakesTime = false;
        rules.RandomDamageModifier = 0;
    }

    // As the network and the game go on; false when the real seconds are over.
    bool Await(const std::function<bool()>& p_condition, int p_seconds = 60)
    {
        // The default of 60 allows 1200 rounds, each with a Wait of 20 for the network and a
        // FastForward of 0.05 for the game, which adds up to 60 for the game.
        for (int wait = 0; wait < p_seconds * 20 && !p_condition(); ++wait) {
            Wait(20);
            FastForward(0.05);
        }
        // Asked once more, so that a change in the last round still counts; a condition must
        // therefore bear being called again and again.
        return p_condition();
    }

    void SignUp(const QString& p_name)
    {
        Click("openMultiplayer");
        Type("signUp.name", p_name);
        Type("signUp.password", "a long secret");
        Type("signUp.email", p_name + "@example.org");
        Click("signUp.agreement");
        Click("signUp.go");
        ASSERT_TRUE(Await([] { return Realtime::Connection().IsConnected(); }));
    }

    // Each window takes the keyboard back before it writes: the other may have had it.
    void Say(const QString& p_field, const QString& p_send, const QString& p_text)
    {
        Window().requestActivate();
        // The result is left aside: if the window does not become active in time, the typing is
        // tried all the same.
        Await([this] { return Window().isActive(); }, 5);
        Type(p_field, p_text);
        Click(p_send);
    }
    static bool HasToast(const QString& p_text)
    {
        // No toast panel counts as no toast, so this can be polled at any moment.
        for (int row = 0; Toasts::instance && row < Toasts::instance->rows.Count(); ++row)
            if (Toasts::instance->rows[row].text == p_text)
                return true;
        return false;
    }

    void PressStart()
    {
        // Called for the first start and again after Bob's reconnection, so it waits for the scene
        // and its map before it looks for the button.
        ASSERT_TRUE(Await([] { return Scenes::ActiveName() == SceneNames::kGame && MapGO::instance; }));
        FastForward(2);
        ASSERT_TRUE(Await([this] { return IsVisible("start.button"); }));
        Click("start.button");
        FastForward(1);
    }

    void Pick(QPoint p_hex)
    {
        const Vec2 centre = MapGO::FindHex(p_hex.x(), p_hex.y())->position;
        // The camera goes to the hex first, which puts the click in the view and clear of the
        // panels along its edges. The pixel is worked out only after Settle, when the camera
        // stands in its new place.
        CameraGO::instance->SetPosition(centre);
        Settle();
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(centre);
        Click(QPoint(int(pixel.x), int(pixel.y)));
        FastForward(3);
    }

    static const Unit* UnitAt(QPoint p_hex)
    {
        // The table can be empty while a poll runs, and that reads as no unit. The result points
        // into the current map, so it must not be kept across a wait in which the map may be
        // replaced.
        const Tile* tile = CurrentMap().TilesTable.empty() ? nullptr : &At(p_hex.x(), p_hex.y());
        return tile ? tile->GroundUnit.get() : nullptr;
    }
    static bool IsBobs(const Unit* p_unit) { return p_unit && p_unit->OwnerName == Countries::kPoland; }

    void EndTurn()
    {
        Click("hud.endTurn");
        FastForward(1);
        // The question does not have to come up, so it is answered only when it does.
        if (IsVisible("confirmation.yes"))
            Click("confirmation.yes");
        FastForward(2);
    }
};

TEST_F(RealtimeWalk, AliceHostsBobJoinsAndEachSeesTheOthersMoves)
{
    if (qEnvironmentVariableIsSet(kServerVariable))
        GTEST_SKIP() << "Bob's window runs the other half";
    TurnServer server{{}, {"--seat-seconds", "300"}};
    ASSERT_TRUE(server.IsListening());

    // Nine hexes by five. The victory points lie at the two ends of row 2 and the units at 3 and 5
    // between them, so one step to 4 brings Alice's infantry beside Bob's.
    DrawMap({".........", ".........", ".........", ".........", "........."}).ScenarioName = "Duel";
    Player& germany = AddSide(Countries::kNaziGermany, Factions::kAxis);
    Player& poland = AddSide(Countries::kPoland, Factions::kAllies);
    germany.IsPlayingFirst = true;
    germany.MoneyAmount = poland.MoneyAmount = 2000;
    Staging::AddRealUnit("Militia", germany, kAlices.x(), kAlices.y());
    Staging::AddUnit(poland, kBobs.x(), kBobs.y());
    Staging::GiveVP(germany, 0, 2);
    Staging::GiveVP(poland, 8, 2);
    Files::MakeFolder(Files::DataPath(kMapsFolder));
    // Saved before the menu is entered, since the hosting tab must list it as file.Duel. Bob's
    // half saves no such map: he plays the one that his host sends.
    GameData::GetInstance().Save("Duel");
    EnterMenu(server.Address());
    // She has played Bob before.
    PlayerSettings::GetInstance().Friends = std::vector<QString>{"Bob"};

    // Windows on one display take the keyboard from each other: Bob's comes once Alice has typed.
    SignUp("Alice");
    QProcess bob;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kServerVariable, server.Address());
    environment.remove("SALIENT_OWN_DISPLAY");
    bob.setProcessEnvironment(environment);
    // Bob's failures go straight into this test's output, where they can be read beside Alice's.
    bob.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter leaves a single test in the child, so it can start no further windows.
    bob.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=RealtimeWalk.BobsWindow", "--gtest_also_run_disabled_tests"});

    // In the lobby she hears of Bob as he comes, and they talk.
    Click("multiplayer.tabs.5");
    // Longer than the default, because Bob's process has yet to start, enter the menu and sign up.
    ASSERT_TRUE(Await([] { return HasToast("Bob is now online."); }, 120)) << "her friend's coming";
    ASSERT_TRUE(Await([] { return HasChatLine("Bob: Hello Alice, shall we play?"); }, 120));
    Say("chatBox.input", "chatBox.send", "Yes, I am making the room.");
    ASSERT_TRUE(Await([] { return HasChatLine("Alice: Yes, I am making the room."); }));
    InspectAtEverySize("walk-alice-lobby");
    Resize(kTablet);
    Click("multiplayer.tabs.4");
    FastForward(1);
    Click("file.Duel");
    FastForward(1);
    Click("multiplayer.hostRealtime");
    ASSERT_TRUE(Await([] { return RoomPanel::instance->isInRoom(); }));
    RoomPanel& room = *RoomPanel::instance;
    ASSERT_TRUE(Await([&] {
        // Alice, who made the room, is member 0 and Bob is member 1. Countries go by their index
        // in the room's list: he takes 2, and she takes 1 below.
        return room.members.Count() == 2 && room.members[1].isReady && room.members[1].country == 2;
    })) << "Bob came in, chose Poland and is ready";
    Click("room.member.0.country");
    Click("room.member.0.country.1");
    Click("room.member.0.ready");
    Click("room.member.0.first");
    ASSERT_TRUE(Await([this] { return IsVisible("room.start"); }));
    InspectAtEverySize("walk-alice-room");
    Resize(kTablet);
    Click("room.start");
    PressStart();
    Screenshot("walk-alice-battle");
    // The room talks on in the battle.
    Click("hud.chat");
    Say("chatBox.input", "chatBox.send", "Good luck.");
    ASSERT_TRUE(Await([] { return HasChatLine("Bob: You too."); }, 120));
    InspectAtEverySize("walk-alice-battle-chat");
    Resize(kTablet);
    Click("chat.close");

    // A move, an attack and a purchase.
    Pick(kAlices);
    Pick(kBesideBob);
    // The step must be done before the next pick, which is meant as an attack from this hex; Bob's
    // half proves it by his unit's lost health.
    ASSERT_TRUE(UnitAt(kBesideBob) && !IsBobs(UnitAt(kBesideBob)));
    Pick(kBobs);
    FastForward(3);
    Click("hud.store");
    // Read from the catalogue, so the test does not depend on which kind the store puts first.
    const QString kind = StoreGO::instance->catalogue[0].name;
    Click("store.add." + kind);
    Click("store.buy");
    FastForward(1);
    if (IsVisible("store"))
        Click("store.close");
    InspectAtEverySize("walk-alice-moved");
    Resize(kTablet);
    EndTurn();

    // Bob's connection is cut in his turn and comes back; he draws back, and Alice sees it.
    ASSERT_TRUE(Await([] { return IsBobs(UnitAt(kBobsRetreat)); }, 240)) << "Bob's retreat";
    FastForward(1);
    Screenshot("walk-alice-sees-bob");
    // Bob writes this before he draws back, so it is already on its way once the retreat shows.
    EXPECT_TRUE(Await([] { return HasChatLine("Bob: Back again."); })) << "the room's chat came back with him";
    // GoogleTest returns a nonzero code when a test fails, which is how Bob's expectations count
    // here too.
    ASSERT_TRUE(bob.waitForFinished(120'000));
    EXPECT_EQ(bob.exitCode(), 0) << "Bob's window saw all of it";
}

TEST_F(RealtimeWalk, BobsWindow)
{
    if (!qEnvironmentVariableIsSet(kServerVariable))
        GTEST_SKIP() << "Alice's test starts it";
    EnterMenu(qEnvironmentVariable(kServerVariable));
    SignUp("Bob");
    Click("multiplayer.tabs.5");
    Say("chatBox.input", "chatBox.send", "Hello Alice, shall we play?");
    ASSERT_TRUE(Await([] { return HasChatLine("Alice: Yes, I am making the room."); }, 120));
    ASSERT_TRUE(Await([this] { return IsVisible("lobby.room.0"); }));
    Screenshot("walk-bob-lobby");
    Click("lobby.room.0");
    ASSERT_TRUE(Await([] {
        const RoomPanel& room = *RoomPanel::instance;
        // He came in second and is member 1 in his own window as well; the clicks below rely on
        // that index.
        return room.isInRoom() && room.members.Count() == 2 && room.members[1].isLocal;
    }));
    FastForward(0.5);
    Click("room.member.1.country");
    Click("room.member.1.country.2");
    Click("room.member.1.ready");
    ASSERT_TRUE(Await([] { return RoomPanel::instance->members[1].isReady; }));
    Screenshot("walk-bob-room");
    PressStart();
    ASSERT_TRUE(Await([] { return HasChatLine("Alice: Good luck."); }, 120));
    Click("hud.chat");
    Say("chatBox.input", "chatBox.send", "You too.");
    Screenshot("walk-bob-battle-chat");
    Click("chat.close");

    // The whole of Alice's turn in one condition: a unit beside Bob's, his own alive but below
    // full health, and exactly one German unit in reserve, which is the purchase.
    const auto hasSeenAlice = [] {
        const Player* germany = GameData::GetInstance().FindPlayerByName(Countries::kNaziGermany);
        const Unit* bobs = UnitAt(kBobs);
        return UnitAt(kBesideBob) && bobs && bobs->CurrHP < bobs->MaxHP && germany &&
               std::ranges::count(germany->ListOfUnits, true, &Unit::IsReserve) == 1;
    };
    ASSERT_TRUE(Await(hasSeenAlice, 240)) << "Alice's move, attack and purchase";
    InspectAtEverySize("walk-bob-sees-alice");
    Resize(kTablet);
    ASSERT_TRUE(Await([] { return TurnState::currPlayer && TurnState::currPlayer->Name == Countries::kPoland; }, 120));

    Realtime::Connection().Cut();
    // Only compared, never followed: the old map may be gone by then. A different pointer shows
    // that the game was loaded anew, which being joined again would not prove by itself.
    const MapGO* before = MapGO::instance;
    ASSERT_TRUE(
        Await([&] { return Realtime::Connection().IsJoined() && MapGO::instance && MapGO::instance != before; }, 120))
        << "back on his seat, with the host's game";
    PressStart();
    if (IsVisible("summary"))
        Click("summary.close");
    Screenshot("walk-bob-back");
    Click("hud.chat");
    Say("chatBox.input", "chatBox.send", "Back again.");
    ASSERT_TRUE(Await([] { return HasChatLine("Bob: Back again."); }));
    Click("chat.close");
    Pick(kBobs);
    Pick(kBobsRetreat);
    ASSERT_TRUE(IsBobs(UnitAt(kBobsRetreat)));
    EndTurn();
    // This condition never holds. It keeps the network and the game going for 60 rounds, so that
    // the end of the turn can reach Alice before this process exits.
    Await([] { return false; }, 3);
}

} // namespace
