/*
 * Follows maps through the editor: borders are drawn from ownership, and maps are opened, edited,
 * checked, saved, resized, played and opened again. Borders and resizing run on the model alone,
 * while the other tests enter the main menu and run the scheduler until the editor's scene is up.
 * They change the shared GameData through the editor or directly, then read the outcome from the
 * model, the editor's message or the written file. Loading the editor's scene with
 * isLoadedMapEditor set opens the file at MenuState::selectedMap. A reload replaces what was open,
 * so references into the map are fetched anew after it.
 */
#include "battlefield/battle_state.h"
#include "content/databases.h"
#include "editor/borders.h"
#include "editor/content/content_editing.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "editor/map_resize.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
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
#include "support/model_test.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QFile>

namespace {

using namespace TilePieces;

class Borders : public ModelTest {};

TEST_F(Borders, EveryEdgeTowardsAnotherOwnerIsMarkedButNotAcrossTheSeam)
{
    Map& map = NewMap(8, 8);
    Player& ours = AddSide("France", "Allies");
    Player& theirs = AddSide("Germany", "Axis");
    for (const auto& tile : map.TilesTable)
        tile->terrainOwner = &ours;
    // Each call first gives the whole map back to one side, so no neighbour from the call before
    // stays foreign. Only cells next to (3, 3) change hands, and the edges of that one cell come
    // back as bits.
    const auto borderWith = [&](std::initializer_list<HexDirection> p_sides) {
        for (const auto& tile : map.TilesTable)
            tile->terrainOwner = &ours;
        for (const HexDirection side : p_sides) {
            const HexCell cell = HexStep({3, 3}, side);
            At(cell.x, cell.y).terrainOwner = &theirs;
        }
        return TilePieces::Edges(RebuildBorders(map)(3, 3));
    };
    using enum HexDirection;
    EXPECT_EQ(borderWith({North}), N);
    EXPECT_EQ(borderWith({NorthEast, SouthEast}), NE | SE);
    EXPECT_EQ(borderWith({SouthWest, NorthWest, North}), SW | NW | N);
    EXPECT_EQ(borderWith({North, South}), N | S) << "two runs of edges are both drawn";
    EXPECT_EQ(borderWith({North, South, NorthWest, NorthEast, SouthWest, SouthEast}), kAllEdges);

    // Nobody's land draws no border.
    borderWith({North});
    // North of (3, 3) is (3, 4), the cell that the call above gave to the other side. That call
    // serves only to set up the ownership, and its result is dropped.
    At(3, 4).terrainOwner = nullptr;
    EXPECT_EQ(RebuildBorders(map)(3, 3), 0);

    // The neighbours are worked out again after the map becomes circular, so (7, 3) now touches
    // (0, 3) around the edge. Both it and (0, 4) are foreign, but only the north edge towards (0,
    // 4) is marked.
    map.CircularMap = true;
    StaticClass::GetAllTilesNeighbours();
    for (const auto& tile : map.TilesTable)
        tile->terrainOwner = &ours;
    At(7, 3).terrainOwner = &theirs;
    At(0, 4).terrainOwner = &theirs;
    EXPECT_EQ(RebuildBorders(map)(0, 3), N);
}

TEST_F(Borders, OwnersSpreadFromTheVictoryPointsOverLandAndLakes)
{
    // The third column is sea from top to bottom and cuts the two towns, C, off from each other.
    // The other water cell, (4, 1), is turned into a lake below, so that it can be owned like
    // land.
    Map& map = DrawMap({"..~...", "C.~.~C", "..~..."});
    Player& left = AddSide("France", "Allies");
    Player& right = AddSide("Germany", "Axis");
    At(0, 1).ownerPlayer = &left;
    At(5, 1).ownerPlayer = &right;
    At(4, 1).Name = TileNames::kLake;
    At(4, 1).SetRuntimeOptimizations();
    const Grid<uint8_t> edges = RebuildBorders(map);
    EXPECT_EQ(At(1, 0).terrainOwner, &left);
    EXPECT_EQ(At(2, 1).terrainOwner, nullptr) << "the sea is nobody's";
    EXPECT_EQ(At(4, 1).terrainOwner, &right) << "a lake is";
    EXPECT_EQ(At(3, 2).terrainOwner, &right);
    EXPECT_EQ(edges(1, 1), 0) << "the sea lies between them";
}

class ScenarioFiles : public ModelTest {
protected:
    ScenarioFiles()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        Scheduler::RunUntil([] { return false; }, 0.1);
    }

    static void OpenNewMap(const QString& p_name, int p_x, int p_y)
    {
        // Goes through the map list as a user would, so the main menu's scene has to be up. The
        // name and both sizes are typed in before NewMap uses them.
        MapEditorMenu& list = *MapEditorMenu::instance;
        list.Open();
        list.SetNewName(p_name);
        list.SetNewSizeX(QString::number(p_x));
        list.SetNewSizeY(QString::number(p_y));
        list.NewMap();
        AwaitEditor();
    }

