/*
 * Drives the map editor through its shared instances, as a player would: a test fills in the map
 * list of the main menu, starts or picks a map, waits for the scene to change, then paints,
 * resizes or presses keys. Scenes change over scheduler frames, so a step that crosses from one to
 * another goes through Scheduler::RunUntil instead of checking at once. Painting depends on order:
 * a filter fills the palette, a palette tile is chosen, and a stroke then lays it on the current
 * map. The checks read the map, the files on disk and the flags of the panels. The joining tables
 * for roads, railways and rivers are also tested by themselves, with no editor open.
 */
#include "editor/borders.h"
#include "editor/events/event_panel.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "editor/map_resize.h"
#include "editor/road_joining.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "menus/scenario_files.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/unit.h"
#include "support/model_test.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QDir>
#include <QFile>

namespace {

// Each test starts in the main menu. The helpers are static because they reach the list, the
// editor and the toasts through their instance pointers and keep nothing in the fixture.
class MapEditing : public ModelTest {
protected:
    MapEditing()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        // A condition that is never true makes RunUntil a plain wait: frames run for a tenth of a
        // second, so the menu is up before a test touches it.
        Scheduler::RunUntil([] { return false; }, 0.1);
    }

    // Opens the list only when it is hidden, so a test may call this again without disturbing a
    // list that is already open.
    static MapEditorMenu& List()
    {
        MapEditorMenu& list = *MapEditorMenu::instance;
        if (!list.IsShown())
            list.Open();
        return list;
    }

    static bool IsEditorOpen()
    {
        // Both conditions matter: the scene's name tells that the editor is active, and the
        // instance is what the callers dereference next.
        return Scheduler::RunUntil(
            [] { return Scenes::ActiveName() == SceneNames::kMapEditor && MapEditorGO::instance; }, 5);
    }

    // Takes the same way as the player, with the sides passed as text. The name must not belong to
    // a saved map, because NewMap then stops at a confirmation that nobody answers here and the
    // editor does not open.
    static MapEditorGO& NewMapInEditor(const QString& p_name, int p_x, int p_y)
    {
        MapEditorMenu& list = List();
        list.SetNewName(p_name);
        list.SetNewSizeX(QString::number(p_x));
        list.SetNewSizeY(QString::number(p_y));
        list.NewMap();
        EXPECT_TRUE(IsEditorOpen());
        Scheduler::RunUntil([] { return false; }, 0.1);
        return *MapEditorGO::instance;
    }

    // Looks only through the palette as it stands, so the filter that holds the tile must be set
    // first. The match is on the tile's own name and not on its title, which follows the language.
    static void Choose(const QString& p_tile)
    {
        MapEditorGO& editor = *MapEditorGO::instance;
        for (int row = 0; row < editor.palette.Count(); ++row) {
            if (editor.palette[row].name == p_tile)
                return editor.SelectTile(row);
        }
        ADD_FAILURE() << "No palette tile " << p_tile.toStdString();
    }

    // Paints one drag of the mouse. std::exchange hands out true once and false from then on, so
    // {2, 2}, {2, 3} becomes a press at (2, 2) and a drag to (2, 3). EndStroke closes it, and the
    // next call begins a stroke of its own.
    static void Stroke(std::initializer_list<HexCell> p_cells)
    {
        bool isPress = true;
        for (const HexCell cell : p_cells)
            MapEditorGO::instance->PaintAt(cell.x, cell.y, std::exchange(isPress, false));
        MapEditorGO::instance->EndStroke();
    }

    static QString NameAt(int p_x, int p_y) { return CurrentMap().TileAt(p_x, p_y).Name; }
    // Adds the extension to whatever name it gets, so "My_big.map" lies on the disk as
    // "My_big.map.sav".
    static QString MapPath(const QString& p_name) { return Files::DataPath(kMapsFolder) + u'/' + p_name + ".sav"; }
    static int CountToasts() { return Toasts::instance->rows.Count(); }
};

