/*
 * Drives the map editor through the real window, first from a list of maps and then on the board,
 * and checks the outcome in the map model, on the disk and in the drawn pixels. The fixture starts
 * each test at the main menu; a test opens the list, makes or picks a map, waits for the editor
 * scene and then acts on hexes. Points are counted from the hex that was at the centre of the view
 * when the editor opened, and turned into pixels through the camera. The tests share that centre
 * and the global game data, so the editor must be awaited before a hex is touched.
 */
#include "battlefield/battle_state.h"
#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "editor/borders.h"
#include "editor/editor_state.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "support/window/window_test.h"

#include <QFile>

namespace {
// An author at the main menu, with an empty data folder.
class MapEditorOnScreen : public WindowTest {
protected:
    // The scene must be up before anything is clicked. The camera's movement at the window's edge
    // is off, so that a pointer left near the border does not shift the view between two steps.
    MapEditorOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    // Works only from the main menu, so a test that comes back from the editor must first wait for
    // that scene. A failed ASSERT in here ends this helper alone, not the test that called it.
    void OpenTheList()
    {
        Click("play");
        Click("openMapEditor");
        ASSERT_TRUE(IsVisible("mapEditorMenu"));
    }

    // Needs the list to be open. The sizes are text because they are typed into fields, and the
    // caller still has to wait for the editor.
    void MakeNewMap(const QString& p_name, const QString& p_x, const QString& p_y)
    {
        Type("mapEditorMenu.name", p_name);
        Type("mapEditorMenu.sizeX", p_x);
        Type("mapEditorMenu.sizeY", p_y);
        Click("mapEditorMenu.new");
    }

    // After a resize the editor's scene may already be the active one, so the wait can end at
    // once; the further second then gives the new map its time to load.
    void AwaitEditor()
    {
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
    }

    // The point of the window over a hex, counted from the hex at the centre of the view.
    static QPoint PixelOf(int p_x, int p_y)
    {
        // The hex becomes a point of the world and then a pixel under the camera as it is now. A
        // pixel kept from before a pan or a reload points at another hex, so ask again after the
        // view has moved.
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre({p_x, p_y}));
        return {int(pixel.x), int(pixel.y)};
    }

    void AwaitEditorAndNoteItsCentre()
    {
        AwaitEditor();
        centre = HexAt(CameraGO::instance->cam.position);
    }

    // Set when the editor opens and not updated by later pans. Tests add small offsets to it,
    // which keeps their hexes within the view.
    HexCell centre;

    // Looks in the current map at each call, so it also serves after a playtest or a resize has
    // loaded another one.
    static const Tile& TileAt(int p_x, int p_y) { return CurrentMap().TileAt(p_x, p_y); }
};