    static void AwaitEditor()
    {
        // The scene's name alone is not enough, as the tests use the editor's instance right away.
        // ASSERT_TRUE in a helper ends only the helper, so after a timeout the test runs on with
        // the failure recorded.
        ASSERT_TRUE(Scheduler::RunUntil(
            [] { return Scenes::ActiveName() == SceneNames::kMapEditor && MapEditorGO::instance; }, 5));
        Scheduler::RunUntil([] { return false; }, 0.1);
    }

    static MapEditorGO& Editor() { return *MapEditorGO::instance; }
    static QString MapPath(const QString& p_name) { return Files::DataPath(kMapsFolder) + u'/' + p_name + ".sav"; }
    static int CountToasts() { return Toasts::instance->rows.Count(); }

    // Two sides with countries and factions, and a town each.
    static void SetUpTwoSides()
    {
        const auto& players = GameData::GetInstance().listOfPlayers;
        players[0]->Country = "France";
        players[0]->Faction = Factions::kAllies;
        players[1]->Country = "Germany";
        players[1]->Faction = Factions::kAxis;
        // Only the owner's name is set, which is enough for the check before play. The towns stand
        // at x 1 and 8 in row 2, so the map needs at least nine columns and three rows.
        for (const auto& [x, player] : {std::pair(1, players[0]), std::pair(8, players[1])}) {
            Tile& town = CurrentMap().TileAt(x, 2);
            town.IsVictoryPoint = true;
            town.OwnerName = player->Name;
        }
    }
};

TEST_F(ScenarioFiles, SavingWritesTheTypedNameAndAFailedWriteKeepsEverything)
{
    OpenNewMap("First", 10, 8);
    MapEditorGO& editor = Editor();
    // Where the file should go there is a folder: the write fails.
    Files::MakeFolder(MapPath("First"));
    // The folder makes the path look taken, so the save asks before it writes. After Yes the write
    // fails, and selectedMap stays empty because no file has become the current one.
    editor.SaveTheMap();
    ASSERT_TRUE(Confirmation::instance->IsShown());
    Confirmation::instance->Yes();
    EXPECT_TRUE(editor.isMessageShown);
    EXPECT_TRUE(editor.isMessageError);
    EXPECT_TRUE(MenuState::selectedMap.isEmpty());
    QDir().rmdir(MapPath("First"));

    editor.SaveTheMap();
    EXPECT_FALSE(editor.isMessageError);
    EXPECT_EQ(MenuState::selectedMap, MapPath("First"));
    EXPECT_EQ(GameData::Read(MapPath("First"))->map->SizeX, 10);

    // A name must stay a file of the maps folder: these climb out of it, point into a subfolder,
    // are blank, or are a device name that Windows reserves.
    for (const char* name : {"../Out", "a/b", " ", "nul"}) {
        editor.SaveMapAs(name);
        EXPECT_TRUE(editor.isMessageError) << name;
    }
    EXPECT_FALSE(QFile::exists(Files::DataPath("Out.sav")));
    editor.SaveMapAs("Second");
    EXPECT_FALSE(editor.isMessageError);
    EXPECT_EQ(MenuState::selectedMap, MapPath("Second"));

    // An event that is not set up keeps the scenario from being saved.
    auto event = std::make_shared<Event>(1);
    event->Name = "Landing";
    CurrentMap().Events.push_back(event);
    // Removed first, so that its absence at the end shows that the refused save wrote nothing.
    QFile::remove(MapPath("Second"));
    editor.SaveTheMap();
    EXPECT_TRUE(editor.isMessageError);
    EXPECT_TRUE(editor.message().startsWith("Landing has not been set up"));
    EXPECT_FALSE(QFile::exists(MapPath("Second")));
}

TEST_F(ScenarioFiles, ABuiltInScenarioIsSavedAsAUserMapOfItsName)
{
    const QString builtIn = Files::DataPath(kStandaloneFolder) + "/Poland 1939.sav";
    ASSERT_TRUE(QFile::exists(builtIn));
    const QByteArray original = Files::Read(builtIn);
    // An existing map is opened by putting its path and name in place and setting
    // isLoadedMapEditor before the scene loads.
    MenuState::selectedMap = builtIn;
    MapEditorMenu::mapName = "Poland 1939";
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    AwaitEditor();
    ASSERT_TRUE(Editor().hasBoard);
    ASSERT_TRUE(CurrentMap().IsOfficial);

    Editor().SaveTheMap();
    EXPECT_FALSE(Editor().isMessageError) << Editor().message().toStdString();
    EXPECT_EQ(MenuState::selectedMap, MapPath("Poland 1939"));
    // The path has moved to the maps folder, and the copy written there has lost its official
    // mark.
    EXPECT_FALSE(GameData::Read(MapPath("Poland 1939"))->map->IsOfficial);
    EXPECT_EQ(Files::Read(builtIn), original);
}

