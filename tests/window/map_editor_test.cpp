#include "battlefield/battle_state.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "battlefield/tile_go.h"
#include "editor/borders.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "support/window/window_test.h"

#include <QFile>

namespace {
// An author at the main menu, with an empty data folder.
class MapEditorOnScreen : public WindowTest {
protected:
    MapEditorOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
    }

    void OpenTheList()
    {
        Click("play");
        Click("openMapEditor");
        ASSERT_TRUE(IsVisible("mapEditorMenu"));
    }

    void MakeNewMap(const QString& p_name, const QString& p_x, const QString& p_y)
    {
        Type("mapEditorMenu.name", p_name);
        Type("mapEditorMenu.sizeX", p_x);
        Type("mapEditorMenu.sizeY", p_y);
        Click("mapEditorMenu.new");
    }

    void AwaitEditor()
    {
        ASSERT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
    }

    // The point of the window over a hex, counted from the hex at the centre of the view.
    static QPoint PixelOf(int p_x, int p_y)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre({p_x, p_y}));
        return {int(pixel.x), int(pixel.y)};
    }

    void AwaitEditorAndNoteItsCentre()
    {
        AwaitEditor();
        centre = HexAt(CameraGO::instance->cam.position);
    }

    HexCell centre;

    static const Tile& TileAt(int p_x, int p_y) { return CurrentMap().TileAt(p_x, p_y); }
};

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
    EXPECT_EQ(TileAt(x, y + 1).Name, "Plain");
    Drag(Reach("editor.brush").mapToScene({4, 30}).toPoint(), Reach("editor.brush").mapToScene({400, 30}).toPoint());
    EXPECT_EQ(MapEditorGO::instance->brush(), MapEditorGO::kLargestBrush);
    Click(PixelOf(x + 4, y - 2));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x + 4, y - 2 + MapEditorGO::kLargestBrush - 1).Name, "ThinForest");

    Click("editor.season");
    Click("editor.filter.FilterRoad");
    Click("editor.tile.Road1");
    Drag(PixelOf(x + 1, y - 5), PixelOf(x + 3, y - 4));
    FastForward(0.2);
    EXPECT_EQ(TileAt(x + 3, y - 4).Season, "Winter");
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
    if (IsVisible("editor.message.close")) {
        Click("editor.settingsButton");
        EXPECT_FALSE(IsVisible("editor.settings"));
        Click("editor.message.close");
    }
    Click("editor.settingsButton");
    Type("settings.txt-month", "14");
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
    const Vec2 before = CameraGO::instance->cam.position;
    Swipe(PixelOf(x + 2, y), PixelOf(x + 5, y));
    FastForward(0.5);
    EXPECT_NE(CameraGO::instance->cam.position.x, before.x);
    EXPECT_EQ(TileAt(x + 2, y).Name, "Plain") << "a drag does not paint";
    Screenshot("map-editor-phone-painted");

    // The freeze brush leaves in shade what cannot freeze.
    Tap("editor.mode.1");
    EXPECT_TRUE(CurrentMap().TileAt(x, y).tileGO->isInFogOfWar);
    Screenshot("map-editor-phone-freeze");
    Tap("editor.mode.0");
    EXPECT_FALSE(CurrentMap().TileAt(x, y).tileGO->isInFogOfWar);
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
    EXPECT_GT(std::ranges::count_if(borders, [](uint8_t p_edges) { return p_edges != 0; }), 0);
    InspectAtEverySize("map-editor-scenario");
}

} // namespace