// One long path in which later steps rest on earlier ones: both files must be saved before the
// list can delete the one and open the other.
TEST_F(MapEditorOnScreen, ANewMapIsPaintedSavedPlayedAndOpenedAgain)
{
    OpenTheList();
    InspectAtEverySize("map-editor-list");
    MakeNewMap("Test", "60", "40");
    AwaitEditorAndNoteItsCentre();
    const int x = centre.x, y = centre.y;
    ASSERT_TRUE(MapEditorGO::instance);
    EXPECT_EQ(CurrentMap().SizeX, 60);

    // A forest of the largest brush, then a road dragged north-east through it in winter.
    Click("editor.filter.FilterForest");
    Click("editor.tile.ThinForest");
    Click(PixelOf(x, y));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x, y).Name, "ThinForest");
    // The neighbour is still the ground of a new map, which shows that the brush covers a single
    // hex before it is enlarged.
    EXPECT_EQ(TileAt(x, y + 1).Name, "Plain");
    Drag(Reach("editor.brush").mapToScene({4, 30}).toPoint(), Reach("editor.brush").mapToScene({400, 30}).toPoint());
    EXPECT_EQ(MapEditorGO::instance->brush(), MapEditorGO::kLargestBrush);
    Click(PixelOf(x + 4, y - 2));
    FastForward(0.2);
    // A brush of size n reaches n - 1 hexes from its middle: one of 3, for example, would paint up
    // to two rows above the clicked hex. This is the outermost row that must have changed.
    EXPECT_EQ(TileAt(x + 4, y - 2 + MapEditorGO::kLargestBrush - 1).Name, "ThinForest");

    Click("editor.season");
    Click("editor.filter.FilterRoad");
    Click("editor.tile.Road1");
    Drag(PixelOf(x + 1, y - 5), PixelOf(x + 3, y - 4));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x + 3, y - 4).Season, "Winter");
    // This hex is at neither end of the drag, so the road has to be laid along the way and not
    // just where the pointer went down and up.
    EXPECT_TRUE(TileAt(x + 2, y - 4).Name.startsWith("Road")) << qPrintable(TileAt(x + 2, y - 4).Name);
    InspectAtEverySize("map-editor");

    Click("editor.save");
    FastForward(0.2);
    EXPECT_TRUE(QFile::exists(MapEditorMenu::MapFile("Test")));
    InspectAtEverySize("map-editor-saved");
    Click("editor.saveAs");
    Type("editor.saveAs.name", "Copy");
    Click("editor.saveAs.confirm");
    EXPECT_TRUE(QFile::exists(MapEditorMenu::MapFile("Copy")));
    InspectAtEverySize("map-editor-save-as");
    Click("editor.saveAsPanel.close");
    Click("editor.resize");
    InspectAtEverySize("map-editor-resize");
    Click("editor.resizePanel.close");

    // The settings do not open over a message; a save's message closes by itself.
    FastForward(2.5);
    // The message may or may not be gone by now. If it is still there, the settings button must do
    // nothing, and the message has to be closed before the real opening below.
    if (IsVisible("editor.message.close")) {
        Click("editor.settingsButton");
        EXPECT_FALSE(IsVisible("editor.settings"));
        Click("editor.message.close");
    }
    Click("editor.settingsButton");
    Type("settings.txt-month", "14");
    // A month out of range is limited as it is typed: 14 becomes 12.
    EXPECT_EQ(CurrentMap().Date.Month(), 12);
    Click("tggl-is campaign scenario");
    EXPECT_TRUE(CurrentMap().IsCampaign);
    InspectAtEverySize("map-editor-settings");
    Click("settings.weather");
    InspectAtEverySize("map-editor-weather");
    Click("editor.weather.close");
    Click("settings.texts");
    Type("texts.name", "Test of the editor");
    Click("texts.save");
    EXPECT_EQ(CurrentMap().ScenarioName, "Test of the editor");
    InspectAtEverySize("map-editor-texts");
    Click("editor.texts.close");
    Click("settings.links");
    InspectAtEverySize("map-editor-links");
    Click("editor.links.close");
    Click("editor.settings.close");

    // Read here instead of assuming ThinForest, because the large brush and the road have been at
    // work nearby since. It is a copy, as the playtest leaves the editor and its map is loaded
    // anew.
    const QString painted = TileAt(x, y).Name;
    GameData::GetInstance().listOfPlayers[0]->IsPlayingFirst = true;
    Click("editor.playtest");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    FastForward(2);
    Click("start.button");
    FastForward(1);
    Press(Qt::Key_Escape);
    FastForward(0.5);
    Click("menu.editor");
    AwaitEditor();
    EXPECT_EQ(TileAt(x, y).Name, painted);

    Click("editor.quit");
    Click("confirmation.yes");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMainMenu; }, 10));
    FastForward(1);
    OpenTheList();
    Click("file.Copy");
    Click("mapEditorMenu.delete");
    Click("confirmation.yes");
    FastForward(0.5);
    // Only the chosen file may go: the copy is deleted, and the first map must still open below
    // with its width of 60.
    EXPECT_FALSE(QFile::exists(MapEditorMenu::MapFile("Copy")));
    Click("file.Test");
    Click("mapEditorMenu.modify");
    AwaitEditor();
    EXPECT_EQ(CurrentMap().SizeX, 60);
}

TEST_F(MapEditorOnScreen, APhonePaintsByTapsAndPansByDrags)
{
    Resize(kPhone);
    OpenTheList();
    MakeNewMap("Phone", "30", "20");
    AwaitEditorAndNoteItsCentre();
    const int x = centre.x, y = centre.y;
    Tap("editor.tile.Village");
    const QPoint hex = PixelOf(x + 1, y);
    Tap(hex);
    FastForward(0.2);
    EXPECT_EQ(TileAt(x + 1, y).Name, "Village");
    // A copy of the position, to be compared after the swipe has moved the camera.
    const Vec2 before = CameraGO::instance->cam.position;
    // The swipe starts on an unpainted hex and runs three hexes sideways, so the camera's x must
    // change while the hex under the finger's first touch stays Plain.
    Swipe(PixelOf(x + 2, y), PixelOf(x + 5, y));
    FastForward(0.5);
    EXPECT_NE(CameraGO::instance->cam.position.x, before.x);
    EXPECT_EQ(TileAt(x + 2, y).Name, "Plain") << "a drag does not paint";
    Screenshot("map-editor-phone-painted");

    // The freeze brush leaves in shade what cannot freeze.
    Tap("editor.mode.1");
    // The shade is the flag of the fog of war on the tile's object. The centre hex is Plain, which
    // cannot freeze; going back to the first mode must clear the flag again.
    EXPECT_TRUE(CurrentMap().TileAt(x, y).tileGO->isInFogOfWar);
    Screenshot("map-editor-phone-freeze");
    Tap("editor.mode.0");
    EXPECT_FALSE(CurrentMap().TileAt(x, y).tileGO->isInFogOfWar);
}