TEST_F(ScenarioFiles, TheCheckNamesTheFirstSideThatLacksSomething)
{
    OpenNewMap("Checked", 10, 8);
    MapEditorGO& editor = Editor();
    const auto& players = GameData::GetInstance().listOfPlayers;
    editor.CheckMapReadyToPlay();
    EXPECT_EQ(editor.message(), "Player1 has no country set.");
    SetUpTwoSides();
    players[1]->Faction = "None";
    editor.CheckMapReadyToPlay();
    EXPECT_EQ(editor.message(), "Player2 has no faction set.");
    players[1]->Faction = Factions::kAxis;
    CurrentMap().TileAt(8, 2).OwnerName = QString();
    editor.CheckMapReadyToPlay();
    EXPECT_EQ(editor.message(), "Player2 doesn't have a victory point to start with.");
    CurrentMap().TileAt(8, 2).OwnerName = "Player2";
    editor.CheckMapReadyToPlay();
    EXPECT_FALSE(editor.isMessageError);
}

TEST_F(ScenarioFiles, APlaytestWritesTheMapPlaysItAndComesBackToTheEditor)
{
    OpenNewMap("Trial", 12, 8);
    SetUpTwoSides();
    // A value to watch: the playtest changes it even though it then refuses to start.
    GameData::GetInstance().listOfPlayers[0]->IncomeModifier = 30;
    Editor().PlaytestMap();
    EXPECT_EQ(CountToasts(), 1) << "nobody plays first";
    EXPECT_NE(GameData::GetInstance().listOfPlayers[0]->IncomeModifier, 30);
    EXPECT_FALSE(QFile::exists(MapPath("Trial")));

    GameData::GetInstance().listOfPlayers[0]->IsPlayingFirst = true;
    Editor().PlaytestMap();
    ASSERT_TRUE(
        Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kGame && UIManager::instance; }, 5));
    EXPECT_TRUE(GameData::GetInstance().isFromMapEditor);
    EXPECT_TRUE(QFile::exists(MapPath("Trial")));
    Scheduler::RunUntil([] { return false; }, 1);
    EXPECT_TRUE(UIManager::instance->isFromMapEditor);

    UIManager::instance->QuitToMapEditor();
    AwaitEditor();
    EXPECT_EQ(MenuState::selectedMap, MapPath("Trial"));
    EXPECT_EQ(CurrentMap().SizeX, 12);
    EXPECT_EQ(CurrentMap().TileAt(8, 2).OwnerName, "Player2");
}

TEST_F(ScenarioFiles, AResizeWritesANewFileAndReopensOnIt)
{
    OpenNewMap("North", 38, 30);
    Editor().AddTiles(int(MapSide::Right), "abc");
    EXPECT_FALSE(Editor().isMessageShown);
    Editor().AddTiles(int(MapSide::Right), "0");
    EXPECT_TRUE(Editor().isMessageError);
    Editor().AddTiles(int(MapSide::Right), "40000");
    EXPECT_TRUE(Editor().isMessageError);

    // 38 columns and 2 more give the 40 in the new file's name. The map was never saved as North,
    // so no such file appears.
    Editor().AddTiles(int(MapSide::Right), "2");
    AwaitEditor();
    EXPECT_EQ(MenuState::selectedMap, MapPath("North_resized_40x30"));
    EXPECT_EQ(CurrentMap().SizeX, 40);
    EXPECT_FALSE(QFile::exists(MapPath("North")));
    // Taking columns from the left goes in pairs, so 1 becomes 2 and 40 shrinks to 38. The new
    // ending is added to the name the map already has.
    Editor().RemoveTiles(int(MapSide::Left), "1");
    AwaitEditor();
    EXPECT_EQ(MenuState::selectedMap, MapPath("North_resized_40x30_resized_38x30"));
}

class Resizing : public ModelTest {
protected:
    static std::optional<int> Accepted(MapSide p_side, bool p_adds, int p_count)
    {
        return AcceptedResizeCount(CurrentMap(), p_side, p_adds, p_count);
    }
};

TEST_F(Resizing, CountsAreCheckedAndTheLeftSideKeepsTheColumnsParity)
{
    NewMap(10, 8);
    // On the left an odd count is rounded up to even, so the columns that stay keep being odd or
    // even: 3 becomes 4. With 10 columns, 9 would become 10 and leave none, so it is refused,
    // while on the right 9 stays 9 and leaves one.
    EXPECT_EQ(Accepted(MapSide::Left, false, 3), 4);
    EXPECT_FALSE(Accepted(MapSide::Left, false, 9));
    EXPECT_EQ(Accepted(MapSide::Right, false, 9), 9);
    EXPECT_FALSE(Accepted(MapSide::Up, false, 8));
    EXPECT_FALSE(Accepted(MapSide::Down, true, 0));
    EXPECT_EQ(Accepted(MapSide::Left, true, 1), 2);
    EXPECT_FALSE(Accepted(MapSide::Right, true, kLongestMapSide));
    EXPECT_FALSE(ParseResizeCount("x2"));
}

