/*
 * Exercises the views laid over the battlefield: hex geometry, camera, drawings, the overlay
 * picture, borders and clouds. Input goes in as pointer, wheel and key events, a frame is ticked
 * so the views take it in, and the result is read from the singleton views or from the map and
 * players in the model. Pointer positions pass through the camera, so a stroke given in world
 * points depends on the camera being there. Several tests change static flags or rules and step
 * the scheduler themselves, so the order of their steps matters.
 */
#include "battlefield/board_scene.h"
#include "battlefield/camera/camera_go.h"
#include "battlefield/scenery/cloud_manager.h"
#include "battlefield/scenery/territory.h"
#include "content/mod.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "model/hex_grid.h"
#include "model/line_data.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "support/battle_test.h"
#include "support/recording_room.h"
#include "ui/battle/map/drawing_manager.h"
#include "ui/battle/map/map_overlay_manager.h"
#include "ui/battle/map/map_views.h"

namespace {
class MapViews : public BattleTest {
protected:
    MapViews()
    {
        NewMap(20, 20);
        AddUnit(*germany, 2, 2);
        AddUnit(*poland, 17, 17);
    }

    void BuildScene() override
    {
        CreateBoardScene();
        CreateMapViews();
    }

    static void Frame() { Scheduler::Tick(Scheduler::kFrameSeconds); }

    // Takes world points and needs at least one. The pointer is moved to the first before the
    // button goes down, so the line starts there and not where the pointer last was. A frame after
    // each point lets the tool see it, and a last one lets it see the release.
    static void Stroke(std::initializer_list<Vec2> p_points)
    {
        Input::FeedPointer(CameraGO::instance->cam.ToPixel(*p_points.begin()));
        Input::FeedKey(KeyCode::Mouse0, true);
        for (const Vec2 point : p_points) {
            Input::FeedPointer(CameraGO::instance->cam.ToPixel(point));
            Frame();
        }
        Input::FeedKey(KeyCode::Mouse0, false);
        Frame();
    }

