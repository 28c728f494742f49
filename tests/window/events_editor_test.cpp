/*
 * Drives the map editor through its window by named controls, then compares what the model holds
 * with what the screen shows. The first fixture opens a fresh map called Landing and gives its two
 * sides a country and a faction. Its single test fills in one event field by field and saves. The
 * derived fixture sends its presses through one mouse-or-touch switch and walks a longer road:
 * owners, a unit, an event, save, playtest, reopen. That road is strictly ordered, since later
 * steps rely on the side selected, the cells painted and the file saved earlier.
 */
#include "battlefield/camera/camera_go.h"
#include "battlefield/counter/counter_look.h"
#include "battlefield/unit_go.h"
#include "editor/events/event_panel.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "model/countries.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/store/store.h"

namespace {

// An author with a new map of two sides open in the editor.
class EventsEditorOnScreen : public WindowTest {
protected:
    // Both sides are indexed below without a size check, so the new map has to start with at least
    // two players.
    EventsEditorOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
        OpenNewMapInEditor("Landing", 40, 30);
        // EXPECT and not ASSERT: the fatal GoogleTest macros return from the enclosing function,
        // which does not compile in a constructor.
        EXPECT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
        const auto& sides = GameData::GetInstance().listOfPlayers;
        sides[0]->Country = Countries::kFrance;
        sides[0]->Faction = Factions::kAllies;
        sides[1]->Country = Countries::kNaziGermany;
        sides[1]->Faction = Factions::kAxis;
    }

    // Return follows the typing because the tests read the model straight afterwards and expect
    // the value to be there.
    void EnterText(const QString& p_field, const QString& p_text)
    {
        Type(p_field, p_text);
        Press(Qt::Key_Return);
    }

    // An option is named after its dropdown plus its number: option 2 of "events.action.target1.0"
    // is "events.action.target1.0.2". Callers pass enum values as numbers, so the options must
    // stay in the order of the enum.
    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + '.' + QString::number(p_option));
    }
};