TEST_F(Resizing, TilesKeepTheirRecordsAndGoalsEventsAndReservesFollow)
{
    Map& map = NewMap(10, 8);
    Player& france = AddSide("France", "Allies");
    // Held by a shared pointer because the resize takes this unit off the map and out of its
    // side's list, and the goals are still searched for it afterwards.
    const std::shared_ptr<Unit> dropped = Place(Kind("Infantry", 10), france, 2, 0).shared_from_this();
    Unit& kept = Place(Kind("Infantry", 10), france, 3, 5);
    dropped->IsKillGoal = kept.IsKillGoal = true;
    auto waiting = Kind("Tank", 10);
    waiting->OwnerName = france.Name;
    waiting->IsReserve = waiting->IsKillGoal = true;
    france.ListOfUnits.push_back(waiting);
    for (Unit* unit : {dropped.get(), &kept, waiting.get()})
        map.listOfUnitsThatNeedToBeKilled.insert(unit->shared_from_this(), true);
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(3, 1), "Axis");
    map.listOfVPThatNeedsToBeHeld.insert(map.TilesTable(3, 5), "Axis");
    auto event = std::make_shared<Event>(1);
    event->CheckTileCoordinateX = 5;
    event->CheckTileCoordinateY = 5;
    // Removing two rows on the Down side drops y 0 and 1 and lowers the other y values by 2. So
    // (3, 1) goes and (3, 6) becomes (3, 4).
    event->VPsToBeLost = std::vector<Coordinates>{{3, 1}, {3, 6}};
    map.Events.push_back(event);
    // Compared by pointer later: the tile itself moves from (3, 5) to (3, 3) with its record and
    // is not replaced by a copy.
    const std::shared_ptr<Tile> town = map.TilesTable(3, 5);

    ResizeMap(GameData::GetInstance(), MapSide::Down, false, 2);
    EXPECT_EQ(map.SizeY, 6);
    EXPECT_EQ(map.TilesTable(3, 3), town);
    EXPECT_EQ(town->PosY, 3);
    ASSERT_EQ(map.listOfVPThatNeedsToBeHeld.size(), 1u);
    EXPECT_EQ(map.listOfVPThatNeedsToBeHeld.begin()->first, town);
    EXPECT_EQ(map.listOfUnitsThatNeedToBeKilled.size(), 2u) << "the goal in the reserve stays one";
    EXPECT_FALSE(map.listOfUnitsThatNeedToBeKilled.Find(dropped));
    EXPECT_EQ(france.ListOfUnits.size(), 2u);
    EXPECT_EQ(event->CheckTileCoordinateX, 5);
    EXPECT_EQ(event->CheckTileCoordinateY, 3);
    ASSERT_EQ(event->VPsToBeLost.size(), 1u);
    EXPECT_EQ(event->VPsToBeLost[0].posY, 4);

    // Growth on the left moves the old tiles by the columns added: the town goes from x 3 to 5 and
    // the event's tile from 5 to 7. The new corner is sea.
    ResizeMap(GameData::GetInstance(), MapSide::Left, true, 2);
    EXPECT_EQ(map.SizeX, 12);
    EXPECT_EQ(map.TileAt(0, 0).Type, TileType::kSea);
    EXPECT_EQ(map.TilesTable(5, 3), town);
    EXPECT_EQ(event->CheckTileCoordinateX, 7);
}

} // namespace