// A letter typed into a field is never a shortcut, even with the pointer on the board in the few pixels beside the
// tile panel where it stays open: the eyedropper's key (I) takes the ground under the pointer only when no field has
// the keyboard.
TEST_F(MapEditorOnScreen, ALetterTypedIntoAFieldIsNoShortcutOverTheBoard)
{
    OpenTheList();
    MakeNewMap("Keys", "30", "20");
    AwaitEditorAndNoteItsCentre();
    Click("editor.tile.Village");
    ASSERT_TRUE(EditorState::selectedTile);
    // The right button opens the tile's panel and does not paint, so the whole map is still Plain
    // while Village is the chosen tile.
    Click(PixelOf(centre.x, centre.y), Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    Click("tilePanel.cityName");
    const QQuickItem& panel = Reach("editor.tilePanel");
    const QRectF area = panel.mapRectToScene(panel.boundingRect());
    // Four pixels to the left of the panel, at half its height: already over the board, yet near
    // enough for the panel to stay open.
    Hover(QPoint(int(area.left()) - 4, int(area.center().y())));
    FastForward(0.1);
    // Without this the test would prove nothing, since a pointer over the interface could be
    // reason enough for the key to be ignored.
    ASSERT_FALSE(Input::IsPointerOverInterface());
    // The name begins with the eyedropper's letter. Were it taken as a shortcut, the choice would
    // change from Village to the Plain under the pointer.
    Retype("Irkutsk");
    FastForward(0.1);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    EXPECT_EQ(TextOf("tilePanel.cityName"), "Irkutsk");
    ASSERT_TRUE(EditorState::selectedTile);
    EXPECT_EQ(EditorState::selectedTile->Name, "Village");

    Press(Qt::Key_Escape);
    ASSERT_FALSE(IsVisible("editor.tilePanel"));
    // The counterpart: with the panel closed and no field in use, the same key over a Plain hex
    // must replace Village.
    Hover(PixelOf(centre.x - 3, centre.y));
    Press(Qt::Key_I);
    FastForward(0.1);
    ASSERT_TRUE(EditorState::selectedTile);
    EXPECT_EQ(EditorState::selectedTile->Name, "Plain");
}

} // namespace

namespace {

TEST_F(MapEditorOnScreen, ABuiltInScenarioOpensWithItsCountersAndBorders)
{
    OpenTheList();
    Click("file.Poland 1939");
    Click("mapEditorMenu.modify");
    AwaitEditor();
    ASSERT_TRUE(MapEditorGO::instance->hasBoard);
    const Grid<uint8_t>& borders = MapEditorGO::instance->BorderEdgesOfTiles();
    // Each tile has a byte for its border edges, and zero means that it draws none. A scenario
    // with owners must have at least one tile that is not zero.
    EXPECT_GT(std::ranges::count_if(borders, [](uint8_t p_edges) { return p_edges != 0; }), 0);
    InspectAtEverySize("map-editor-scenario");
}

} // namespace

