/*
 * Plays an author's work in the map editor through its window, with clicks, touches, keys and
 * typed text, and checks the result both in the model and on the screen. The fixture opens a new
 * map of 40 by 30 hexes on a tablet-sized window, and the tests start from there. They pick hexes
 * around the camera's position and turn them into window pixels, so the camera must stay put
 * between working out a pixel and using it.
 */
#include "battlefield/camera/camera_go.h"
#include "editor/map_editor.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/window/window_test.h"
#include "ui/battle/reserve/reserve_panel.h"

namespace {

// An author with a new map open in the editor.
class EditorToolsOnScreen : public WindowTest {
protected:
    EditorToolsOnScreen()
    {
        Resize(kTablet);
        Enter(SceneNames::kMainMenu);
        FastForward(1);
        // Pixels worked out from the camera are kept and used again, and one test puts the pointer
        // three pixels from the window's corner. A camera that followed the mouse there would
        // shift the hexes under those pixels.
        PlayerSettings::GetInstance().MoveCameraWithMouseOnEdge = false;
        OpenNewMapInEditor("Sides", 40, 30);
        // ASSERT_TRUE contains a return that a constructor does not allow, so a time-out here is
        // recorded as a failure but the test body still runs.
        EXPECT_TRUE(FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 10));
        FastForward(1);
    }

    // Holds only for the present camera and window size. After Resize or a camera move the pixel
    // must be worked out again.
    static QPoint PixelOf(HexCell p_cell)
    {
        const Vec2 pixel = CameraGO::instance->cam.ToPixel(HexCentre(p_cell));
        return {int(pixel.x), int(pixel.y)};
    }

    void Choose(const QString& p_dropdown, int p_option)
    {
        Click(p_dropdown);
        Click(p_dropdown + "." + QString::number(p_option));
    }

    // Closes the settings again, so that the next click can go to the board. The selected side
    // becomes the owner of victory points set afterwards on the tile panel.
    void SelectSide(const QString& p_name)
    {
        Click("editor.settingsButton");
        Click("players.select." + p_name);
        Click("editor.settings.close");
    }

    void PressOnTilePanel(HexCell p_cell, const QString& p_button)
    {
        Click(PixelOf(p_cell), Qt::RightButton);
        FastForward(0.2);
        ASSERT_TRUE(IsVisible("editor.tilePanel"));
        Click("tilePanel." + p_button);
        FastForward(0.2);
    }