namespace {

TEST_F(ScenarioFiles, SettingsCorrectOrRefuseWhatTheCalendarAndTheRulesDoNotAllow)
{
    OpenNewMap("Settings", 10, 8);
    MapEditorGO& editor = Editor();
    editor.ManageMapSettingsMenu();
    ASSERT_TRUE(editor.isSettingsShown);
    enum { YEAR, MONTH, DAY, DAYS };
    const auto date = [] {
        return std::tuple(CurrentMap().Date.Year(), CurrentMap().Date.Month(), CurrentMap().Date.Day());
    };

    editor.SetDateNumber(MONTH, "14");
    EXPECT_EQ(editor.dateNumbers[MONTH].text, "12");
    EXPECT_EQ(date(), std::tuple(1939, 12, 1));
    editor.SetDateNumber(MONTH, "0");
    EXPECT_EQ(editor.dateNumbers[MONTH].text, "1");
    editor.SetDateNumber(MONTH, "4");
    // The day's field stops at 31 whatever the month, and the date itself changes only when the
    // whole date exists. So 31 stays in the field while the date keeps 1 April.
    editor.SetDateNumber(DAY, "45");
    EXPECT_EQ(editor.dateNumbers[DAY].text, "31");
    EXPECT_EQ(date(), std::tuple(1939, 4, 1)) << "there is no 31 April";
    editor.SetDateNumber(MONTH, "3");
    editor.SetDateNumber(DAY, "31");
    // There is no 31 February, so the date stays at 31 March while the field shows 2. Field and
    // date can differ, which is why both are read.
    editor.SetDateNumber(MONTH, "2");
    EXPECT_EQ(date(), std::tuple(1939, 3, 31));
    EXPECT_EQ(editor.dateNumbers[MONTH].text, "2") << "the field keeps what was typed";
    editor.SetDateNumber(YEAR, "-3");
    editor.SetDateNumber(YEAR, "12000");
    EXPECT_EQ(date(), std::tuple(1939, 3, 31));
    editor.SetDateNumber(DAYS, "-3");
    EXPECT_EQ(editor.dateNumbers[DAYS].text, "0");
    EXPECT_EQ(CurrentMap().NumberOfDaysThatGoesByPerTurn, 0);

    editor.SetVictoryNumber(0, "");
    EXPECT_EQ(CurrentMap().NumberOfTurnsToWin, 0);
    editor.SetVictoryNumber(0, "25");
    EXPECT_EQ(CurrentMap().NumberOfTurnsToWin, 25);
    editor.SetCampaignNumber(0, "");
    EXPECT_EQ(CurrentMap().XPPerScenario, 5) << "a blank experience field changes nothing";
    editor.SetFactionDamageToWin(1);
    EXPECT_EQ(CurrentMap().DamageToWinFaction, "Axis");

    // The edges of a map that comes to wrap are neighbours at once.
    const auto isNeighbourAcrossTheSeam = [] {
        const Map& map = CurrentMap();
        return std::ranges::find(map.TileAt(0, 0).neighbours, &map.TileAt(map.SizeX - 1, 0)) !=
               map.TileAt(0, 0).neighbours.end();
    };
    // The starting value is read and not assumed, and two flips have to bring it back.
    const bool wraps = CurrentMap().CircularMap;
    editor.FlipSetting(2);
    EXPECT_NE(CurrentMap().CircularMap, wraps);
    EXPECT_EQ(isNeighbourAcrossTheSeam(), !wraps);
    editor.FlipSetting(2);
    EXPECT_EQ(isNeighbourAcrossTheSeam(), wraps);

    editor.ManageWeatherPanel();
    constexpr int kFirstMonth = 3;
    // Text sets the cap of 100, an empty field gives 0, and 150 stays in the field while the table
    // takes only 100.
    editor.SetWeatherNumber(kFirstMonth, "abc");
    EXPECT_EQ(editor.weatherNumbers[kFirstMonth].text, "100");
    EXPECT_EQ(CurrentMap().WeatherChanceTable[0], 100);
    editor.SetWeatherNumber(kFirstMonth, "");
    EXPECT_EQ(editor.weatherNumbers[kFirstMonth].text, "0");
    editor.SetWeatherNumber(kFirstMonth, "150");
    EXPECT_EQ(editor.weatherNumbers[kFirstMonth].text, "150");
    EXPECT_EQ(CurrentMap().WeatherChanceTable[0], 100);
    editor.SetWeatherNumber(0, "");
    EXPECT_EQ(editor.weatherNumbers[0].text, "1");

    // The texts go to the scenario, or with a side chosen to that side; the name is always the scenario's.
    editor.ManageScenarioDescription("introduction");
    // Choice 2 is the second side, listOfPlayers[1], so a choice is one ahead of the list's index.
    editor.ChooseTextOwner(2);
    editor.SetScenarioNameAndDescription("Autumn", "Hold the river.");
    EXPECT_EQ(CurrentMap().ScenarioName, "Autumn");
    EXPECT_EQ(GameData::GetInstance().listOfPlayers[1]->ScenarioDescription, "Hold the river.");
    EXPECT_TRUE(CurrentMap().ScenarioDescription.isEmpty());
    // Asking for another text while one is shown switches to it; asking for the one on show closes
    // the panel.
    editor.ManageScenarioDescription("victory");
    EXPECT_TRUE(editor.isTextsShown);
    editor.ManageScenarioDescription("victory");
    EXPECT_FALSE(editor.isTextsShown);
}

} // namespace