namespace {

// The whole round of an author on a phone, by touch alone: a new map painted with every brush and season, two owners
// and their border, the settings, a resize of every side, the check, both saves, a playtest and the way back.
TEST_F(MapEditorOnScreen, APhoneAuthorMakesChecksPlaysAndReopensAMapByTouch)
{
    Resize(kPhone);
    Tap("play");
    Tap("openMapEditor");
    ASSERT_TRUE(IsVisible("mapEditorMenu"));
    Type("mapEditorMenu.name", "Touch");
    Type("mapEditorMenu.sizeX", "60");
    Type("mapEditorMenu.sizeY", "40");
    Tap("mapEditorMenu.new");
    AwaitEditorAndNoteItsCentre();
    const int x = centre.x, y = centre.y;
    Screenshot("walk-phone-new");

    // Forest with the smallest brush, then the largest, in each season.
    Tap("editor.filters");
    // Takes the filter after the current one by its number, so the test does not depend on the
    // filter's name. The palette is read only afterwards, because its tiles change with the
    // filter.
    Tap("editor.filters." + QString::number(MapEditorGO::instance->filterIndex() + 1));
    FastForward(0.2);
    Screenshot("walk-phone-filter");
    const QString first = MapEditorGO::instance->palette[0].name;
    Tap("editor.tile." + first);
    FastForward(1.1);
    Tap(PixelOf(x, y));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x, y).Name, first);
    EXPECT_EQ(TileAt(x, y).Season, "Summer");
    QQuickItem& brush = Reach("editor.brush");
    // A tap two pixels from the slider's right end must give the largest brush without a drag.
    Tap(brush.mapToScene({brush.width() - 2, brush.height() / 2}).toPoint());
    EXPECT_EQ(MapEditorGO::instance->brush(), MapEditorGO::kLargestBrush);
    Tap("editor.season");
    EXPECT_EQ(MapEditorGO::instance->seasonName(), "Winter");
    FastForward(1.1);
    Tap(PixelOf(x + 6, y));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x + 6, y + MapEditorGO::kLargestBrush - 1).Season, "Winter");
    Screenshot("walk-phone-painted");

    // Two owners by a long press each; the border runs between them.
    GameData::GetInstance().listOfPlayers[0]->Country = "France";
    GameData::GetInstance().listOfPlayers[1]->Country = "Nazi Germany";
    // Chooses the player in the settings, then holds a finger on a hex of row y - 3 until its
    // panel opens, and makes the hex a major victory point, which gives the land to that player.
    const auto own = [&](const QString& p_player, int p_x) {
        Tap("editor.settingsButton");
        Tap("players.select." + p_player);
        Tap("editor.settings.close");
        FastForward(1.1);
        TouchDown(PixelOf(p_x, y - 3));
        // The finger stays down for 0.7 seconds, so that the touch counts as a long press and
        // opens the panel.
        FastForward(0.7);
        TouchUp(PixelOf(p_x, y - 3));
        FastForward(0.2);
        ASSERT_TRUE(IsVisible("editor.tilePanel"));
        Tap("tilePanel.Set Major VP");
        FastForward(0.2);
        if (IsVisible("tilePanel.close"))
            Tap("tilePanel.close");
    };
    own("Player1", x - 3);
    own("Player2", x + 3);
    // The points are at x - 3 and x + 3, but the hexes checked are one step nearer to the middle:
    // ownership must spread beyond the hex that was pressed.
    EXPECT_EQ(TileAt(x - 2, y - 3).terrainOwner, GameData::GetInstance().listOfPlayers[0].get());
    EXPECT_EQ(TileAt(x + 2, y - 3).terrainOwner, GameData::GetInstance().listOfPlayers[1].get());
    EXPECT_GT(std::ranges::count_if(MapEditorGO::instance->BorderEdgesOfTiles(), [](uint8_t p_e) { return p_e != 0; }),
              0);
    Screenshot("walk-phone-owners");

    Tap("editor.check");
    FastForward(0.2);
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
    Screenshot("walk-phone-check");
    Tap("editor.message.close");

    Tap("editor.settingsButton");
    Type("settings.txt-month", "3");
    EXPECT_EQ(CurrentMap().Date.Month(), 3);
    Tap("settings.texts");
    Type("texts.name", "Touched");
    Tap("texts.save");
    EXPECT_EQ(CurrentMap().ScenarioName, "Touched");
    Screenshot("walk-phone-texts");
    Tap("editor.texts.close");
    Tap("editor.settings.close");

    Tap("editor.save");
    FastForward(0.2);
    EXPECT_TRUE(QFile::exists(MapEditorMenu::MapFile("Touch")));
    Tap("editor.saveAs");
    Type("editor.saveAs.name", "Touch copy");
    Tap("editor.saveAs.confirm");
    EXPECT_TRUE(QFile::exists(MapEditorMenu::MapFile("Touch copy")));
    Tap("editor.saveAsPanel.close");
    FastForward(2.5);

    // Each side in turn; every resize reopens the editor on a new file.
    int width = 60, height = 40;
    // Sides 0 and 1 add to the width and sides 2 and 3 to the height, two hexes each: 60x40
    // becomes 62x40, 64x40, 64x42 and at last 64x44.
    for (int side = 0; side < 4; ++side) {
        if (IsVisible("editor.message.close"))
            Tap("editor.message.close");
        Tap("editor.resize");
        Type("editor.resize.count." + QString::number(side), "2");
        if (side == 0)
            Screenshot("walk-phone-resize");
        Tap("editor.resize.add." + QString::number(side));
        AwaitEditor();
        (side < 2 ? width : height) += 2;
        EXPECT_EQ(CurrentMap().SizeX, width) << side;
        EXPECT_EQ(CurrentMap().SizeY, height) << side;
    }
    // The selected map follows the resizes, so its name ends with the final size.
    EXPECT_TRUE(MenuState::selectedMap.endsWith("_resized_64x44.sav")) << qPrintable(MenuState::selectedMap);

    GameData::GetInstance().listOfPlayers[0]->IsPlayingFirst = true;
    Tap("editor.playtest");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10));
    FastForward(2);
    Tap("start.button");
    FastForward(1);
    Screenshot("walk-phone-battle");
    Press(Qt::Key_Escape);
    FastForward(0.5);
    Tap("menu.editor");
    AwaitEditor();
    // The way back from the battle must lead to the resized map, not to the file saved before it.
    EXPECT_EQ(CurrentMap().SizeX, 64);

    Tap("editor.quit");
    Tap("confirmation.yes");
    ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMainMenu; }, 10));
    FastForward(1);
    Tap("play");
    Tap("openMapEditor");
    Tap("file.Touch copy");
    Tap("mapEditorMenu.delete");
    Tap("confirmation.yes");
    FastForward(0.5);
    EXPECT_FALSE(QFile::exists(MapEditorMenu::MapFile("Touch copy")));
    Screenshot("walk-phone-list");
    Tap("file.Touch");
    Tap("mapEditorMenu.modify");
    AwaitEditor();
    // Resizing wrote to new files, so the map saved as Touch still has its first width, along with
    // the name given to it before that save.
    EXPECT_EQ(CurrentMap().SizeX, 60);
    EXPECT_EQ(CurrentMap().ScenarioName, "Touched");
}

} // namespace