TEST_F(EventsEditorOnScreen, AnEventIsMadeWithItsTriggerAndAnActionWhoseUnitIsPickedInTheStore)
{
    Click("editor.events");
    ASSERT_TRUE(IsVisible("events"));
    InspectAtEverySize("events-editor-empty");
    Click("events.add");
    // After an addition the map's counter equals the new event's ID, and the row is named by that
    // ID, not by its position in the list.
    const int id = CurrentMap().EventIDs;
    Click("events.row." + QString::number(id));
    ASSERT_TRUE(IsVisible("events.details"));
    // A reference to the panel's own event, so the checks below see each edit without fetching it
    // again.
    Event& event = *EventPanelGO::instance->SelectedEvent();
    ASSERT_EQ(event.ID, id);

    EnterText("events.name", "Landing");
    EXPECT_EQ(event.Name, "Landing");
    Choose("events.trigger", int(CheckTypes::TURN_COUNT));
    EXPECT_EQ(event.CheckType, CheckTypes::TURN_COUNT);
    // A chance above 100 is cut to 100, in the model and in the field itself, so the author sees
    // the value that counts.
    EnterText("events.chance", "150");
    EXPECT_EQ(event.Chance, 100);
    EXPECT_EQ(TextOf("events.chance"), "100");
    Choose("events.trigger", int(CheckTypes::DATE));
    // The day goes in before the month on purpose. There is no 31 April, and the date expected is
    // 1 April, not 30 April: an impossible day falls back to 1, and the day field must show it.
    EnterText("events.day", "31");
    EnterText("events.month", "4");
    EnterText("events.year", "1941");
    EXPECT_EQ(event.CheckDate, DateTime(1941, 4, 1));
    EXPECT_EQ(TextOf("events.day"), "1");
    Choose("events.trigger", int(CheckTypes::TURN_COUNT));
    EnterText("events.turn", "3");
    EXPECT_EQ(event.CheckTurnCount, 3);
    // The two boxes exclude each other: ticking the second has to clear the first.
    Click("events.aiOnly");
    Click("events.humansOnly");
    EXPECT_TRUE(event.HumansOnly && !event.AIonly);

    Click("events.addAction");
    Choose("events.action.kind.0", int(ActionTypes::SPAWN_UNIT));
    Choose("events.action.target1.0", 2);
    // The map is 40 columns wide, numbered 0 to 39, so 99 is pulled back to 39. Row 12 lies within
    // the 30 rows and stays.
    EnterText("events.action.x.0", "99");
    EXPECT_EQ(TextOf("events.action.x.0"), "39");
    EnterText("events.action.y.0", "12");
    EnterText("events.action.level.0", "3");
    const EventAction& action = *event.EventActions[0];
    EXPECT_EQ(std::tuple(action.PosX, action.PosY, action.UnitLevel), std::tuple(39, 12, uint8_t(3)));
    // The store opened from here serves the action: choosing a kind closes it, hands the unit to
    // the action and puts the kind's name on the button.
    Click("events.action.pickUnit.0");
    ASSERT_TRUE(IsVisible("store"));
    const StoreGO& store = *StoreGO::instance;
    ASSERT_GT(store.catalogue.Count(), 0);
    // Copied before the click that closes the store, so the later comparisons do not depend on the
    // catalogue.
    const QString kind = store.catalogue[0].name;
    Click("store.add." + kind);
    EXPECT_FALSE(IsVisible("store"));
    ASSERT_TRUE(action.Unit);
    EXPECT_EQ(action.Unit->Name, kind);
    EXPECT_EQ(TextOf("events.action.pickUnit.0"), kind);
    EXPECT_TRUE(event.IsEventReady(true));
    InspectAtEverySize("events-editor");

    // The clone becomes action 1, and only its kind is changed. Deleting action 1 further down
    // must therefore leave one action.
    Click("events.action.clone.0");
    Choose("events.action.kind.1", int(ActionTypes::SET_TILE));
    InspectAtEverySize("events-editor-tile");
    // The last pass leaves the window at kTablet for the clicks that follow.
    for (const QSize size : {kPhone, kTablet}) {
        Resize(size);
        Reach("events.action.tile.1");
        Screenshot("events-editor-actions");
        ExpectFinishedScreen();
    }
    Click("events.action.delete.1");
    EXPECT_EQ(event.EventActions.size(), 1u);

    Click("events.close");
    EXPECT_FALSE(IsVisible("events"));
    Click("editor.save");
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
}

// The author's whole road, by mouse or by touch: sides, victory points, a unit from the store, the map's tools and an
// event, saved, played, and opened again.
class AuthorsRoad : public EventsEditorOnScreen {
protected:
    void Act(const QString& p_name) { ClickOrTap(p_name, isTouch); }

    // The cell is turned into a pixel through the camera as it stands now, so it must already be
    // in view. Nothing here moves the camera.
    void ActAt(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        if (isTouch) {
            // A tap that follows a pan too soon is taken for part of it.
            FastForward(1.1);
            Tap(QPoint(int(pixel.x), int(pixel.y)));
        } else {
            Click(QPoint(int(pixel.x), int(pixel.y)));
        }
        FastForward(0.2);
    }

    // By touch the panel is opened by a long press, held for 0.7 between down and up; by mouse it
    // is the right button. The wait of 1.1 keeps the press apart from an earlier pan.
    void OpenTilePanel(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        const QPoint point(int(pixel.x), int(pixel.y));
        if (isTouch) {
            FastForward(1.1);
            TouchDown(point);
            FastForward(0.7);
            TouchUp(point);
        } else {
            Click(point, Qt::RightButton);
        }
        FastForward(0.2);
        ASSERT_TRUE(IsVisible("editor.tilePanel"));
    }

    void Look(const QString& p_name)
    {
        Screenshot(p_name);
        ExpectFinishedScreen();
    }

    void ChooseOption(const QString& p_dropdown, int p_option)
    {
        Act(p_dropdown);
        Act(p_dropdown + '.' + QString::number(p_option));
    }

    // Hides the inherited Enter that takes a scene, so within this class the plain name means
    // filling in a field. Text comes from the keyboard in touch runs too.
    void Enter(const QString& p_field, const QString& p_text)
    {
        Type(p_field, p_text);
        Press(Qt::Key_Return);
    }