namespace {

TEST_F(ScenarioFiles, AReserveUnitIsPlacedOnlyWhereItCanStand)
{
    OpenNewMap("Units", 10, 8);
    MapEditorGO& editor = Editor();
    Map& map = CurrentMap();
    map.TileAt(2, 2).Type = TileType::kSea;
    map.TileAt(3, 3).Type = TileType::kRiver;
    Player& owner = *GameData::GetInstance().listOfPlayers[0];
    // Success means that no toast came up and the unit left the reserve. A refused unit stays in
    // its side's list, which is why the removal further down counts from the list's size at that
    // point.
    const auto place = [&](const std::function<void(Unit&)>& p_kind, int p_x, int p_y) {
        auto unit = Kind("Infantry", 10);
        unit->OwnerName = owner.Name;
        unit->OwnerPlayer = &owner;
        unit->IsReserve = true;
        p_kind(*unit);
        owner.ListOfUnits.push_back(unit);
        // SpawnUnit gets only a tile; the unit comes from this shared selection.
        DeploymentState::selectedUnit = unit;
        const int toasts = CountToasts();
        editor.SpawnUnit(map.TileAt(p_x, p_y));
        return CountToasts() == toasts && !unit->IsReserve;
    };
    const auto ship = [](Unit& o_unit) { o_unit.Type = UnitType::kBoat; };
    EXPECT_FALSE(place(ship, 1, 1));
    EXPECT_TRUE(place(ship, 2, 2));
    EXPECT_FALSE(place(ship, 3, 3));
    EXPECT_TRUE(place([](Unit& o_unit) { o_unit.Type = UnitType::kBoat, o_unit.IsPatrolBoat = true; }, 3, 3));
    // An armoured train and a TileBuilding unit are refused on tiles left as the new map made
    // them, where plain infantry can stand.
    EXPECT_FALSE(place([](Unit& o_unit) { o_unit.IsArmouredTrain = true; }, 4, 4));
    EXPECT_FALSE(place([](Unit& o_unit) { o_unit.TileBuilding = true; }, 5, 5));
    EXPECT_TRUE(place([](Unit&) {}, 6, 6));
    EXPECT_FALSE(place([](Unit&) {}, 6, 6)) << "the slot is taken";
    EXPECT_TRUE(place([](Unit& o_unit) { o_unit.Type = UnitType::kPlane; }, 6, 6)) << "a plane flies above";
    ASSERT_TRUE(map.TileAt(6, 6).GroundUnit);

    editor.ManageLittleIconOverUnit(map.TileAt(2, 2), true);
    EXPECT_TRUE(map.TileAt(2, 2).GroundUnit->IsKillGoal);
    EXPECT_EQ(map.listOfUnitsThatNeedToBeKilled.size(), 1u);

    // Removing units takes them out of their side's list and of the goals.
    const size_t listed = owner.ListOfUnits.size();
    editor.SetPaintMode(int(PaintMode::UNIT_REMOVAL));
    // Both points belong to one stroke, which EndStroke closes. It takes three units: the ship at
    // (2, 2), then the infantry and the plane that share (6, 6).
    editor.PaintAt(2, 2, true);
    editor.PaintAt(6, 6, false);
    editor.EndStroke();
    EXPECT_FALSE(map.TileAt(2, 2).GroundUnit);
    EXPECT_FALSE(map.TileAt(6, 6).AirUnit);
    EXPECT_EQ(owner.ListOfUnits.size(), listed - 3);
    EXPECT_TRUE(map.listOfUnitsThatNeedToBeKilled.empty());
}

TEST_F(ScenarioFiles, AnOpenedMapNumbersItsUnitsAgainAndTakesTheirValuesFromTheDatabase)
{
    OpenNewMap("Numbered", 10, 8);
    SetUpTwoSides();
    Player& owner = *GameData::GetInstance().listOfPlayers[0];
    const UnitList kinds = StaticClass::GetAllUnits();
    const auto kind = std::ranges::find_if(kinds, [](const auto& p_kind) { return p_kind->Country == "France"; });
    ASSERT_NE(kind, kinds.end());
    PlayerSettings::GetInstance().UnitSuffix = true;
    for (const int16_t number : {7, 3}) {
        // The health, number and name given here differ from what opening the map should give, so
        // values kept from the file would show. The numbers 7 and 3 also run against the list's
        // order, so numbering by the old values would swap 1 and 2.
        auto unit = Kind((*kind)->Name, (*kind)->MaxHP + 40);
        unit->OwnerName = owner.Name;
        unit->IsReserve = true;
        unit->CategoryID = number;
        unit->CustomName = "Old name";
        owner.ListOfUnits.push_back(unit);
    }
    Editor().SaveTheMap();
    ASSERT_FALSE(Editor().isMessageError) << Editor().message().toStdString();

    // selectedMap still holds the path of the save above, so the scene reads that file back.
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    AwaitEditor();
    const auto& units = GameData::GetInstance().listOfPlayers[0]->ListOfUnits;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->CategoryID, 1) << "in list order";
    EXPECT_EQ(units[1]->CategoryID, 2);
    for (const auto& unit : units) {
        EXPECT_EQ(unit->MaxHP, (*kind)->MaxHP) << "as the database has it now";
        EXPECT_NE(unit->CustomName, "Old name");
        EXPECT_FALSE(unit->CustomName.isEmpty());
        EXPECT_EQ(unit->OwnerPlayer, GameData::GetInstance().listOfPlayers[0].get());
    }
    EXPECT_NE(units[0]->CustomName, units[1]->CustomName);
}

} // namespace