    // Gives the list's size when the value is not in it, so a missing name in a list of five gives
    // 5, one past the last option. Callers check the player's field after choosing.
    static int IndexIn(const std::vector<QString>& p_list, const QString& p_value)
    {
        return int(std::ranges::find(p_list, p_value) - p_list.begin());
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
    // Player1 stays selected after Player3 is removed and the settings are closed, and the victory
    // point set below goes to it.
    Click("players.select.Player1");
    InspectAtEverySize("map-editor-players");
    Click("players.remove.Player3");
    EXPECT_EQ(players.size(), 2u);
    Click("editor.settings.close");

    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    Click(PixelOf(centre), Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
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
    Click("tools.garrisons");
    Click("editor.toolsPanel.close");
    FastForward(0.2);
    // The garrisons tool puts its unit on the victory point made above; the test stops here if it
    // did not, since the next lines read through the pointer.
    ASSERT_TRUE(tile.GroundUnit);
    EXPECT_EQ(tile.GroundUnit->Name, "Garrison");

    Click(PixelOf(centre), Qt::RightButton);
    FastForward(0.2);
    Type("tilePanel.unitLevel", "3");
    EXPECT_EQ(tile.GroundUnit->Lvl, 3);
    EXPECT_EQ(Find("tilePanel.unitId")->property("text").toString(), QString::number(tile.GroundUnit->ID));
    InspectAtEverySize("map-editor-tile-panel-unit");
    Click("tilePanel.relocate");
    EXPECT_FALSE(tile.GroundUnit);
    // The tile has let go of the unit, so it is found through its owner's list, where it lives on
    // as a reserve.
    EXPECT_TRUE(GameData::GetInstance().listOfPlayers[0]->ListOfUnits.front()->IsReserve);
}

TEST_F(EditorToolsOnScreen, TheTilePanelStaysWhileTheMouseIsOnItAndGoesWhenItLeaves)
{
    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    // The panel opens to the right of the pointer, so these hexes lie off it.
    const QPoint offThePanel = PixelOf({centre.x - 6, centre.y});
    Click(PixelOf(centre), Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    const QQuickItem& panel = Reach("editor.tilePanel");
    // toAlignedRect rounds outwards to whole pixels, so a corner of it can lie just off the panel,
    // and the corner points below are taken two pixels in. A panel from x 100.4 to 300.6 gives 100
    // to 300, and the points lie at 102 and 298.
    const QRect area = panel.mapRectToScene(panel.boundingRect()).toAlignedRect();
    for (const QPoint within : {CentreOf("tilePanel.Reset"), CentreOf("tilePanel.manpower"),
                                area.bottomRight() - QPoint(2, 2), area.topLeft() + QPoint(2, 2)}) {
        Hover(within);
        FastForward(0.1);
        EXPECT_TRUE(IsVisible("editor.tilePanel")) << within.x() << ", " << within.y();
    }
    Hover(offThePanel);
    FastForward(0.1);
    EXPECT_FALSE(IsVisible("editor.tilePanel"));
    EXPECT_FALSE(CurrentMap().TileAt(centre.x, centre.y).IsVictoryPoint);

    // Opened in the window's corner, the panel is kept inside the window, a little off the pointer, and stays.
    const QPoint corner(Window().width() - 3, Window().height() - 3);
    Click(corner, Qt::RightButton);
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    Hover(corner - QPoint(1, 1));
    FastForward(0.1);
    EXPECT_TRUE(IsVisible("editor.tilePanel"));
    Hover(offThePanel);
    FastForward(0.1);
    EXPECT_FALSE(IsVisible("editor.tilePanel"));

    // Opened by a finger, it stays when the finger is lifted, and the mouse that comes back takes it away.
    TouchDown(PixelOf(centre));
    FastForward(0.6);
    TouchUp(PixelOf(centre));
    FastForward(0.2);
    ASSERT_TRUE(IsVisible("editor.tilePanel"));
    // The mouse was last sent to offThePanel itself; 20 pixels lower makes this a new position,
    // and so a real move.
    Hover(offThePanel + QPoint(0, 20));
    FastForward(0.1);
    EXPECT_FALSE(IsVisible("editor.tilePanel"));
}

TEST_F(EditorToolsOnScreen, OwnersSetByHandDrawTheirBordersAndUnitsFromTheStoreArePlacedByMouse)
{
    const auto& players = GameData::GetInstance().listOfPlayers;
    Click("editor.storeButton");
    EXPECT_FALSE(IsVisible("store")) << "no side is chosen to buy for";

    Click("editor.settingsButton");
    Choose("players.country.Player1", IndexIn(MenuState::listOfAllCountries, "France"));
    Choose("players.faction.Player1", IndexIn(MenuState::listOfAllFactions, "Allies"));
    Click("editor.settings.close");
    ASSERT_EQ(players[0]->Country, "France");
    ASSERT_EQ(players[0]->Faction, "Allies");

    // Two owners, set by hand on the tile panel; the territory and its border follow.
    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    const HexCell west{centre.x - 4, centre.y};
    const HexCell east{centre.x + 4, centre.y};
    SelectSide("Player1");
    PressOnTilePanel(west, "Set Major VP");
    SelectSide("Player2");
    PressOnTilePanel(east, "Set Normal VP");
    const Map& map = CurrentMap();
    // Checks the hex beside each point, on the side facing the other owner, to show that ownership
    // spreads beyond the point itself.
    EXPECT_EQ(map.TileAt(west.x + 1, west.y).terrainOwner, players[0].get());
    EXPECT_EQ(map.TileAt(east.x - 1, east.y).terrainOwner, players[1].get());
    // Counts tiles, not edges: a tile with two border edges adds 1. The row runs from west to east
    // over nine hexes and must cross the line where the owner changes.
    int edges = 0;
    for (int x = west.x; x <= east.x; ++x)
        edges += MapEditorGO::instance->BorderEdgesOfTiles()(x, centre.y) != 0;
    EXPECT_GT(edges, 0) << "a border runs between the two";
    InspectAtEverySize("map-editor-borders");

    // A victory point to hold is tinted in the colour of the faction that holds it.
    SelectSide("Player1");
    // Four pixels below the centre of the hex, read before and after so that the terrain's own
    // colour cancels out.
    const QPoint ground = PixelOf(west) + QPoint(0, 4);
    const QColor before = Window().grabWindow().pixelColor(ground);
    PressOnTilePanel(west, "VP to be held");
    FastForward(0.2);
    const QColor after = Window().grabWindow().pixelColor(ground);
    // Blue less red must rise by more than 30. If it was -10 before the press, it must be above 20
    // after it.
    EXPECT_GT(after.blue() - after.red(), before.blue() - before.red() + 30)
        << qPrintable(before.name()) << " became " << qPrintable(after.name());

    // A unit from the store, placed with a click; the store gave it for nothing.
    const int money = players[0]->MoneyAmount;
    BuyTheFirstKindInTheEditor();
    InspectAtEverySize("map-editor-reserve");
    const HexCell target{centre.x - 2, centre.y};
    Click(PixelOf(target));
    FastForward(0.2);
    const Tile& tile = map.TileAt(target.x, target.y);
    ASSERT_TRUE(tile.GroundUnit || tile.AirUnit);
    const Unit& placed = tile.GroundUnit ? *tile.GroundUnit : *tile.AirUnit;
    EXPECT_EQ(placed.OwnerName, "Player1");
    EXPECT_FALSE(placed.IsReserve);
    EXPECT_EQ(players[0]->MoneyAmount, money);

    // Control and S saves, and leaves the units under the pointer as they are.
    Hover(PixelOf(target));
    const bool wasSubmerged = placed.IsSubmerged;
    Press(Qt::Key_S, Qt::ControlModifier);
    FastForward(0.2);
    EXPECT_EQ(placed.IsSubmerged, wasSubmerged);
    EXPECT_TRUE(MapEditorGO::instance->isMessageShown);
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
}

TEST_F(EditorToolsOnScreen, TheRoadsOfAMapThatWrapsJoinTownsAcrossTheSeam)
{
    Click("editor.settingsButton");
    Click("tggl-circular map");
    Click("editor.settings.close");
    ASSERT_TRUE(CurrentMap().CircularMap);
    // Mountains down the middle: the towns at the two edges meet only across the seam.
    Map& map = CurrentMap();
    for (int y = 0; y < map.SizeY; ++y) {
        for (const int x : {19, 20}) {
            map.TileAt(x, y).Name = map.TileAt(x, y).Type = "Mountain";
            // Writing to a tile's fields tells nobody, so the signal is sent by hand for each
            // changed tile.
            emit ModelEvents::Get().TileChanged(map.TileAt(x, y));
        }
    }
    for (const int x : {1, 38}) {
        Tile& town = map.TileAt(x, 15);
        town.Name = town.Type = "City";
        town.IsVictoryPoint = true;
        emit ModelEvents::Get().TileChanged(town);
    }
    Click("editor.toolsButton");
    Click("tools.roads");
    Click("editor.toolsPanel.close");
    FastForward(0.2);

    EXPECT_TRUE(map.TileAt(1, 15).hasBeenLinked);
    int roads = 0;
    for (const auto& tile : map.TilesTable) {
        if (tile->hasRoads) {
            ++roads;
            EXPECT_TRUE(tile->PosX == 0 || tile->PosX == 39) << tile->PosX << ',' << tile->PosY;
        }
    }
    // From column 1 the way west runs through 0, over the seam to 39, and ends at 38. That leaves
    // two road tiles, as the towns themselves carry no road flag.
    EXPECT_EQ(roads, 2);
    for (const int x : {1, 38}) {
        CameraGO::instance->cam.position = HexCentre({x, 15});
        FastForward(0.2);
        InspectAtEverySize(x == 1 ? "map-editor-roads-west-edge" : "map-editor-roads-east-edge");
    }
}

TEST_F(EditorToolsOnScreen, APhonePlacesAUnitByATapAndOpensTheTilePanelByHoldingAFinger)
{
    GameData::GetInstance().listOfPlayers[0]->Country = "France";
    Resize(kPhone);
    FastForward(0.5);
    Tap("editor.settingsButton");
    Tap("players.select.Player1");
    Tap("editor.settings.close");
    BuyTheFirstKindInTheEditor(true);
    InspectAtEverySize("map-editor-reserve-phone");
    // The phone's size is set once more after the inspection, before pixels are worked out for the
    // finger.
    Resize(kPhone);

    const HexCell centre = HexAt(CameraGO::instance->cam.position);
    FastForward(1.1);
    Tap(PixelOf(centre));
    FastForward(0.2);
    const Tile& tile = CurrentMap().TileAt(centre.x, centre.y);
    ASSERT_TRUE(tile.GroundUnit || tile.AirUnit) << "the tap places the chosen unit";

    Tap("reserve.close");
    TouchDown(PixelOf(centre));
    FastForward(0.6);
    EXPECT_TRUE(IsVisible("editor.tilePanel")) << "the panel opens while the finger still rests";
    TouchUp(PixelOf(centre));
    FastForward(0.2);
    EXPECT_TRUE(IsVisible("editor.tilePanel"));
    EXPECT_TRUE(MapEditorGO::instance->tileHasUnits());

    // A finger that pans the board takes the panel away.
    const HexCell west{centre.x - 3, centre.y + 2};
    // The swipe starts three hexes to the left, clear of the panel, which opens to the right of
    // the finger, so it reaches the board.
    Swipe(PixelOf(west), PixelOf({west.x - 2, west.y}));
    FastForward(0.2);
    EXPECT_FALSE(IsVisible("editor.tilePanel"));
}

} // namespace