    // The side is selected first because the painted city takes the selected side as its owner.
    // The selection outlasts this call, and MakeSaveAndPlay relies on that.
    void PaintVictoryPoint(const QString& p_side, const QString& p_button, HexCell p_cell)
    {
        Act("editor.settingsButton");
        Act("players.select." + p_side);
        Act("editor.settings.close");
        const auto& filters = MapEditorGO::instance->filters;
        // The dropdown knows its options by number, so the filter's index is looked up by name. If
        // the name is missing, the loop stops at Count() and the assertion fails.
        int filter = 0;
        while (filter < filters.Count() && filters[filter].name != "FilterVP")
            ++filter;
        ASSERT_LT(filter, filters.Count());
        // Depending on the layout, the filters are one dropdown or separate buttons.
        if (IsVisible("editor.filters"))
            ChooseOption("editor.filters", filter);
        else
            Act("editor.filter.FilterVP");
        Act("editor.tile.City");
        ActAt(p_cell);
        EXPECT_EQ(CurrentMap().TileAt(p_cell.x, p_cell.y).Name, "City");
        OpenTilePanel(p_cell);
        Act("tilePanel." + p_button);
        FastForward(0.2);
    }

    void MakeSaveAndPlay(const QString& p_name)
    {
        const auto& sides = GameData::GetInstance().listOfPlayers;
        // The cells are counted from the hex at the middle of the view, which keeps them on
        // screen. With the centre in column 20, the cities stand in columns 17 and 23 and the unit
        // in 22.
        const HexCell centre = HexAt(CameraGO::instance->cam.position);
        const HexCell west{centre.x - 3, centre.y};
        const HexCell east{centre.x + 3, centre.y};

        // A third side comes and goes; the first plays first.
        Act("editor.settingsButton");
        Act("players.add");
        ASSERT_EQ(sides.size(), 3u);
        Act("players.remove.Player3");
        ASSERT_EQ(sides.size(), 2u);
        Act("players.first.Player1");
        Act("players.computer.Player2");
        EXPECT_TRUE(sides[0]->IsPlayingFirst && sides[1]->IsComputer);
        Act("editor.settings.close");

        PaintVictoryPoint("Player1", "Set Major VP", west);
        PaintVictoryPoint("Player2", "Set Normal VP", east);
        EXPECT_EQ(CurrentMap().TileAt(west.x, west.y).OwnerName, "Player1");
        EXPECT_EQ(CurrentMap().TileAt(east.x, east.y).OwnerName, "Player2");
        Look(p_name + "-owners");

        // A unit for the second side, from the store, placed beside its city.
        BuyTheFirstKindInTheEditor(isTouch);
        const HexCell beside{east.x - 1, east.y};
        ActAt(beside);
        // The first kind on offer may be a ground or an air unit, and a tile holds them in
        // separate places.
        const Tile& held = CurrentMap().TileAt(beside.x, beside.y);
        ASSERT_TRUE(held.GroundUnit || held.AirUnit);
        const Unit& unit = held.GroundUnit ? *held.GroundUnit : *held.AirUnit;
        EXPECT_EQ(unit.OwnerName, "Player2");
        if (IsVisible("reserve.close"))
            Act("reserve.close");
        OpenTilePanel(beside);
        EXPECT_EQ(TextOf("tilePanel.unitId"), QString::number(unit.ID));
        Act("tilePanel.Set kill goal");
        EXPECT_TRUE(unit.IsKillGoal);
        // Some kinds are defensive from the start and need no press. Otherwise the panel is opened
        // afresh for its second button.
        if (!unit.IsDefensive) {
            OpenTilePanel(beside);
            Act("tilePanel.Set defensive");
        }
        ASSERT_TRUE(unit.unitGO);
        const CounterLook marked = DescribeCounter(*unit.unitGO);
        EXPECT_TRUE(marked.isMarkedGoal && marked.isMarkedDefensive);
        Look(p_name + "-marks");

        // The map's tools: woods and hills over the plain, and a road between the two cities.
        Act("editor.toolsButton");
        Act("tools.randomTerrain");
        Act("tools.roads");
        Look(p_name + "-tools");
        Act("editor.toolsPanel.close");
        FastForward(0.2);

        // An event: a message to the first side as the second round begins.
        Act("editor.events");
        Act("events.add");
        const int id = CurrentMap().EventIDs;
        Act("events.row." + QString::number(id));
        Event& event = *EventPanelGO::instance->SelectedEvent();
        Enter("events.name", "Orders");
        ChooseOption("events.trigger", int(CheckTypes::TURN_COUNT));
        // Turn 2 gives the playtest something to check on both sides: no event during the first
        // round, and the message once turnCount is 2.
        Enter("events.turn", "2");
        Act("events.addAction");
        ChooseOption("events.action.kind.0", int(ActionTypes::SHOW_MESSAGE));
        ChooseOption("events.action.target1.0", 1);
        Enter("events.action.message.0", "Hold the line");
        EXPECT_TRUE(event.IsEventReady(true));
        Look(p_name + "-event");
        Act("events.close");

        // The check answers with a message on success as well, so isMessageError tells the
        // outcomes apart and the message is closed before saving.
        Act("editor.check");
        FastForward(0.2);
        EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
        Act("editor.message.close");
        Act("editor.save");
        FastForward(0.2);
        ASSERT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());