    static QString WritePicture(const QString& p_folder)
    {
        Files::MakeFolder(Files::DataPath(p_folder));
        const QString path = Files::DataPath(p_folder + "/front.png");
        Files::Write(path, QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000004000000040"));
        return path;
    }
};
} // namespace

TEST_F(MapViews, EveryPointNearACentreLiesInThatHex)
{
    // The cells take in odd and even columns and one with negative coordinates, where rounding
    // down and rounding toward zero part ways.
    for (const HexCell cell : {HexCell{0, 0}, {1, 0}, {4, 7}, {5, 7}, {-1, -1}})
        for (const Vec2 offset : {Vec2{2.85f, 0}, {-2.85f, 0}, {1.4f, 2.5f}, {-1.4f, -2.5f}, {0, 2.5f}})
            EXPECT_EQ(HexAt(HexCentre(cell) + offset), cell);
}

// On a wide map the view opens where it shows the most of the player's own army: on its body, and not on a straggler,
// even one that stands in the middle of the map.
TEST_F(MapViews, TheCameraOpensWhereItShowsTheMostOfTheOwnArmy)
{
    const auto isInView = [](HexCell p_cell) { return CameraGO::instance->cam.Shows(HexCentre(p_cell)); };
    // The map is 90 wide, so the second straggler stands at its middle column, where a view that
    // simply opened at the centre would find it.
    for (const HexCell straggler : {HexCell{20, 4}, HexCell{45, 10}}) {
        for (const bool isGermanyComputer : {false, true}) {
            SCOPED_TRACE(testing::Message() << "straggler at " << straggler.x << ", " << straggler.y
                                            << ", Germany by the computer: " << isGermanyComputer);
            NewMap(90, 20);
            // Empties both armies, so that only the units added below weigh on where the view
            // opens.
            for (Player* side : {germany, poland})
                side->ListOfUnits.clear();
            AddUnit(*germany, 3, 3);
            AddUnit(*germany, 5, 4);
            AddUnit(*germany, straggler.x, straggler.y);
            AddUnit(*poland, 86, 16);
            germany->IsComputer = isGermanyComputer;
            OpenBattle();
            // With Germany played by the computer the own army is Poland's, and the view opens on
            // its one unit.
            if (isGermanyComputer) {
                EXPECT_TRUE(isInView({86, 16}));
            } else {
                EXPECT_TRUE(isInView({3, 3}) && isInView({5, 4}));
                EXPECT_FALSE(isInView(straggler));
            }
            // Takes the scene down so that the next pass opens a new battle with a new camera.
            Scenes::Unload();
        }
    }

    // Where the middle shows as much of it as any other view, the view opens there.
    NewMap(20, 20);
    for (Player* side : {germany, poland})
        side->ListOfUnits.clear();
    germany->IsComputer = false;
    AddUnit(*germany, 9, 9);
    AddUnit(*germany, 1, 1);
    OpenBattle();
    // For 20 by 20 hexes this is (40, 50).
    EXPECT_EQ(CameraGO::instance->Position(), (Vec2{2 * 20, 2.5f * 20}));
}

TEST_F(MapViews, TheCameraKeepsToItsLimitsAndStandsStillUnderAModalPanel)
{
    OpenBattle();
    CameraGO& camera = *CameraGO::instance;
    const Vec2 start = camera.Position();
    Press(rules.MoveCameraRight);
    // The keys do nothing until the scenario has started.
    EXPECT_EQ(camera.Position(), start);
    MapGO::instance->StartScenario();
    Press(rules.MoveCameraRight);
    EXPECT_GT(camera.Position().x, start.x);

    // Both the target and the zoom lie far outside the limits. The x of 1000 is held at 20 * 5.2 =
    // 104, the y of -50 at 0 and the size at maxZoom; the two seconds let the camera get there.
    camera.MoveCameraToPosition({1000, -50});
    Input::FeedWheel(-500);
    Scheduler::RunFor(2);
    EXPECT_EQ(camera.Position(), (Vec2{20 * 5.2f, 0}));
    EXPECT_EQ(camera.Size(), CameraGO::maxZoom);
    EXPECT_TRUE(camera.IsBlinking());
    // Under a panel the keys move nothing, and the counters go on blinking.
    InterfaceState::isUIOpen = true;
    const Vec2 held = camera.Position();
    Press(rules.MoveCameraLeft);
    EXPECT_EQ(camera.Position(), held);
    EXPECT_TRUE(camera.IsBlinking());
    InterfaceState::isUIOpen = false;
    // Blinking depends on the size and is judged in a frame, so it stops only after the next tick.
    camera.SetSize(29);
    Frame();
    EXPECT_FALSE(camera.IsBlinking());
}

TEST_F(MapViews, DrawingsBelongToTheirAuthorAndOnlyACrossingErasesThem)
{
    StartBattle();
    DrawingManager& tools = *DrawingManager::instance;
    tools.SetDrawMode();
    // A stroke only 0.1 long counts as a slip of the hand and leaves no line.
    Stroke({{40, 40}, {40.1f, 40}});
    EXPECT_TRUE(tools.Lines().empty());
    Stroke({{30, 40}, {40, 40}, {50, 40}});
    Stroke({{30, 50}, {50, 50}});
    Stroke({{30, 60}, {50, 60}});
    // Takes back the newest of the three lines, the one at y 60.
    tools.RemovePreviousLine();
    ASSERT_EQ(germany->LineDatas.size(), 2u);
    EXPECT_EQ(germany->LineDatas[0]->Width, 30);

    tools.SetEraseMode();
    // Runs alongside the line at y 40, one unit off, without crossing it, so nothing goes. The
    // next stroke cuts the line at y 50 from 48 to 52 and erases it. The line of three points is
    // left.
    Stroke({{30, 41}, {50, 41}});
    Stroke({{35, 48}, {35, 52}});
    ASSERT_EQ(tools.Lines().size(), 1u);
    EXPECT_EQ(tools.Lines()[0]->Points.size(), 3u);

    // On Poland's turn Germany's line is hidden and the tool is put away; when Germany's turn
    // comes round the line is back.
    EndTurn();
    EXPECT_TRUE(tools.Lines().empty());
    EXPECT_FALSE(DrawingState::IsErasingOrDrawing());
    EndTurn();
    EXPECT_EQ(tools.Lines().size(), 1u);

    // Another member's turn: neither the keys nor undo reach that player's drawings.
    const RecordingRoom room;
    germany->Nickname = "elsewhere";
    Press(rules.SelectPen);
    Stroke({{30, 70}, {50, 70}});
    tools.RemovePreviousLine();
    EXPECT_EQ(germany->LineDatas.size(), 1u);
    EXPECT_TRUE(room.sent.empty());
}

TEST_F(MapViews, TheOverlayIsFoundInItsModAndAnUnreadableOneChangesNothing)
{
    const QString local = WritePicture("MODS/East/Poland/Overlays");
    MenuState::activeMods.push_back(std::make_shared<Mod>("East"));
    MenuState::activeMods.back()->installLocation = Files::DataPath("MODS/East");
    // A path from some other computer, and the picture does not even lie in the same folder of the
    // mod here: it is under Poland/Overlays. It has to be found by mod and file name.
    CurrentMap().OverlayPath = "C:/Games/MODS/East/Overlays/front.png";
    CurrentMap().OverlayOpacity = 0.95f;
    StartBattle();
    MapOverlayManager& overlay = *MapOverlayManager::instance;
    EXPECT_EQ(overlay.Picture(), local);

    Press(rules.MoveOverlayUp);
    Press(rules.IncreaseOverlayOpacity);
    EXPECT_FLOAT_EQ(CurrentMap().OverlayPosY, 0.1f);
    // One step up from 0.95 would pass 1, so it stops there.
    EXPECT_EQ(CurrentMap().OverlayOpacity, 1);

    int toasts = 0;
    QObject::connect(&ModelEvents::Get(), &ModelEvents::ToastRequested, &overlay, [&toasts] { ++toasts; });
    Files::Write(Files::DataPath("broken.png"), "not a picture");
    // Hands over the chosen file directly. It cannot be read as a picture, so one toast appears
    // and the path found earlier stays in the map.
    overlay.Success(QUrl::fromLocalFile(Files::DataPath("broken.png")));
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(CurrentMap().OverlayPath, local);
}

TEST_F(MapViews, BordersFollowOneRunOfForeignSidesAndAreasNeedTwoHexes)
{
    StartBattle();
    const Map& map = CurrentMap();
    // Gives the whole map to Germany and then the named sides of (5, 5) to Poland, so no call
    // inherits anything from the one before.
    const auto borderWith = [&](std::initializer_list<int> p_foreignSides) {
        for (const std::shared_ptr<Tile>& tile : map.TilesTable)
            tile->terrainOwner = germany;
        for (const int side : p_foreignSides)
            TileBeyond(map, At(5, 5), side)->terrainOwner = poland;
        return FindBorder(map, At(5, 5));
    };
    EXPECT_EQ(borderWith({}), std::nullopt);
    // Sides count round from 5 to 0, so 5, 0 and 1 are one run that starts at 5 and is 3 long.
    // Sides 0 and 3 below are two runs, which give no border, though ForeignSides still reports
    // both as bits: 1 + 8 = 9.
    EXPECT_EQ(borderWith({5, 0, 1}), (BorderRun{5, 3}));
    EXPECT_EQ(borderWith({0, 1, 2, 3, 4, 5}), (BorderRun{0, 6}));
    EXPECT_EQ(borderWith({0, 3}), std::nullopt);
    EXPECT_EQ(ForeignSides(map, At(5, 5)), 1u << 0 | 1u << 3) << "the editor draws both sides";
    borderWith({1, 2, 3});
    At(5, 5).terrainOwner = nullptr;
    EXPECT_EQ(ForeignSides(map, At(5, 5)), 0u) << "an unowned hex has no border";
    borderWith({0, 3});

    // Sides 0 and 3 are opposite, so Poland holds one hex above and one below (5, 5). This hex
    // joins (5, 6) to make an area of two, centred between them. The other stays alone and makes
    // none, which leaves Germany's area and this one.
    At(5, 7).terrainOwner = poland;
    const std::vector<PoliticalArea> areas = FindPoliticalAreas(map);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].owner, poland);
    EXPECT_LT(Distance(areas[1].centre, (Hex(5, 6).position + Hex(5, 7).position) / 2), 0.01);
}

TEST_F(MapViews, CloudsKeepComingUntilTheyAreSwitchedOff)
{
    StartBattle();
    for (double time = 0; time < 20; time += Scheduler::kFrameSeconds)
        Frame();
    EXPECT_GE(CloudManager::instance->Clouds().size(), 7u);
    // A long frame, as after a dialog, brings one new cloud and not a bank of them.
    Scheduler::Tick(20);
    // A new cloud starts at x 0 and the others have drifted on, so counting those at exactly 0
    // counts the newborn.
    EXPECT_EQ(std::ranges::count(CloudManager::instance->Clouds(), 0.0f,
                                 [](const Cloud& p_cloud) { return p_cloud.position.x; }),
              1);
    rules.ShowClouds = false;
    Frame();
    EXPECT_TRUE(CloudManager::instance->Clouds().empty());
}