namespace {

// A hex whose other owners lie north and south of it, in two runs, draws both sides.
TEST_F(MapEditorOnScreen, AHexDrawsEveryBorderSideEvenInTwoRuns)
{
    OpenTheList();
    MakeNewMap("Borders", "30", "20");
    AwaitEditorAndNoteItsCentre();
    auto& players = GameData::GetInstance().listOfPlayers;
    players[0]->Country = "France";
    players[1]->Country = "Nazi Germany";
    // Reads the colour on the screen at 0.46 of a row above the hex's centre. The edge shared with
    // the northern hex is at 0.5, so the point is just inside the centre hex, where its own border
    // is drawn.
    const auto northEdge = [&] {
        const Vec2 edge = HexCentre(centre) + Vec2{0, kRowPitch * 0.46f};
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(edge);
        return Window().grabWindow().pixelColor(int(pixel.x), int(pixel.y));
    };
    // Gives the whole map to the first player, the southern hex to the second and the northern one
    // to the player passed in. Starting from the whole map keeps one call from leaving owners to
    // the next.
    const auto own = [&](Player* p_north) {
        for (const auto& tile : CurrentMap().TilesTable)
            tile->terrainOwner = players[0].get();
        CurrentMap().TileAt(centre.x, centre.y + 1).terrainOwner = p_north;
        CurrentMap().TileAt(centre.x, centre.y - 1).terrainOwner = players[1].get();
        // The owners were written straight into the tiles, so the signal is needed to have the
        // borders drawn again before the pixel is read.
        emit BoardEvents::Get().TerritoryChanged();
        FastForward(0.2);
        return northEdge();
    };
    // First the north belongs to the same owner and only the south has a border; then both sides
    // do. The south is alike in both pictures, so a difference at the northern edge comes from the
    // second run.
    const QColor plain = own(players[0].get());
    const QColor bordered = own(players[1].get());
    Screenshot("map-editor-two-runs");
    const auto distance = [](const QColor& p_a, const QColor& p_b) {
        return std::abs(p_a.red() - p_b.red()) + std::abs(p_a.green() - p_b.green()) +
               std::abs(p_a.blue() - p_b.blue());
    };
    // The distance adds up the differences of red, green and blue, from 0 to 765. More than 60
    // means over 20 a channel on average: (200, 180, 150) against (120, 100, 90) gives 80 + 80 +
    // 60 = 220 and passes.
    EXPECT_GT(distance(plain, bordered), 60) << qPrintable(plain.name()) << " " << qPrintable(bordered.name());
}

} // namespace
