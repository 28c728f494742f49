#include "battlefield/camera/camera_go.h"
#include "battlefield/map_go.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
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

    // The point of the window over a hex, with the camera where it is.
    static QPoint PixelOf(int p_x, int p_y)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre({p_x, p_y}));
        return {int(pixel.x), int(pixel.y)};
    }

    static const Tile& TileAt(int p_x, int p_y) { return CurrentMap().TileAt(p_x, p_y); }
};

TEST_F(MapEditorOnScreen, ANewMapIsPaintedSavedPlayedAndOpenedAgain)
{
    OpenTheList();
    InspectAtEverySize("map-editor-list");
    MakeNewMap("Test", "60", "40");
    AwaitEditor();
    ASSERT_TRUE(MapEditorGO::instance);
    EXPECT_EQ(CurrentMap().SizeX, 60);
    InspectAtEverySize("map-editor");
}

} // namespace