TEST_F(MapEditing, ANewMapNeedsAPlainNameAndSidesOfFiveToFiveHundred)
{
    struct Case {
        const char* name;
        const char* x;
        const char* y;
    };
    // The first seven rows spoil the name and keep a good size; the rest keep "Ok" and spoil one
    // side. "con" and "Lpt1.map" are device names on Windows, in any case and even with an
    // extension. 4 and 501 lie just outside the limits of 5 and 500.
    constexpr Case kRefused[] = {
        {"a/b", "40", "30"},   {"..", "40", "30"},   {" ", "40", "30"}, {"con", "40", "30"}, {"Lpt1.map", "40", "30"},
        {"x\x01", "40", "30"}, {"dot.", "40", "30"}, {"Ok", "4", "30"}, {"Ok", "501", "30"}, {"Ok", "00", "30"},
        {"Ok", "40", "abc"},   {"Ok", "-5", "30"},   {"Ok", "40", ""},  {"Ok", "4 0", "30"},
    };
    MapEditorMenu& list = List();
    for (const auto& [name, x, y] : kRefused) {
        list.SetNewName(name);
        list.SetNewSizeX(x);
        list.SetNewSizeY(y);
        // The flag and the reason go together: an input that cannot be used must also tell the
        // player why.
        EXPECT_FALSE(list.canCreate) << name << " " << x << " " << y;
        EXPECT_FALSE(list.refusal().isEmpty()) << name << " " << x << " " << y;
        // Called although canCreate is false, to show that NewMap itself refuses and does not rely
        // on a disabled button.
        list.NewMap();
    }
    // A scene change needs frames, so the test lets a full second pass before it concludes that
    // none of the calls opened the editor.
    EXPECT_FALSE(Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 1));
    EXPECT_TRUE(QDir(Files::DataPath(kMapsFolder)).entryList(QDir::Files).isEmpty());
}

TEST_F(MapEditing, ANewMapForgetsTheChosenRowAndAsksBeforeTakingAnExistingName)
{
    Files::MakeFolder(Files::DataPath(kMapsFolder));
    Files::Write(MapPath("Old"), "whatever");
    Files::Write(MapPath("Test"), "an older test");
    MapEditorMenu& list = List();
    // The search ignores case, and it leaves "Test" out of the rows.
    list.SetSearch("old");
    ASSERT_EQ(list.files.Count(), 2); // the heading and the file
    // Headings count as rows, so the first file of the list is row 1.
    list.MapChoice(1);
    EXPECT_EQ(MenuState::selectedMap, MapPath("Old"));

    list.SetNewName("Test");
    list.SetNewSizeX("40");
    list.SetNewSizeY("30");
    list.NewMap();
    // The choice of "Old" is dropped before the question is even answered. Were it kept, a later
    // save could go to that file.
    EXPECT_TRUE(MenuState::selectedMap.isEmpty());
    ASSERT_TRUE(Confirmation::instance->IsShown());
    Confirmation::instance->Yes();
    ASSERT_TRUE(IsEditorOpen());
    EXPECT_EQ(CurrentMap().SizeX, 40);
    EXPECT_EQ(CurrentMap().SizeY, 30);
    ASSERT_EQ(GameData::GetInstance().listOfPlayers.size(), 2u);
    EXPECT_EQ(GameData::GetInstance().listOfPlayers[1]->Name, "Player2");
    EXPECT_EQ(MapEditorMenu::mapName, "Test");
    // Coordinates start at zero, so (39, 29) is the last hex of a map of 40 by 30 and shows that
    // the whole table was filled.
    EXPECT_EQ(NameAt(39, 29), "Plain");

    // The author agreed to replace Test, and nothing else.
    MapEditorGO::instance->SaveTheMap();
    // Saving does not ask a second time, as the answer given when the map was made still holds.
    // From here on the saved file is the selected map.
    EXPECT_FALSE(Confirmation::instance->IsShown());
    EXPECT_EQ(MenuState::selectedMap, MapPath("Test"));
    EXPECT_EQ(Files::Read(MapPath("Old")), "whatever");
    EXPECT_NE(Files::Read(MapPath("Test")), "an older test");
}

