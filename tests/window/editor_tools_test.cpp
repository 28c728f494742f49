#include "battlefield/camera/camera_go.h"
#include "editor/map_editor.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/window/window_test.h"

namespace {

// An author with a new map open in the editor.
class EditorToolsOnScreen : public WindowTest {
protected:
    EditorToolsOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
        Click("play");
        Click("openMapEditor");
        Type("mapEditorMenu.name", "Sides");
        Type("mapEditorMenu.sizeX", "40");
        Type("mapEditorMenu.sizeY", "30");
        Click("mapEditorMenu.new");
        EXPECT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
    }

    static QPoint PixelOf(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        return {int(pixel.x), int(pixel.y)};
    }
};

TEST_F(EditorToolsOnScreen, SidesAreSetInTheSettingsAndTheirVictoryPointsOnTheTilePanel)
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    Click("editor.settingsButton");
    Click("players.add");
    ASSERT_EQ(players.size(), 3u);
    Type("players.money.Player3", "250");
    EXPECT_EQ(players[2]->MoneyAmount, 250);
    Click("players.first.Player2");
    EXPECT_TRUE(players[1]->IsPlayingFirst);
    Click("players.select.Player1");
    InspectAtEverySize("map-editor-players");
    Click("players.remove.Player3");
    EXPECT_EQ(players.size(), 2u);
    Click("editor.settings.close");

    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    Click(PixelOf(centre), Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    InspectAtEverySize("map-editor-tile-panel");
    Click("tilePanel.Set Major VP");
    FastForward(0.2);
    const Tile& tile = CurrentMap().TileAt(centre.x, centre.y);
    EXPECT_TRUE(tile.IsVictoryPoint);
    EXPECT_TRUE(tile.PrimaryObjective);
    EXPECT_EQ(tile.OwnerName, "Player1");
    EXPECT_FALSE(IsVisible("editor.tilePanel"));
    InspectAtEverySize("map-editor-major-vp");

    // The whole map's tools; France has garrisons in 1939.
    GameData::GetInstance().listOfPlayers[0]->Country = "France";
    Click("editor.toolsButton");
    InspectAtEverySize("map-editor-tools");
    Click("tools.garrisons");
    Click("editor.toolsPanel.close");
    FastForward(0.2);
    ASSERT_TRUE(tile.GroundUnit);
    EXPECT_EQ(tile.GroundUnit->Name, "Garrison");

    Click(PixelOf(centre), Qt::RightButton);
    FastForward(0.2);
    Type("tilePanel.unitLevel", "3");
    EXPECT_EQ(tile.GroundUnit->Lvl, 3);
    InspectAtEverySize("map-editor-tile-panel-unit");
    Click("tilePanel.relocate");
    EXPECT_FALSE(tile.GroundUnit);
    EXPECT_TRUE(GameData::GetInstance().listOfPlayers[0]->ListOfUnits.front()->IsReserve);
}

} // namespace