        Act("editor.playtest");
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
        FastForward(2);
        Act("start.button");
        FastForward(1);
        EXPECT_FALSE(IsVisible("event"));
        Act("hud.endTurn");
        if (IsVisible("confirmation.yes"))
            Act("confirmation.yes");
        // The limit is far longer than for a scene change, because the computer plays its whole
        // turn before round two begins.
        ASSERT_TRUE(FastForwardUntil([this] { return IsVisible("event"); }, 120));
        EXPECT_EQ(CurrentMap().turnCount, 2);
        EXPECT_EQ(TextOf("event.text"), "Hold the line");
        // Looked up anew, since the earlier reference was taken in the editor scene. Player2 was
        // given one unit, so the front of its list is the marked one.
        const Unit* inBattle = GameData::GetInstance().listOfPlayers[1]->ListOfUnits.front().get();
        ASSERT_TRUE(inBattle->unitGO);
        EXPECT_FALSE(DescribeCounter(*inBattle->unitGO).isMarkedGoal) << "the marks are the author's";
        Look(p_name + "-battle");
        Act("event.ok");
        // Escape closes the turn's summary first, then opens the menu.
        for (int press = 0; press < 3 && !IsVisible("menu.editor"); ++press) {
            Press(Qt::Key_Escape);
            FastForward(0.5);
        }
        Act("menu.editor");
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);

        // Opened again from the list, as it was made.
        Act("editor.quit");
        Act("confirmation.yes");
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMainMenu; }, 10));
        FastForward(1);
        Act("play");
        Act("openMapEditor");
        Act("file.Landing");
        Act("mapEditorMenu.modify");
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
        const Map& map = CurrentMap();
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(map.Events.size(), 1u);
        EXPECT_EQ(map.Events.front()->Name, "Orders");
        // The owner and the objective were set before the terrain and road tools ran, so this also
        // shows that those tools left the city's marks alone.
        EXPECT_EQ(map.TileAt(west.x, west.y).OwnerName, "Player1");
        EXPECT_TRUE(map.TileAt(west.x, west.y).PrimaryObjective);
        EXPECT_EQ(map.listOfUnitsThatNeedToBeKilled.size(), 1u);
        Look(p_name + "-reopened");
    }

    // Has to be set before MakeSaveAndPlay, as it is read at each press.
    bool isTouch = false;
};

TEST_F(AuthorsRoad, AScenarioIsMadeByMouseAndItsEventFiresInThePlaytest)
{
    MakeSaveAndPlay("road-mouse");
}

TEST_F(AuthorsRoad, APhoneAuthorMakesTheSameByTouch)
{
    isTouch = true;
    // The fixture opened the map at tablet size, so the layout changes here with the editor
    // already open, and gets a moment before the first press.
    Resize(kPhone);
    FastForward(0.5);
    MakeSaveAndPlay("road-touch");
}

} // namespace