TEST_F(MapEditing, TheListNamesFilesPlainlyAndFollowsTheFolder)
{
    Files::MakeFolder(Files::DataPath(kMapsFolder));
    Files::Write(MapPath("My_big.map"), "x");
    MapEditorMenu& list = List();
    // Finds "My_big.map" in spite of the capitals. The row shows underscores and dots as spaces
    // and leaves the extension out.
    list.SetSearch("BIG");
    ASSERT_EQ(list.files.Count(), 2);
    EXPECT_EQ(list.files[1].text, "My big map");

    list.SetSearch("");
    // Waits up to two seconds for a row whose whole text matches. The wait is needed because the
    // list notices changes in the folder by itself, some frames later.
    const auto lists = [&](const char* p_text) {
        return Scheduler::RunUntil(
            [&] { return std::ranges::find(list.files, QString(p_text), &FileRow::text) != list.files.end(); }, 2);
    };
    // Renamed behind the list's back, with no call that would tell it to read the folder again.
    QFile::rename(MapPath("My_big.map"), MapPath("Renamed"));
    EXPECT_TRUE(lists("Renamed"));
    // A built-in scenario is no side's, so its row has no side after its name.
    EXPECT_TRUE(lists("Poland 1939"));

    // The game's own folders are headed in the author's language.
    PlayerSettings::GetInstance().SetLanguage(GameLanguages::DE);
    list.SetSearch("e");
    EXPECT_TRUE(lists("Deine Karten"));
    EXPECT_TRUE(lists("Einzelszenarien"));
    // The settings are one shared instance, so English is put back before the test goes on.
    PlayerSettings::GetInstance().SetLanguage(GameLanguages::EN);

    // The distance from the beginning is the row number that MapChoice takes, headings included.
    // The search for "e" is still on, and "Renamed" passes it.
    list.MapChoice(std::ranges::find(list.files, QString("Renamed"), &FileRow::text) - list.files.begin());
    list.DeleteMap();
    // DeleteMap only asks; the file goes, and the selection with it, once the question is answered
    // with yes.
    Confirmation::instance->Yes();
    EXPECT_FALSE(QFile::exists(MapPath("Renamed")));
    EXPECT_TRUE(MenuState::selectedMap.isEmpty());
}

TEST_F(MapEditing, AFileThatDoesNotReadGoesBackToTheMenu)
{
    Files::MakeFolder(Files::DataPath(kMapsFolder));
    Files::Write(MapPath("Broken"), "not a map");
    MenuState::selectedMap = MapPath("Broken");
    // Together with selectedMap this makes the editor scene read a file when it loads, instead of
    // starting a new map.
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    ASSERT_TRUE(Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kMapEditor; }, 2));
    // The order is fixed: the editor scene becomes active, one toast reports the file, and only
    // then does the game return to the menu. The toast is therefore counted between the two waits.
    EXPECT_EQ(CountToasts(), 1);
    EXPECT_TRUE(Scheduler::RunUntil([] { return Scenes::ActiveName() == SceneNames::kMainMenu; }, 3));
}

TEST_F(MapEditing, TheBrushCoversRingsAndPaintsWithItsSeason)
{
    MapEditorGO& editor = NewMapInEditor("Brushes", 20, 20);
    // A reference to the hex itself, so the city's name and the victory point set here can be read
    // again after the strokes. Painting must change the terrain and leave them alone.
    Tile& centre = CurrentMap().TileAt(10, 10);
    centre.CityName = "Lyon";
    centre.IsVictoryPoint = true;
    editor.SetFilter(QString(TileFilter::kForest));
    Choose("ThinForest");
    const auto countForests = [] {
        return std::ranges::count(CurrentMap().TilesTable, QString("ThinForest"), &Tile::Name);
    };
    // Each size adds a ring of six more hexes than the one before: 1, then 1 + 6 = 7, then 7 + 12
    // = 19. The centre at (10, 10) is far enough from the sides of a map of 20 by 20 that no ring
    // is cut off.
    for (const auto& [size, tiles] : {std::pair(1, 1), std::pair(2, 7), std::pair(3, 19)}) {
        editor.ChangeBrushSize_Slider(size);
        // Thick forest goes over the area first, which brings the count of thin forest back to
        // zero. The number below then comes from one stroke and not from the smaller brushes
        // before it.
        Choose("ThickForest");
        Stroke({{10, 10}});
        Choose("ThinForest");
        Stroke({{10, 10}});
        EXPECT_EQ(countForests(), tiles) << size;
    }
    EXPECT_EQ(centre.CityName, "Lyon");
    EXPECT_TRUE(centre.IsVictoryPoint);

    editor.ChangeTileSeason();
    EXPECT_EQ(editor.seasonName(), "Winter");
    editor.SetFilter("FilterTerrain");
    Choose("Hill");
    // Back to a single hex, since the loop left the brush at size 3.
    editor.ChangeBrushSize_Slider(1);
    Stroke({{0, 0}});
    EXPECT_EQ(CurrentMap().TileAt(0, 0).Season, "Winter");
    EXPECT_EQ(CurrentMap().TileAt(0, 0).Type, "Hill");
}

