/*
 * Walks through the game's menus, battles and editors as a player would, by clicking named
 * controls, and has the screens inspected at every size. ScreensTest holds the shared steps, and
 * the fixtures with a parameter repeat whole walks in each of twenty languages. Steps build on one
 * another: a control can be clicked only while its panel is open, so helpers leave a state that
 * their callers count on. FastForward moves the game on, while Wait and AwaitServer let real time
 * pass for a pointer at rest or a server's answer.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "content/databases.h"
#include "content/mod.h"
#include "content/mod_loader.h"
#include "editor/events/event_panel.h"
#include "engine/audio.h"
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/display_texts.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "online/chat_box.h"
#include "online/lobby.h"
#include "online/multiplayer_menu.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/room_panel.h"
#include "online/room_words.h"
#include "server/server_client.h"
#include "support/turn_server.h"
#include "support/window/window_test.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/store/store.h"

namespace {
// Starts as a new player does: at the main menu, with an empty data folder.
class ScreensTest : public WindowTest {
protected:
    ScreensTest()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        // The pointer rests wherever a test last put it; near an edge it would otherwise carry the
        // camera away.
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    void Inspect(const QString& p_name)
    {
        // The inspection goes through other sizes, so the tablet size that the walks work in is
        // set again afterwards. The prefix keeps one language's pictures apart from another's.
        InspectAtEverySize(_prefix + p_name);
        Resize(kTablet);
    }

    void Visit(const QString& p_button, const QString& p_screen)
    {
        Click(p_button);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that must
        // stop as well have to ask HasFatalFailure.
        ASSERT_TRUE(IsVisible(p_screen)) << qPrintable(p_screen);
        Inspect(p_screen);
        Click(p_screen + ".close");
    }

    // Each tab of a strip, by its index.
    void InspectTabs(const QString& p_strip, const QString& p_name)
    {
        // Ends at the first index that shows no tab, so no count is needed, but the indices must
        // run from 0 without a gap.
        for (int tab = 0; IsVisible(p_strip + "." + QString::number(tab)); ++tab) {
            Click(p_strip + "." + QString::number(tab));
            Inspect(p_name + "-" + QString::number(tab));
        }
    }

    // A card that shows while the pointer rests on its control, which moves with the size.
    void InspectHovered(const QString& p_control, const QString& p_card)
    {
        for (const QSize size : {kPhone, kTablet, kDesktop}) {
            Resize(size);
            Hover(p_control);
            // The card comes up for a pointer that rests, so real time has to pass before it is
            // looked for.
            Wait(300);
            EXPECT_TRUE(IsVisible(p_card)) << qPrintable(p_card);
            Screenshot(_prefix + p_card);
            ExpectFinishedScreen(_prefix + p_card);
        }
        // Moves the pointer to the left edge, halfway down, so that the card does not stay over
        // whatever the caller clicks next.
        Hover(QPoint(1, Window().height() / 2));
        Resize(kTablet);
    }

    // The store's first kind goes into the basket and is bought; the reserve, where it waits, is looked at too.
    void BuyTheFirstKindAndLookAtTheReserve()
    {
        Click("hud.store");
        // The name is taken from the catalogue because the controls of a kind carry it: store.add
        // for the basket and store.unit for its details.
        const QString kind = StoreGO::instance->catalogue[0].name;
        Click("store.add." + kind);
        Click("store.unit." + kind);
        Inspect("store");
        Click("store.buy");
        // The purchase may bring up the reserve by itself. The button is pressed only if it did
        // not, as a press on an open panel could close it again.
        if (!IsVisible("reserve"))
            Click("hud.reserve");
        Inspect("reserve");
        Click("reserve.close");
    }

    // The server answers in real time, however fast the game runs.
    bool AwaitServer(const std::function<bool()>& p_condition)
    {
        // Gives up after 400 waits. The condition is asked once more after the loop, so an answer
        // that came during the last wait still counts.
        for (int wait = 0; wait < 400 && !p_condition(); ++wait)
            Wait(50);
        return p_condition();
    }

    // The multiplayer menu's panels: signing up, the games by mail, hosting and the players.
    void WalkTheMultiplayerMenu(const TurnServer& p_server)
    {
        // The server belongs to the caller and must outlive the walk, which leaves the menu open
        // and signed in as Alice for the steps that follow.
        ASSERT_TRUE(p_server.IsListening());
        PlayerSettings::GetInstance().TurnServer = p_server.Address();
        Click("openMultiplayer");
        ASSERT_TRUE(IsVisible("multiplayer"));
        Inspect("multiplayer-sign-up");

        Type("signUp.name", "Alice");
        Type("signUp.password", "a long secret");
        Type("signUp.email", "alice@example.org");
        Click("signUp.agreement");
        Click("signUp.go");
        ASSERT_TRUE(AwaitServer([] { return MultiplayerMenu::instance->isLobbiesShown(); }));
        FastForward(1);
        Inspect("multiplayer-no-games");

        Click("multiplayer.tabs.4");
        FastForward(1);
        // The list names its rows by the title in the chosen language, so the control's name has
        // to be built from that title as well.
        Click("file." + ScenarioTitle("Poland 1939"));
        FastForward(1);
        Click("host.side.0.player");
        Click("host.side.1.player");
        Click("host.side.0.first");
        for (const char* control : {"host.side.0.income", "host.side.0.first", "host.freeForAll"})
            EXPECT_NE(Reach(control).property("tooltip").toString(), "") << control << " says what it changes";
        Inspect("multiplayer-host");
        Click("multiplayer.host");
        // The hosted game has to come back from the server before its row can be clicked.
        ASSERT_TRUE(AwaitServer([] { return MultiplayerMenu::instance->gameSlots.Count() > 0; }));
        Click("multiplayer.game.0");
        Inspect("multiplayer-open-games");
        // The toast of the hosted game lies over the tabs until it is read.
        while (IsVisible("toast.close"))
            Click("toast.close");
        Click("multiplayer.tabs.3");
        FastForward(1);
        // A ratio shows the decimals that it was worked out to. The players come from the server after the games, and
        // a list that came later would replace the veteran laid over it: this server has none to list.
        EXPECT_EQ(MultiplayerMenu::instance->gameFilter(), "players");
        ASSERT_TRUE(AwaitServer([] { return MultiplayerMenu::instance->isNoGamesShown(); }));
        OnlineUser veteran;
        veteran.username = "Veteran";
        veteran.platform = "Android";
        // 29 won to 100 lost is 0.29, which binary numbers hold as slightly less. Cutting after
        // two decimals therefore gives the 0.28 expected below, where rounding would show 0.29.
        veteran.matchWon = 29;
        veteran.matchLost = 100;
        MultiplayerMenu::instance->CalculateAndOrderUsersRatio({{veteran.username, veteran}});
        MultiplayerMenu::instance->OrganizeLeaderboard("won");
        EXPECT_TRUE(AwaitServer([this] {
            // The decimal point comes from the chosen culture, since some of the languages write a
            // comma.
            return VisibleTexts().contains("0" + StaticClass::GetCultureInfo().decimalPoint() + "28");
        })) << qPrintable(VisibleTexts().join('|'));
        Inspect("multiplayer-players");
    }

    // From the editors' menu to a tank's form in the unit editor, looked at.
    void OpenTheSomuaInTheUnitEditor()
    {
        // Needs the editors' menu open and leaves the unit's form open, so closing it is up to the
        // caller.
        Click("openUnitEditor");
        Type("unitEditor.search", "somua");
        Click("unitEditor.find");
        Click("entry.Somua S35");
        ASSERT_TRUE(IsVisible("unitEditor.form"));
        Inspect("unit-editor");
    }

    // The unit, tile, hero and country editors and the mods panel.
    void WalkTheContentEditors()
    {
        Click("editors");
        Inspect("editors-menu");
        Click("openMods");
        // This mod stays until the end of the walk, where deleting it must take away both its row
        // and its folder.
        Type("mods.name", "Desert Rats");
        Click("mods.create");
        ASSERT_TRUE(IsVisible("mod.Desert Rats"));
        Click("mod.Desert Rats");
        Inspect("mods");
        Click("mods.close");

        OpenTheSomuaInTheUnitEditor();
        // The helper's own ASSERT only returned from the helper; without this the walk would go on
        // clicking in a form that never opened.
        if (HasFatalFailure())
            return;
        // Checked in English alone: a longer label in another language may give way to its icon.
        if (PlayerSettings::GetInstance().Language == GameLanguages::EN) {
            EXPECT_EQ(Reach("unitEditor.reset").property("text").toString(), "Reset selected unit")
                << "a label with room";
        }
        // Scrolls the form, so that a second set of pictures shows fields that the first could
        // not.
        Wheel(CentreOf("unitEditor.form"), -4);
        Inspect("unit-editor-fields");
        Click("unitEditor.close");

        Click("openTileEditor");
        Click("tileEditor.find");
        Click("entry.City");
        ASSERT_TRUE(IsVisible("tileEditor.form"));
        Inspect("tile-editor");
        Click("tileEditor.close");
        FastForward(3);

        Click("openHeroesEditor");
        Click("heroesEditor.new");
        ASSERT_TRUE(IsVisible("heroesEditor.form"));
        Inspect("heroes-editor");
        Click("heroesEditor.close");
        FastForward(3);

        Click("openCountryEditor");
        Click("countryEditor.new");
        Inspect("country-editor");
        Click("countryEditor.close");
        FastForward(3);

        Click("openMods");
        // This press only asks. The row and the folder may be gone only after the yes.
        Click("mod.delete.Desert Rats");
        Inspect("mod-deletion");
        Click("confirmation.yes");
        FastForward(1);
        EXPECT_FALSE(IsVisible("mod.Desert Rats"));
        EXPECT_FALSE(QFileInfo::exists(Files::DataPath("MODS/Desert Rats")));
    }

    // Chosen on the language panel, as a player would; the screenshots then carry the language's code.
    void ChooseLanguage(const QString& p_code)
    {
        // The game starts in English, so there is nothing to choose, and English pictures keep
        // their names without a prefix.
        if (p_code == "EN")
            return;
        Click("language");
        Click("language." + p_code);
        ASSERT_EQ(LanguageCode(PlayerSettings::GetInstance().Language), p_code);
        _prefix = p_code.toLower() + '-';
    }

    // Gives the title in the language that is set at the moment of the call, so the language must
    // be chosen first.
    static QString ScenarioTitle(const QString& p_file) { return StaticClass::GetLocalizedScenario(p_file + ".sav"); }

    void AwaitBattle()
    {
        // Follows a press on a menu's start button. It waits for the battle's scene and then gets
        // past the battle's own start panel, so callers can give orders at once.
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
        FastForward(2);
        Click("start.button");
        FastForward(2);
    }

    // The language's code in lower case with a hyphen, such as "de-", or empty for English.
    QString _prefix;
};

// The languages with a table of their own, and English.
class EveryScreenAndPanel : public ScreensTest, public testing::WithParamInterface<const char*> {};

// A test that begins on the main menu in one of the languages.
class InEveryLanguage : public ScreensTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        const QString code = GetParam();
        // English needs no table. Another language without its file is skipped here, and a skip in
        // SetUp also keeps the test's body from running. The codes must be ones that
        // ParseLanguageCode knows, as its result is used unchecked.
        if (code != "EN" && !QFileInfo::exists(Locale_Base::FilePath(*ParseLanguageCode(code))))
            GTEST_SKIP() << "no table yet";
        ChooseLanguage(code);
    }
};

// The editors, whose labels sit in narrow cells, in every language.
class EveryEditorPanel : public InEveryLanguage {};
// The multiplayer menu and its lobbies, in every language.
class EveryOnlineScreen : public InEveryLanguage {};

TEST_F(ScreensTest, EveryMenuFitsEverySize)
{
    Inspect("main-menu");
    Visit("language", "languages");
    Visit("openSettings", "settings");
    Click("play");
    Visit("openSaves", "saves");

    Click("openScenarios");
    Click("file.Poland 1939");
    FastForward(1);
    Inspect("scenarios");
    Click("scenarios.close");

    Click("openCampaigns");
    // The choices are made in order: the country, then the front, then the year.
    for (const char* choice : {"Nazi Germany", "Eastern", "1941"})
        Click(QString("campaign.") + choice);
    Inspect("campaigns");
    for (const char* choice : {"Japan", "Eastern", "1944"})
        Click(QString("campaign.") + choice);
    Inspect("campaigns-japan");
    Click("campaigns.close");

    Click("openMapEditor");
    Inspect("map-editor-list");
    Click("mapEditorMenu.close");

    Click("openGenerator");
    Inspect("generator");
    Click("generator.start");
    AwaitBattle();
    EXPECT_EQ(GameData::GetInstance().listOfPlayers.size(), 2u);
}

TEST_P(EveryOnlineScreen, TheMultiplayerMenuFitsEverySize)
{
    // Declared before Bob's connection and so destroyed after it: the connection never outlives
    // its server.
    TurnServer server;
    WalkTheMultiplayerMenu(server);
    if (HasFatalFailure())
        return;

    // Bob hosts a real-time game, which shows in the lobby; then Alice hosts one, and he comes into hers.
    RoomConnection bob;
    bob.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("Bob"));
    ASSERT_TRUE(AwaitServer([&] { return bob.IsConnected(); }));
    // Bob's connection lives in this same process. The game's own is made current again, so that
    // the panels go on showing Alice's side.
    Realtime::Connection().MakeCurrent();
    bob.CreateRoom("Bob1", 4, LobbyPanel::RoomProperties(GameData::GetInstance(), PlayerSettings::GetInstance()),
                   LobbyPanel::LobbyKeys(), RoomWords::JoiningProperties());
    Click("multiplayer.tabs.5");
    ASSERT_TRUE(AwaitServer([] { return LobbyPanel::instance->rooms.Count() == 1; }));
    // He says hello in the lobby, and the tab marks the line that Alice has not read.
    ChatConnection bobChat(bob);
    bobChat.Subscribe("English");
    // Alice's window must know of Bob in the channel before he speaks, which shows that the
    // subscription has gone through.
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance->users.Count() == 1; }));
    bobChat.Publish("English", "Anyone for Poland 1939? I take the Germans.");
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance->lines.Count() == 1; }));
    FastForward(1.5);
    EXPECT_TRUE(IsVisible("multiplayer.tabs.5.mark"));
    Inspect("multiplayer-lobby");
    Click("chatBox.input");
    EXPECT_FALSE(IsVisible("multiplayer.tabs.5.mark")) << "read once the field is taken";
    // With his own room gone, the lobby that Bob reads below holds only the room that Alice makes,
    // so taking its first entry is enough.
    bob.LeaveRoom();
    Click("multiplayer.tabs.4");
    FastForward(1);
    Click("file." + ScenarioTitle("Poland 1939"));
    FastForward(1);
    Click("multiplayer.hostRealtime");
    ASSERT_TRUE(AwaitServer([&] { return RoomPanel::instance->isInRoom() && !bob.Lobby().empty(); }));
    bob.JoinRoom(bob.Lobby().begin()->first, RoomWords::JoiningProperties());
    // A second row alone is not enough, as it may still be a placeholder; the pictures need Bob
    // himself.
    ASSERT_TRUE(AwaitServer(
        [] { return RoomPanel::instance->members.Count() > 1 && !RoomPanel::instance->members[1].isPlaceholder; }));
    Click("room.member.0.country");
    Click("room.member.0.country.1");
    Click("room.member.0.ready");
    ASSERT_TRUE(AwaitServer([] { return RoomPanel::instance->members[0].isReady; }));
    // The room's chat is a channel named after the room, so Bob can subscribe only once he has
    // joined and knows the name.
    bobChat.Subscribe(bob.RoomName());
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance->users.Count() == 1; }));
    bobChat.Publish(bob.RoomName(), "Ready when you are.");
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance->lines.Count() == 1; }));
    FastForward(1);
    Inspect("multiplayer-room");
    Click("room.leave");
    ASSERT_TRUE(AwaitServer([] { return !RoomPanel::instance->isInRoom(); }));
    Click("multiplayer.close");
}

TEST_F(ScreensTest, TheChatOfARealtimeBattleFitsEverySize)
{
    TurnServer server({}, {"--administrators", "admiral"});
    ASSERT_TRUE(server.IsListening());
    PlayerSettings& account = PlayerSettings::GetInstance();
    account.TurnServer = server.Address();
    account.Username = "anna";
    account.Password = "a long secret";
    // Three kinds of speaker follow from this: boris is a friend, admiral is named to the server
    // as an administrator, and carol is neither. The friend dora never connects.
    account.Friends = std::vector<QString>{"boris", "dora"};
    const QJsonObject joining{{"PlrPlgFrst", false}, {"PlrRdy", false}, {"PlyrCtry", "None"}, {"PlyrNme", "None"}};
    // The others talk through the connection alone; Anna's is the battle's room.
    std::vector<std::unique_ptr<RoomConnection>> others;
    // Declared after the connections and so destroyed before them. Each connection is held by
    // pointer, which keeps it at one address while the vector grows, as its chat was built on a
    // reference to it.
    std::vector<std::unique_ptr<ChatConnection>> chats;
    for (const QString name : {"boris", "admiral", "carol"}) {
        others.push_back(std::make_unique<RoomConnection>(nullptr, false));
        chats.push_back(std::make_unique<ChatConnection>(*others.back()));
        others.back()->Connect(server.RoomsAddress(), ServerClient(server.Port()).Register(name));
    }
    RoomConnection anna;
    anna.Connect(server.RoomsAddress(), ServerClient(server.Port()).Register("anna"));
    ASSERT_TRUE(AwaitServer([&] {
        return anna.IsConnected() &&
               std::ranges::all_of(others, [](const auto& p_other) { return p_other->IsConnected(); });
    }));
    anna.CreateRoom("anna1", 4, {{"Hst", "anna"}}, {"Hst"}, joining);
    // The others join by name, so the room must first have reached the lobby; boris's view stands
    // for all three.
    ASSERT_TRUE(AwaitServer([&] { return anna.IsJoined() && others[0]->Lobby().contains("anna1"); }));
    for (const auto& other : others)
        other->JoinRoom("anna1", joining);
    // Anna and the three others fill the room's 4 places.
    ASSERT_TRUE(AwaitServer([&] { return anna.Members().size() == 4; }));
    for (const auto& chat : chats)
        chat->Subscribe("anna1");

    ChooseScenario("Poland 1939");
    Click("scenarios.start");
    AwaitBattle();
    const QString link = "https://example.com/warsaw-1939?front=west&bridges=\"all\"";
    // The three lines bring a mention with a link, an administrator's words and a text with tags
    // into one picture.
    chats[0]->Publish("anna1", "@anna your move, and mind the bridges at Warsaw: " + link);
    chats[1]->Publish("anna1", "Play fair, both of you.");
    chats[2]->Publish("anna1", "<b>Hello</b>, I am new here");
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance && MultiplayerChat::instance->lines.Count() == 3; }));
    Click("hud.chat");
    ASSERT_TRUE(IsVisible("chatBox"));
    Type("chatBox.input", "Moving on Kutno now.");
    Click("chatBox.send");
    ASSERT_TRUE(AwaitServer([] { return MultiplayerChat::instance->lines.Count() == 4; }));
    Inspect("chat");
    // The link opens the very address that was written, its ampersand and quotes included.
    const QQuickItem* line = nullptr;
    // A std::function, because a lambda cannot call itself by name. It goes through the whole tree
    // under the list and keeps the last text that holds the link's words.
    const std::function<void(const QQuickItem&)> search = [&](const QQuickItem& p_item) {
        for (const QQuickItem* item : p_item.childItems()) {
            if (item->inherits("QQuickText") && item->property("text").toString().contains("warsaw-1939"))
                line = item;
            search(*item);
        }
    };
    search(Reach("chatBox.lines"));
    ASSERT_TRUE(line);
    QPointF onLink(-1, -1);
    // Where the link lies depends on how the text wraps, so the label is probed every 4 pixels
    // from its corner. An x below 0 means not found yet, and the first hit ends both loops.
    for (qreal y = 1; y < line->height() && onLink.x() < 0; y += 4)
        for (qreal x = 1; x < line->width() && onLink.x() < 0; x += 4) {
            QString found;
            // The text item's linkAt is reached by name through the meta-object, and invokeMethod
            // takes no const object, hence the cast.
            QMetaObject::invokeMethod(const_cast<QQuickItem*>(line), "linkAt", Q_RETURN_ARG(QString, found),
                                      Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!found.isEmpty())
                onLink = {x, y};
        }
    ASSERT_GE(onLink.x(), 0);
    // The point found is in the label's own coordinates, while the click needs the window's.
    Click(line->mapToScene(onLink).toPoint());
    EXPECT_EQ(OpenedUrls(), QStringList{link});
    Click("chatBox.users");
    // Who is there stands beside what is said, never over it.
    for (const QSize size : {kPhone, kTablet, kDesktop}) {
        Resize(size);
        const auto place = [this](const QString& p_name) {
            const QQuickItem& item = Reach(p_name);
            // Both rectangles are taken to the scene's coordinates, as the two items need not
            // share a parent.
            return item.mapRectToScene({{}, item.size()});
        };
        EXPECT_FALSE(place("chatBox.lines").intersects(place("chatBox.userList"))) << size.width();
    }
    Resize(kTablet);
    Click("chatBox.user.admiral");
    Inspect("chat-friend");
}

TEST_F(ScreensTest, TheManualButtonOpensThePlayersManual)
{
    // Notes the paths down instead of opening a viewer on the machine that runs the test.
    struct Recorder : Desktop {
        void OpenPath(const QString& p_path) override { opened << p_path; }
        QStringList opened;
    };
    Desktop& usual = Desktop::Current();
    Recorder desktop;
    Desktop::Install(&desktop);
    Click("manual");
    // Put back before anything is asserted: a failed ASSERT leaves the test, and the game would
    // keep a pointer to a local object that is gone.
    Desktop::Install(&usual);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].endsWith("/manual.html")) << qPrintable(desktop.opened[0]);
    EXPECT_TRUE(Files::Read(desktop.opened[0]).contains("the player's manual"));
}

TEST_F(ScreensTest, SettingsAndKeysAreKept)
{
    Click("openSettings");
    Click("tggl-fog of war");
    Click("settings.page.6");
    // The press on the row makes it wait for a key, and the next one, J, becomes the new binding.
    Click("key.Undo");
    Press(Qt::Key_J);
    Click("settings.close");

    PlayerSettings& settings = PlayerSettings::GetInstance();
    // Both values are now changed in memory only. If the panel had not written the file, true and
    // U would still stand after Load.
    settings.IsFogOfWar = true;
    settings.Undo = KeyCode::U;
    PlayerSettings::Load();
    // Asked for anew instead of through the reference above, in case Load puts another object in
    // place.
    EXPECT_FALSE(PlayerSettings::GetInstance().IsFogOfWar);
    EXPECT_EQ(PlayerSettings::GetInstance().Undo, KeyCode::J);
}

TEST_F(ScreensTest, AnEnabledModBringsItsWallpaperMusicUnitsAndPictures)
{
    const QString mod = Files::DataPath("MODS/Night");
    const QString wallpaper = mod + "/Wallpapers/night.png";
    // The picture belongs to the unit by its path: the country's folder and then the unit's name.
    // It has to match the name given to the copy below, or the store would show another portrait.
    const QString portrait = mod + "/Graphics/Units/USA/Night raiders.png";
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const QString& path : {wallpaper, portrait}) {
        Files::MakeFolder(QFileInfo(path).path());
        picture.save(path);
    }
    Files::MakeFolder(mod + "/Musics");
    // A built-in click serves as the music, since only the name of the chosen clip is checked.
    QFile::copy(BuiltIn::FindSound("Sounds/UI/Click"), mod + "/Musics/nocturne.ogg");
    const UnitList kinds = StaticClass::GetAllUnits();
    // A copy of a built-in kind, so the mod's unit is complete and differs only in its name, and
    // the kind in the shared list stays as it was.
    const auto raiders = std::make_shared<Unit>(**std::ranges::find_if(
        kinds, [](const auto& p_kind) { return p_kind->Country == "USA" && p_kind->Name == "Militia"; }));
    raiders->Name = "Night raiders";
    CustomUnits units;
    units.ListOfCustomUnits = {raiders};
    Files::WriteIfChanged(CustomUnits::StandardPath(mod), StaticClass::ObjectToByteArray(units));

    // The mod is listed before LoadAllMods, which is to pick it up. With the tech tree off, no
    // research stands between the new unit and the store.
    PlayerSettings::GetInstance().ListOfMods = std::vector<QString>{"Night"};
    PlayerSettings::GetInstance().TechTree = false;
    StaticClass::LoadAllMods();
    FastForward(2);
    EXPECT_EQ(Reach("wallpaper").property("path").toString(), wallpaper);
    EXPECT_TRUE(SoundSources::music_Source.Clip().endsWith("nocturne.ogg"));

    ChooseScenario("Tutorial");
    Click("scenarios.start");
    AwaitBattle();
    Click("hud.store");
    Click("store.unit.Night raiders");
    EXPECT_EQ(StoreGO::instance->selected().picture, portrait);
    Screenshot("store-modded");
}

TEST_F(ScreensTest, ACampaignGoesOnWithItsCoreUnitsByMouseAndByTouch)
{
    // Asks for the player at each call, because the next battle brings a new one.
    const auto countCoreUnits = [] { return TurnState::humanPlayer->CountCurrCoreUnits(); };
    for (const bool byTouch : {false, true}) {
        // The same campaign is played twice, once with each way of pressing, so a button that
        // answers only the mouse fails in the second round.
        const auto use = [&](const QString& p_button) { byTouch ? Tap(p_button) : Click(p_button); };
        for (const char* button :
             {"play", "openCampaigns", "campaign.Nazi Germany", "campaign.Eastern", "campaign.1939", "campaigns.start"})
            use(button);
        AwaitBattle();
        const QString firstBattle = CurrentMap().ScenarioName;
        Player& us = *TurnState::currPlayer;
        const int coreUnits = countCoreUnits();
        ASSERT_GT(coreUnits, 0);
        // This reference and the player above belong to the first battle and must not be used once
        // the next one is loaded. The custom name is what finds the unit again there.
        Unit& veteran = **std::ranges::find_if(us.ListOfUnits, &Unit::IsCoreUnit);
        veteran.ForcedCustomName = "The Old Guard";

        // Walks a copy, since capturing a hex may change the list of victory points during the
        // loop.
        for (TileGO* hex : std::vector(MapGO::listOfAllVps.begin(), MapGO::listOfAllVps.end())) {
            // Only the primary objectives that others still hold are taken, which is enough to
            // win.
            if (hex->tile->PrimaryObjective && hex->tile->ownerPlayer != &us)
                hex->CaptureVP(veteran);
        }
        FastForward(2);
        use("end.next.0");
        ASSERT_TRUE(FastForwardUntil([&] { return CurrentMap().ScenarioName != firstBattle; }, 10));
        AwaitBattle();
        // At least as many, because the next battle may add core units of its own.
        EXPECT_GE(countCoreUnits(), coreUnits);
        // Exactly one: the veteran must be neither lost nor doubled on the way.
        EXPECT_EQ(std::ranges::count(TurnState::humanPlayer->ListOfUnits, "The Old Guard", &Unit::ForcedCustomName), 1);
        use("hud.menu");
        // Back on the main menu, where the second round begins like the first.
        use("menu.mainMenu");
        FastForward(1);
    }
}

TEST_F(ScreensTest, AMailedTurnIsSavedRenamedLoadedAndDeleted)
{
    ChooseScenario("Tutorial");
    for (const char* button : {"side.1.player", "scenarios.byMail", "scenarios.start"})
        Click(button);
    AwaitBattle();
    Click("hud.endTurn");
    Click("confirmation.yes");
    FastForward(2);

    const QDir saves(Files::DataPath(kSavesFolder));
    // The save is found by the country whose turn comes next; the rest of its name is left open.
    const QStringList mailed = saves.entryList({"*Italy*.sav"});
    ASSERT_EQ(mailed.size(), 1);
    // Enters the menu afresh each time, so it works from a battle as well as from the menu.
    const auto choose = [&](const QString& p_name) {
        Enter(SceneNames::kMainMenu);
        Click("play");
        Click("openSaves");
        FastForward(1);
        Click("file." + p_name);
    };
    // The list shows saves without their ending, so the four characters of ".sav" are cut off.
    choose(mailed.first().chopped(4));
    Type("saves.name", "To Rome");
    Click("saves.rename");
    // Nothing is chosen again after the renaming, so the selection has to follow the file to its
    // new name.
    Click("saves.load");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    FastForward(2);
    EXPECT_EQ(TurnState::currPlayer->Country, Countries::kItaly);

    choose("To Rome");
    Click("saves.delete");
    EXPECT_FALSE(saves.exists("To Rome.sav"));
}

TEST_F(ScreensTest, AScenarioIsStartedStaffedSavedAndContinued)
{
    PlayerSettings& rules = PlayerSettings::GetInstance();
    rules.TechTree = rules.Policies = true;
    ChooseScenario("Poland 1939");
    Click("scenarios.start");
    AwaitBattle();
    Player& us = *TurnState::currPlayer;
    us.MoneyAmount = 3000;

    Visit("hud.research", "research");
    Visit("hud.policies", "policies");
    Visit("hud.diplomacy", "diplomacy");
    Visit("hud.orderOfBattle", "oob");

    const size_t army = us.ListOfUnits.size();
    BuyTheFirstKindAndLookAtTheReserve();
    // A unit waiting in the reserve already counts among the player's units, hence one more than
    // before.
    ASSERT_EQ(us.ListOfUnits.size(), army + 1);

    const int money = us.MoneyAmount;
    EXPECT_LT(money, 3000);
    // Saves the game that "continue" is to bring back. The money and the army's size were noted as
    // plain numbers, because the player object belongs to the battle that is being left.
    Press(Qt::Key_F5);
    Click("hud.menu");
    Click("menu.mainMenu");
    FastForward(1);
    Click("continue");
    AwaitBattle();
    EXPECT_EQ(TurnState::currPlayer->MoneyAmount, money);
    EXPECT_EQ(TurnState::currPlayer->ListOfUnits.size(), army + 1);
}
// Every screen and panel that a game of one human against the computer and one at the same screen can show, in each
// language: the longest texts must fit a phone too.
TEST_P(EveryScreenAndPanel, FitsEverySize)
{
    const QString code = GetParam();
    if (code != "EN" && !QFileInfo::exists(Locale_Base::FilePath(*ParseLanguageCode(code))))
        GTEST_SKIP() << "no table yet";
    ChooseLanguage(code);
    PlayerSettings& rules = PlayerSettings::GetInstance();
    rules.TechTree = rules.Policies = true;
    Inspect("main-menu");
    Visit("language", "languages");
    Click("openSettings");
    InspectTabs("settings.page", "settings");
    Click("settings.page.2");
    Click("settings.resolution");
    Inspect("settings-resolutions");
    Press(Qt::Key_Escape);
    // Escape may close the list of resolutions alone or the settings with it, so the close button
    // is pressed only if it is still there.
    if (IsVisible("settings.close"))
        Click("settings.close");

    Click("play");
    Visit("openSaves", "saves");
    Click("openGenerator");
    InspectTabs("generator.tabs", "generator");
    Click("generator.close");
    Click("openCampaigns");
    for (const char* choice : {"Soviet Union", "Western"})
        Click(QString("campaign.") + choice);
    Inspect("campaigns");
    Click("campaigns.close");

    Click("openScenarios");
    Click("file." + ScenarioTitle("Poland 1939"));
    FastForward(1);
    // Sets the sides so that a computer's turn lies between those of two people. That brings up
    // both the computer's panel and the hand-over further down.
    for (const char* button : {"side.0.player", "side.0.first", "side.2.player"})
        Click(button);
    Inspect("scenarios");
    Click("scenarios.start");
    // AwaitBattle is not used here, as it would press the start button before its panel could be
    // inspected.
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    FastForward(2);
    Inspect("battle-start");
    Click("start.button");
    FastForward(2);
    Player& us = *TurnState::currPlayer;
    us.MoneyAmount = 3000;

    Click("hud.nextUnit");
    FastForward(2);
    Inspect("battle-selected");
    Click("order.history");
    Inspect("history");
    Press(Qt::Key_Escape);
    InspectHovered("hud.money", "ledger");
    InspectHovered("hud.weather", "forecast");
    for (const char* view : {"hud.politicalMap", "hud.tools", "pen"})
        Click(view);
    Inspect("battle-map-tools");
    // The pen goes away with the card, or the map would take every click as a stroke.
    ASSERT_TRUE(DrawingManager::instance->IsPenOn());
    for (const char* view : {"hud.tools", "hud.politicalMap"})
        Click(view);
    EXPECT_FALSE(DrawingManager::instance->IsErasingOrDrawing());

    BuyTheFirstKindAndLookAtTheReserve();

    Visit("hud.research", "research");
    Visit("hud.policies", "policies");
    Visit("hud.diplomacy", "diplomacy");
    Click("hud.diplomacy");
    Click("diplomacy.territory");
    Inspect("territory");
    Click("territory.close");
    Click("hud.orderOfBattle");
    Click("oob.filter");
    Inspect("oob-filters");
    Click("oob.filter.0");
    // Rows are named by the unit's ID. The transfer below needs a unit chosen.
    Click("oob.unit." + QString::number(us.ListOfUnits.front()->ID));
    Inspect("oob");
    Click("oob.transfer");
    Inspect("receiver");
    // A single Escape has to close the order of battle together with the choice of a receiver that
    // lies on it.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(IsVisible("oob"));
    EXPECT_FALSE(IsVisible("receiver.Slovakia")) << "the choice outlived its panel";
    Visit("hud.objectives", "objectives");
    Click("hud.statistics");
    Inspect("statistics");
    Click("statistics.switch");
    Inspect("statistics-lines");
    Press(Qt::Key_Escape);

    emit BoardEvents::Get().EventMessageShown("The bridges over the Vistula are blown.");
    // Sent while the event is still unread: its card must wait and come up once the event is
    // closed.
    emit BoardEvents::Get().RelationshipChanged("Poland", "Lithuania", "Lithuania has declared war on Poland!");
    Settle();
    Inspect("event");
    Click("event.ok");
    Inspect("relationship");
    Click("relationship.close");

    Click("hud.menu");
    Inspect("menu");
    Click("menu.sound");
    Inspect("menu-sound");
    Click("menu.saveLoad");
    Inspect("saves-in-battle");
    Click("saves.close");
    Click("menu.quickSave");
    Inspect("toast");
    Click("toast.close");
    Click("menu.resume");
    Press(Qt::Key_P);
    Inspect("pause");
    Press(Qt::Key_P);

    // Posted for Poland while another side is still playing, one important and one not. They must
    // last through the computer's turn; notification.1 is the second of them, counted from 0.
    for (const bool isImportant : {true, false})
        Notification::Post(NotificationTypes::UNIT_LOW_HEALTH, "Poland", 0, 0,
                           isImportant ? "Podhale Rifles" : "Krakow Cavalry", isImportant);
    Click("hud.endTurn");
    Inspect("confirmation");
    Click("confirmation.yes");
    // Players are compared by address: the turn has passed as soon as the current one is no longer
    // the side that began.
    ASSERT_TRUE(FastForwardUntil([&] { return TurnState::currPlayer != &us; }, 30));
    ASSERT_TRUE(IsVisible("computerTurn"));
    Inspect("computer-turn");
    // Up to 120 this time, as the computer has to play its whole turn first.
    ASSERT_TRUE(FastForwardUntil([] { return TurnState::currPlayer->Country == Countries::kPoland; }, 120));
    FastForward(1);
    Inspect("hand-over");
    Click("handOver.start");
    FastForward(2);
    if (!IsVisible("summary"))
        Click("hud.summary");
    Inspect("summary");
    Click("summary.close");
    ASSERT_TRUE(IsVisible("notification.1"));
    Inspect("notifications");

    // The winner is now the player who took over the screen. The list is copied, as a capture may
    // change it.
    for (TileGO* hex : std::vector(MapGO::listOfAllVps.begin(), MapGO::listOfAllVps.end()))
        if (hex->tile->PrimaryObjective && hex->tile->ownerPlayer != TurnState::currPlayer)
            hex->CaptureVP(*TurnState::currPlayer->ListOfUnits.front());
    FastForward(2);
    Inspect("end");
}

constexpr const char* kLanguages[] = {"EN", "FR", "DE", "ES", "IT", "PT", "BR", "CA",  "NL", "SE",
                                      "NO", "FI", "PL", "CZ", "RU", "GR", "TR", "CNS", "JP", "KR"};

std::string LanguageName(const testing::TestParamInfo<const char*>& p_info)
{
    // GoogleTest accepts only letters, digits and underscores in such a name, and no two alike, so
    // the codes can serve as they are.
    return p_info.param;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenAndPanel, testing::ValuesIn(kLanguages), LanguageName);

// The tests of this suite stand further down, which is allowed: GoogleTest joins them with their
// languages when it starts.
INSTANTIATE_TEST_SUITE_P(Languages, EveryEditorPanel, testing::ValuesIn(kLanguages), LanguageName);
INSTANTIATE_TEST_SUITE_P(Languages, EveryOnlineScreen, testing::ValuesIn(kLanguages), LanguageName);
} // namespace

TEST_P(EveryEditorPanel, TheContentEditorsAndTheModsPanelFitEverySize)
{
    WalkTheContentEditors();
}

// German labels are too long for the unit editor's row of commands even on a desktop: they shrink to their icons,
// which name themselves when held, instead of pushing the panel past the window.
TEST_F(ScreensTest, AnEditorsCommandsWithoutRoomForTheirLabelsShowTheirIcons)
{
    ChooseLanguage("DE");
    Click("editors");
    OpenTheSomuaInTheUnitEditor();
    // The form was opened in a helper, and its failure has to stop this test too.
    ASSERT_FALSE(HasFatalFailure());
    const QQuickItem& reset = Reach("unitEditor.reset");
    EXPECT_EQ(reset.property("text").toString(), "");
    // The full label must live on in the tooltip. It is looked up in the table, so the German
    // words need not be repeated here.
    EXPECT_EQ(reset.property("tooltip").toString(), LocalizationManager::Translate("btn-reset selected unit"));
}

// Polish names the computer "Sztuczna Inteligencja": a side's button widens to it where there is room, and on a phone
// every side's button shows its icon alone, named when held, rather than a label cut short.
TEST_F(ScreensTest, ASidesPlayerLabelIsWholeOrGivesWayToItsIcon)
{
    const auto chooseScenario = [&] {
        Click("play");
        Click("openScenarios");
        Click("file." + ScenarioTitle("Poland 1939"));
        FastForward(1);
    };
    chooseScenario();
    Resize(kPhone);
    // One press hands the side from the computer to a person.
    Click("side.0.player");
    EXPECT_EQ(Reach("side.0.player").property("text").toString(), LocalizationManager::Translate("drpdwn-human"))
        << "English fits a phone";
    Resize(kTablet);
    Click("scenarios.close");
    // The language is chosen on the main menu, which is entered afresh after the English round.
    Enter(SceneNames::kMainMenu);
    FastForward(1);

    ChooseLanguage("PL");
    chooseScenario();
    Click("side.0.player");
    // Both references are used again after the window has shrunk, so the buttons have to be the
    // same items at either size.
    const QQuickItem& human = Reach("side.0.player");
    const QQuickItem& computer = Reach("side.1.player");
    EXPECT_EQ(human.property("text").toString(), LocalizationManager::Translate("drpdwn-human"));
    EXPECT_EQ(computer.property("text").toString(), LocalizationManager::Translate("drpdwn-IA"));
    // A button at least as wide as its content asks for does not cut the label.
    EXPECT_GE(computer.width(), computer.implicitWidth());
    Resize(kPhone);
    // The person's shorter label has to go as well, so that the column does not mix words and
    // icons.
    for (const QQuickItem* side : {&human, &computer})
        EXPECT_EQ(side->property("text").toString(), "");
    EXPECT_EQ(human.property("tooltip").toString(), LocalizationManager::Translate("drpdwn-human"));
    Inspect("scenarios-sides");
}

TEST_P(EveryEditorPanel, TheMapEditorsToolsTilePanelAndStoreFitEverySize)
{
    Click("play");
    Click("openMapEditor");
    Type("mapEditorMenu.name", "Screens");
    Type("mapEditorMenu.sizeX", "40");
    Type("mapEditorMenu.sizeY", "30");
    Click("mapEditorMenu.new");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
    FastForward(1);
    // The new map's first player gets a country directly, before the store is opened for him.
    GameData::GetInstance().listOfPlayers[0]->Country = "France";

    Click("editor.toolsButton");
    ASSERT_TRUE(IsVisible("editor.toolsPanel"));
    Inspect("map-editor-tools");
    Click("editor.toolsPanel.close");

    // A right click in the middle of the window meets the map, now that the tools are closed, and
    // opens the panel of the tile there.
    Click(QPoint(Window().width() / 2, Window().height() / 2), Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    Inspect("map-editor-tile-panel");
    Click("tilePanel.close");

    Click("editor.settingsButton");
    // The store is opened for the selected player, so the choice comes first.
    Click("players.select.Player1");
    Click("editor.settings.close");
    Click("editor.storeButton");
    ASSERT_TRUE(IsVisible("store"));
    Inspect("map-editor-store");
}

TEST_P(EveryEditorPanel, TheScenarioEditorsEventsFitEverySize)
{
    Click("play");
    Click("openMapEditor");
    Type("mapEditorMenu.name", "Events");
    Type("mapEditorMenu.sizeX", "40");
    Type("mapEditorMenu.sizeY", "30");
    Click("mapEditorMenu.new");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
    FastForward(1);
    Click("editor.events");
    Click("events.add");
    Click("events.add");
    // Read after both events were added: the row's name is made from the map's EventIDs as it
    // stands then.
    Click("events.row." + QString::number(CurrentMap().EventIDs));
    Click("events.trigger");
    // The options of a list are named by the number of their enum value, here and for the actions
    // below.
    Click("events.trigger." + QString::number(int(CheckTypes::VPS_LOSSES)));
    for (const ActionTypes kind : {ActionTypes::SET_TILE, ActionTypes::ADD_MONEY}) {
        Click("events.addAction");
        // The new action is the last row: with one in the list its number is 0, with two it is 1.
        const QString row = QString::number(EventPanelGO::instance->actions.Count() - 1);
        Click("events.action.kind." + row);
        Click("events.action.kind." + row + "." + QString::number(int(kind)));
    }
    Inspect("map-editor-events");
}

TEST_P(EveryEditorPanel, TheMapEditorsSettingsAndFilePanelsFitEverySize)
{
    // The map is opened directly, without the menu's fields, which the two tests above already
    // fill in.
    OpenNewMapInEditor("Panels", 40, 30);
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
    FastForward(1);
    Click("editor.saveAs");
    Inspect("map-editor-save-as");
    Click("editor.saveAsPanel.close");
    Click("editor.resize");
    Inspect("map-editor-resize");
    Click("editor.resizePanel.close");

    Click("editor.settingsButton");
    Click("players.add");
    Click("tggl-is campaign scenario");
    Inspect("map-editor-settings");
    // One word serves the button in the settings, the picture and the panel. Each panel is closed
    // again, so that the next button is free to be clicked.
    for (const char* panel : {"weather", "texts", "links"}) {
        Click(QString("settings.") + panel);
        Inspect(QString("map-editor-") + panel);
        Click(QString("editor.") + panel + ".close");
    }
    Click("editor.settings.close");
}