namespace {

TEST_F(ScenarioFiles, AGoalBelowZeroIsRefusedAndAFileThatHoldsOneIsNamedByTheCheck)
{
    OpenNewMap("Goals", 10, 8);
    MapEditorGO& editor = Editor();
    SetUpTwoSides();
    GameData::GetInstance().listOfPlayers[0]->IsPlayingFirst = true;
    editor.ManageMapSettingsMenu();
    // A row's index is the number that SetVictoryNumber takes, and the member pointer reads the
    // matching value from whichever map is current.
    const struct {
        const char* label;
        int32_t Map::*value;
    } kGoals[] = {{"Turn limit", &Map::NumberOfTurnsToWin},
                  {"Damage to deal", &Map::NumberOfDamageToWin},
                  {"Tiles to bomb", &Map::NumberOfTilesToBombToWin}};
    for (int row = 0; row < int(std::size(kGoals)); ++row) {
        const auto& [label, value] = kGoals[row];
        // The 12 goes in first so that a refusal can be told from a reset to 0: afterwards value
        // and field both hold 12.
        editor.SetVictoryNumber(row, "12");
        editor.SetVictoryNumber(row, "-3");
        EXPECT_EQ(CurrentMap().*value, 12) << label;
        EXPECT_TRUE(editor.isMessageShown && editor.isMessageError) << label;
        EXPECT_EQ(editor.message(), QString(label) + ": 0 (none) or more, never below.");
        EXPECT_EQ(editor.victoryNumbers[row].text, "12") << label;
        editor.SetVictoryNumber(row, "0");
        EXPECT_EQ(CurrentMap().*value, 0) << label;
    }

    // A file made elsewhere may hold one: the scenario would be over before its first round.
    CurrentMap().NumberOfDamageToWin = -1;
    editor.CheckMapReadyToPlay();
    EXPECT_TRUE(editor.isMessageError);
    EXPECT_EQ(editor.message(), "Damage to deal: 0 (none) or more, never below.");
    ASSERT_FALSE(QFile::exists(MapPath("Goals")));
    // Neither saving nor a playtest gets past the check, so no file appears. The time run after
    // the playtest would let a change of scene show itself.
    editor.SaveTheMap();
    EXPECT_FALSE(QFile::exists(MapPath("Goals")));
    editor.PlaytestMap();
    Scheduler::RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(Scenes::ActiveName(), SceneNames::kMapEditor);
    EXPECT_FALSE(QFile::exists(MapPath("Goals")));
    CurrentMap().NumberOfDamageToWin = 0;
    editor.CheckMapReadyToPlay();
    EXPECT_FALSE(editor.isMessageError);
}

TEST_F(ScenarioFiles, ACampaignLinkIsAPlainFileNameOrRefused)
{
    OpenNewMap("Linked", 10, 8);
    MapEditorGO& editor = Editor();
    editor.ManageCampaignWindows();
    ASSERT_TRUE(editor.isLinksShown);
    // Link 0 is NextMap and link 3, set further down, is NextMap2Defeat.
    editor.SetNextMap(0, "Kursk.sav");
    EXPECT_EQ(CurrentMap().NextMap, "Kursk.sav");
    // These hold a folder part, are the parent folder itself, or contain a tab. The link set
    // before stays through all of them.
    for (const QString& typed :
         {QString("../Kursk.sav"), QString("Maps/Kursk.sav"), QString(".."), QString("Kur\tsk")}) {
        editor.SetNextMap(0, typed);
        EXPECT_EQ(CurrentMap().NextMap, "Kursk.sav") << typed.toStdString();
        EXPECT_TRUE(editor.isMessageError) << typed.toStdString();
        EXPECT_EQ(editor.message(), LocalizationManager::Translate("error-campaign link"));
    }
    editor.SetNextMap(3, "Orel.sav");
    editor.SetNextMap(0, "");
    EXPECT_TRUE(CurrentMap().NextMap.isEmpty());

    // What was accepted is what the file gives back.
    editor.SaveTheMap();
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    AwaitEditor();
    EXPECT_EQ(CurrentMap().NextMap2Defeat, "Orel.sav");
}

TEST_F(ScenarioFiles, AnEventsTileThatAResizeDropsIsNamedByTheCheckAndNeverComesBack)
{
    OpenNewMap("Eventful", 10, 8);
    SetUpTwoSides();
    auto event = std::make_shared<Event>(1);
    event->Name = "Fall of Lille";
    event->CheckType = CheckTypes::VP_LOSS;
    // Two tiles to follow: the check's at (4, 6) and the action's at (6, 3). Cutting two rows on
    // the Down side brings them to y 4 and 1 on a map 6 high.
    event->CheckTileCoordinateX = 4;
    event->CheckTileCoordinateY = 6;
    auto money = std::make_shared<EventAction>();
    money->Type = ActionTypes::ADD_MONEY;
    money->TargetPlayerName1 = "Player1";
    money->MoneyAmount = 100;
    auto spawn = std::make_shared<EventAction>();
    spawn->Type = ActionTypes::SET_TILE_NAME;
    spawn->CityName = "Roubaix";
    spawn->PosX = 6;
    spawn->PosY = 3;
    event->EventActions = std::vector{money, spawn};
    CurrentMap().Events.push_back(event);
    Editor().CheckMapReadyToPlay();
    ASSERT_FALSE(Editor().isMessageError) << Editor().message().toStdString();

    // The resize writes a new file and the editor reads it back.
    Editor().RemoveTiles(int(MapSide::Down), "2");
    AwaitEditor();
    ASSERT_EQ(CurrentMap().SizeY, 6);
    ASSERT_EQ(CurrentMap().Events.size(), 1u);
    const Event& shifted = *CurrentMap().Events[0];
    EXPECT_EQ(shifted.EventActions[1]->PosY, 1) << "a tile still on the map moves with it";
    EXPECT_EQ(shifted.CheckTileCoordinateY, 4);
    Editor().CheckMapReadyToPlay();
    ASSERT_FALSE(Editor().isMessageError) << Editor().message().toStdString();

    // Rows cut on the Up side shift nothing, so the action stays at y 1, while y 4 lies outside a
    // map 4 high.
    Editor().RemoveTiles(int(MapSide::Up), "2");
    AwaitEditor();
    ASSERT_EQ(CurrentMap().SizeY, 4);
    const Event& resized = *CurrentMap().Events[0];
    EXPECT_FALSE(CurrentMap().FindTile(resized.CheckTileCoordinateX, resized.CheckTileCoordinateY));
    Editor().CheckMapReadyToPlay();
    EXPECT_TRUE(Editor().isMessageError);
    EXPECT_EQ(Editor().message(), "Fall of Lille needs a tile that is no longer on the map.");

    // The map is now 8 high and has a row 4 again. An event that had kept its old coordinates
    // would point at a new tile there, so the lost tile must still not be found.
    Editor().AddTiles(int(MapSide::Up), "4");
    AwaitEditor();
    const Event& grown = *CurrentMap().Events[0];
    EXPECT_FALSE(CurrentMap().FindTile(grown.CheckTileCoordinateX, grown.CheckTileCoordinateY))
        << "a growth puts no new tile under it";
    EXPECT_EQ(grown.EventActions[1]->PosY, 1);
    Editor().CheckMapReadyToPlay();
    EXPECT_EQ(Editor().message(), "Fall of Lille needs a tile that is no longer on the map.");
}

TEST_F(ScenarioFiles, AnOpenedMapsUnitsStandOnlyWhereTheyCanAndTheEditorSaysWhatItMoved)
{
    OpenNewMap("Stranded", 10, 8);
    SetUpTwoSides();
    Player& owner = *GameData::GetInstance().listOfPlayers[0];
    const UnitList kinds = StaticClass::GetAllUnits();
    const auto kindOf = [&](const QString& p_type) {
        // Dereferenced at once, so the unit database has to hold a French kind of each type asked
        // for.
        return *std::ranges::find_if(
            kinds, [&](const auto& p_kind) { return p_kind->Country == "France" && p_kind->Type == p_type; });
    };
    // The unit is put on the tile directly, past the rules of SpawnUnit, and is a deep copy so
    // that the kind in the database keeps its own values.
    const auto standOn = [&](const std::shared_ptr<Unit>& p_kind, int p_x, int p_y) {
        auto unit = std::make_shared<Unit>();
        ContentEditing::DeepCopy(*unit, *p_kind);
        unit->OwnerName = owner.Name;
        unit->IsReserve = false;
        owner.ListOfUnits.push_back(unit);
        CurrentMap().TileAt(p_x, p_y).GroundUnit = unit;
        return unit;
    };
    CurrentMap().TileAt(5, 5).Type = TileType::kSea;
    CurrentMap().TileAt(5, 5).Name = TileNames::kSea;
    const std::shared_ptr<Unit> ship = standOn(kindOf(UnitType::kBoat), 3, 3);
    standOn(kindOf(UnitType::kBoat), 5, 5);
    standOn(kindOf(UnitType::kInfantry), 4, 4);
    // Written by GameData itself and not by the editor's save, so the misplaced ship reaches the
    // file.
    GameData::GetInstance().Save("Stranded", MapPath("Stranded"));

    MenuState::selectedMap = MapPath("Stranded");
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    AwaitEditor();
    const Map& map = CurrentMap();
    EXPECT_FALSE(map.TileAt(3, 3).GroundUnit) << "a ship on land";
    EXPECT_TRUE(map.TileAt(5, 5).GroundUnit);
    EXPECT_TRUE(map.TileAt(4, 4).GroundUnit);
    const auto& units = GameData::GetInstance().listOfPlayers[0]->ListOfUnits;
    EXPECT_EQ(std::ranges::count_if(units, &Unit::IsReserve), 1);
    // The move is reported as a notice and not as an error. It names (3, 3), which lost its ship,
    // and leaves out (5, 5), where the other ship stands on sea.
    EXPECT_TRUE(Editor().isMessageShown);
    EXPECT_FALSE(Editor().isMessageError);
    EXPECT_TRUE(Editor().message().startsWith(LocalizationManager::Translate("info-loaded units to reserve")));
    EXPECT_TRUE(Editor().message().contains("(3, 3)"));
    EXPECT_FALSE(Editor().message().contains("(5, 5)"));
}

} // namespace