// The palette names each tile as the battle does, in the player's language, and the filters too.
TEST_F(MapEditing, ThePaletteNamesTheTilesInThePlayersLanguage)
{
    MapEditorGO& editor = NewMapInEditor("Polish", 10, 10);
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::PL);
    editor.SetFilter(QString(TileFilter::kForest));
    // Gives an empty text when the palette lacks the tile, which then fails the comparison below.
    const auto titleOf = [&](const QString& p_tile) {
        for (int row = 0; row < editor.palette.Count(); ++row)
            if (editor.palette[row].name == p_tile)
                return editor.palette[row].title;
        return QString();
    };
    EXPECT_EQ(titleOf("ThinForest"), QString::fromUtf8("Rzadki las"));
    EXPECT_EQ(titleOf("ThickForest"), QString::fromUtf8("Gęsty las"));
    QString forest;
    for (int row = 0; row < editor.filters.Count(); ++row)
        if (editor.filters[row].name == TileFilter::kForest)
            forest = editor.filters[row].title;
    EXPECT_EQ(forest, QString::fromUtf8("Lasy"));
    // The locale is static and would outlive this test, so it is taken away again at the end.
    LocalizationManager::activeLocale.reset();
}

// Tiles that the battle names alike, as a plain, the dunes and the desert rocks, or the two reinforcement tiles, are
// told apart in the palette, in every season and every language.
TEST_F(MapEditing, NoTwoTilesOfThePaletteShareAName)
{
    MapEditorGO& editor = NewMapInEditor("Names", 10, 10);
    for (const char* code : {"EN", "FR", "DE", "RU", "ES", "IT", "PL", "PT", "CZ", "CNS",
                             "TR", "FI", "JP", "SE", "KR", "GR", "NL", "NO", "CA", "BR"}) {
        // The result is dereferenced without a check, so a code added to the list above must be
        // one that ParseLanguageCode knows.
        const GameLanguages language = *ParseLanguageCode(code);
        LocalizationManager::activeLocale = Locale_Base::Build(language);
        for (int season = 0; season < 3; ++season) {
            for (int filter = 0; filter < editor.filters.Count(); ++filter) {
                editor.SetFilter(editor.filters[filter].name);
                // Begun anew for each filter: two tiles may share a title under different filters,
                // but not side by side in one palette.
                QStringList titles;
                for (int row = 0; row < editor.palette.Count(); ++row) {
                    const QString title = editor.palette[row].title;
                    EXPECT_FALSE(titles.contains(title))
                        << qPrintable(LanguageCode(language)) << " " << qPrintable(editor.seasonName()) << " "
                        << qPrintable(editor.filters[filter].name) << ": " << qPrintable(title);
                    titles << title;
                }
            }
            // The season is not set back between languages. Each language goes on from the season
            // where the one before it stopped.
            editor.ChangeTileSeason();
        }
    }
    // Distinct titles could still be wrong ones, so one title is also compared word for word.
    LocalizationManager::activeLocale = Locale_Base::Build(GameLanguages::CA);
    editor.SetFilter(QString(TileFilter::kVP));
    QStringList titles;
    for (int row = 0; row < editor.palette.Count(); ++row)
        titles << editor.palette[row].title;
    EXPECT_TRUE(titles.contains(QString::fromUtf8("Reforç naval"))) << qPrintable(titles.join(", "));
    LocalizationManager::activeLocale.reset();
}

// A kind that a season lacks, such as the desert's roads in summer, still shows a picture on its button.
TEST_F(MapEditing, EveryFilterOfThePaletteHasAPictureInEverySeason)
{
    MapEditorGO& editor = NewMapInEditor("Icons", 10, 10);
    for (size_t turn = 0; turn < MenuState::listOfAllSeasons.size(); ++turn) {
        // With no filters at all the loop below would check nothing and pass, so an empty list
        // ends the test here.
        ASSERT_GT(editor.filters.Count(), 0);
        for (int row = 0; row < editor.filters.Count(); ++row)
            EXPECT_FALSE(editor.filters[row].picture.isEmpty())
                << qPrintable(editor.filters[row].name + " in " + editor.seasonName());
        editor.ChangeTileSeason();
    }
}

TEST_F(MapEditing, FreezeAndSeasonStrokesOnlyTouchTilesTheyApplyTo)
{
    MapEditorGO& editor = NewMapInEditor("Strokes", 10, 10);
    editor.SetFilter(QString(TileFilter::kRiver));
    Choose("River1");
    Stroke({{2, 2}, {2, 3}});
    editor.SetPaintMode(int(PaintMode::CAN_FREEZE));
    // Runs over two river hexes and one of dry land. The river at (2, 3) takes the mark, while (3,
    // 3) is passed over without one.
    Stroke({{2, 2}, {2, 3}, {3, 3}});
    EXPECT_TRUE(CurrentMap().TileAt(2, 3).CanFreezeInWinter);
    EXPECT_FALSE(CurrentMap().TileAt(3, 3).CanFreezeInWinter);

    // Painting dry land over a river that could freeze takes the freezing away.
    editor.SetPaintMode(int(PaintMode::TILE_PLACING));
    editor.SetFilter(QString(TileFilter::kForest));
    Choose("ThinForest");
    Stroke({{2, 2}});
    EXPECT_FALSE(CurrentMap().TileAt(2, 2).CanFreezeInWinter);

    editor.SetPaintMode(int(PaintMode::CAN_SEASON_CHANGE));
    // A season stroke is a switch: the first one over the hex fixes its season and the second lets
    // it change again.
    Stroke({{5, 5}});
    EXPECT_TRUE(CurrentMap().TileAt(5, 5).SeasonNeverChanges);
    Stroke({{5, 5}});
    EXPECT_FALSE(CurrentMap().TileAt(5, 5).SeasonNeverChanges);
}

TEST_F(MapEditing, StrokesJoinRoadsRailwaysAndRiversAndBendTowardsATown)
{
    MapEditorGO& editor = NewMapInEditor("Ways", 12, 12);
    editor.SetFilter(QString(TileFilter::kRoad));
    Choose("Road1");
    Stroke({{1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(NameAt(1, 1), "Road1");
    EXPECT_EQ(NameAt(1, 3), "Road1");

    // North-east from an odd column stays in its row, from an even one it climbs a row. The first hex turns.
    Choose("Road1");
    // The piece is chosen anew before each stroke, so the result does not hang on what the stroke
    // before left selected.
    Stroke({{5, 5}, {6, 6}, {7, 7}});
    EXPECT_EQ(NameAt(5, 5), "Road13");
    EXPECT_EQ(NameAt(6, 6), "Road4");
    EXPECT_EQ(NameAt(7, 7), "Road4");

    Choose("Road2");
    // "Road2" has no turned form, so both hexes keep the piece as it was chosen.
    Stroke({{9, 1}, {9, 2}});
    EXPECT_EQ(NameAt(9, 1), "Road2");
    EXPECT_EQ(NameAt(9, 2), "Road2");

    editor.SetFilter(QString(TileFilter::kRiver));
    Choose("River1");
    // This drag goes south-east: the first hex turns from "River1" to "River7", as in the table of
    // the next test, and the second gets the straight piece for that direction.
    Stroke({{3, 8}, {4, 7}});
    EXPECT_EQ(NameAt(3, 8), "River7");
    EXPECT_EQ(NameAt(4, 7), "River3");

    // Two columns apart at the same height: nothing joins.
    Choose("River1");
    Stroke({{0, 10}, {2, 10}});
    EXPECT_EQ(NameAt(0, 10), "River1");

    editor.SetFilter(QString(TileFilter::kVP));
    Choose("Town");
    // The town must stand before the road is drawn, because the road looks for it while it is
    // being painted.
    Stroke({{11, 3}});
    editor.SetFilter(QString(TileFilter::kRoad));
    Choose("Road1");
    // The stroke climbs column 10 and stops beside the town without entering it. From an even
    // column the north-eastern neighbour lies one row higher, so (10, 2) touches (11, 3), and
    // "Road1" turns into "Road13".
    Stroke({{10, 1}, {10, 2}});
    EXPECT_EQ(NameAt(10, 2), "Road13") << "bent towards the town to the north-east";
}

// Needs no fixture, as these functions work on names and coordinates alone and touch neither a map
// nor a scene.
TEST(WayJoining, TheTablesGiveTheTurnAndTheStraightPiece)
{
    // `previous` is the piece on the hex that the drag leaves, and `turned` is what that same hex
    // becomes once the direction is known.
    struct Case {
        WayKind kind;
        const char* previous;
        DragDirection direction;
        const char* turned;
    };
    constexpr Case kCases[] = {
        {WayKind::Road, "Road1", DragDirection::NE, "Road13"},
        {WayKind::Road, "Road4", DragDirection::N, "Road11"},
        {WayKind::Railroad, "Railroad1", DragDirection::SW, "Railroad9"},
        {WayKind::Railroad, "Railroad3", DragDirection::S, "Railroad8"},
        {WayKind::River, "River1", DragDirection::SE, "River7"},
        {WayKind::River, "River9", DragDirection::NW, "River3"},
    };
    for (const auto& [kind, previous, direction, turned] : kCases)
        EXPECT_EQ(JoinedPiece(kind, previous, direction), QString(turned)) << previous;
    // An empty result means that the hex keeps its piece, both for a road without a turn and for a
    // name that the tables do not hold.
    EXPECT_FALSE(JoinedPiece(WayKind::Road, "Road2", DragDirection::N));
    EXPECT_FALSE(JoinedPiece(WayKind::Road, "Road99", DragDirection::N));
    EXPECT_EQ(WayKindOf("Railroad1"), WayKind::Railroad);
    EXPECT_EQ(CityJoint("Road10", DragDirection::SW), QString("Road3"));
    EXPECT_FALSE(CityJoint("Road10", DragDirection::N));
    EXPECT_FALSE(DragDirectionBetween({0, 4}, {2, 4}));
    // From an even column, the neighbour with the same row number lies to the lower left, not
    // straight to the side.
    EXPECT_EQ(DragDirectionBetween({2, 4}, {1, 4}), DragDirection::SW);
}

} // namespace

namespace {

// Feeds the key down and up with a frame after each, so the game sees a whole press and the key is
// not left held for the next one.
void PressKey(KeyCode p_key)
{
    for (const bool isDown : {true, false}) {
        Input::FeedKey(p_key, isDown);
        Scheduler::Tick(Scheduler::kFrameSeconds);
    }
}

// Escape takes the panel on top away, one at a time, and opens the settings only when none is left.
TEST_F(MapEditing, EscapeClosesThePanelOnTopAndTheKeysKeepToTheToolsLimits)
{
    MapEditorGO& editor = NewMapInEditor("Keys", 10, 8);
    // The panels are opened in the order tools, events, tile, and Escape must take them away in
    // the reverse order. After each press the test also checks that the ones below have stayed.
    editor.ManageToolsPanel();
    ASSERT_TRUE(editor.isToolsShown);
    EventPanelGO::instance->Open();
    editor.OpenTilePanel(CurrentMap().TileAt(3, 3), 0, 0);
    ASSERT_TRUE(editor.isTilePanelShown);

    PressKey(KeyCode::Escape);
    EXPECT_FALSE(editor.isTilePanelShown);
    EXPECT_TRUE(EventPanelGO::instance->IsShown() && editor.isToolsShown);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(EventPanelGO::instance->IsShown());
    EXPECT_TRUE(editor.isToolsShown);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(editor.isToolsShown);
    // The press that closes the last panel must not open the settings as well. That takes another
    // press, and one more closes them.
    EXPECT_FALSE(editor.isSettingsShown);
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(editor.isSettingsShown);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(editor.isSettingsShown);

    // F10 hides the interface, and the tile panel with it.
    editor.OpenTilePanel(CurrentMap().TileAt(3, 3), 0, 0);
    PressKey(KeyCode::F10);
    EXPECT_FALSE(editor.isInterfaceShown);
    EXPECT_FALSE(editor.isTilePanelShown);
    PressKey(KeyCode::F10);
    EXPECT_TRUE(editor.isInterfaceShown);

    // The wheel with Control stops where the slider does.
    editor.ChangeBrushSize_Slider(MapEditorGO::kLargestBrush);
    // Fed by hand and not through PressKey, which would let Control go before the wheel turns. The
    // key is released afterwards so that it does not stay down.
    Input::FeedKey(KeyCode::LeftControl, true);
    Input::FeedWheel(1);
    Scheduler::Tick(Scheduler::kFrameSeconds);
    Input::FeedKey(KeyCode::LeftControl, false);
    Scheduler::Tick(Scheduler::kFrameSeconds);
    EXPECT_EQ(editor.brush(), MapEditorGO::kLargestBrush);

    // A resize with no count says why nothing happened.
    editor.AddTiles(int(MapSide::Right), " ");
    EXPECT_TRUE(editor.isMessageShown && editor.isMessageError);
    // The width is still the 10 that the map was made with, so the blank count added no column.
    EXPECT_EQ(CurrentMap().SizeX, 10);
}

} // namespace
