/*
 * Builds scenarios through the map editor's own commands, saves them, and has the computer play
 * the saved files. The helpers work on the current MapEditorGO::instance, so OpenNewMap comes
 * first. Terrain is painted before towns are given to sides, and the sides are set up before their
 * units are bought. Many editor commands act on whatever was last selected or opened, so the order
 * of calls within a helper matters. After saving, the path is taken from MenuState::selectedMap
 * and the main menu is loaded before Autoplay reads the file.
 */
#include "autoplay/autoplay.h"
#include "battlefield/tile_go.h"
#include "battlefield/unit_go.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/unit.h"
#include "ui/battle/reserve/reserve_panel.h"
#include "ui/battle/store/store.h"
#include "ui/scenes.h"

#include <gtest/gtest.h>

namespace {

// Goes through the map list as a player would, with the sizes entered as text. The wait for the
// editor ends after 5 seconds at the latest, and the instance is then still null if none has
// opened.
void OpenNewMap(const QString& p_name, int p_x, int p_y)
{
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::RunFor(0.2);
    MapEditorMenu& list = *MapEditorMenu::instance;
    list.Open();
    list.SetNewName(p_name);
    list.SetNewSizeX(QString::number(p_x));
    list.SetNewSizeY(QString::number(p_y));
    list.NewMap();
    Scheduler::RunUntil([] { return MapEditorGO::instance != nullptr; }, 5);
    Scheduler::RunFor(0.2);
}

void Paint(const QString& p_filter, const QString& p_tile, int p_brush, std::initializer_list<HexCell> p_stroke)
{
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SetFilter(p_filter);
    // A tile's row depends on the filter, so it is looked up by name. If no row matches, the
    // earlier choice stays, which the check after the loop catches.
    for (int row = 0; row < editor.palette.Count(); ++row) {
        if (editor.palette[row].name == p_tile)
            editor.SelectTile(row);
    }
    ASSERT_EQ(editor.chosenTile(), p_tile);
    editor.ChangeBrushSize_Slider(p_brush);
    bool isPress = true;
    // The exchange yields true for the first cell and false from then on. A stroke over (15, 0),
    // (15, 1) and (15, 2) is thus one press followed by two drags.
    for (const HexCell cell : p_stroke)
        editor.PaintAt(cell.x, cell.y, std::exchange(isPress, false));
    editor.EndStroke();
}

// A value that is not in the list gives the list's size, one past the last valid index.
template <class List> int IndexIn(const List& p_list, const QString& p_value)
{
    return int(std::ranges::find(p_list, p_value) - p_list.begin());
}

// Both tests call this between two calls of ManageMapSettingsMenu, the first before the sides are
// set up and the second after.
void SetUpSide(int p_row, const QString& p_country, const QString& p_faction, bool p_playsFirst)
{
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SetCountryForPlayer(p_row, IndexIn(MenuState::listOfAllCountries, p_country));
    editor.SetFactionForPlayer(p_row, IndexIn(MenuState::listOfAllFactions, p_faction));
    editor.SetMoneyAmount(p_row, "400");
    if (p_playsFirst)
        editor.SetPlaysFirst(p_row);
}

void GiveVictoryPoint(int p_side, HexCell p_cell)
{
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SelectPlayer(p_side);
    // SetOwner is told neither side nor cell. They come from the player selected and the tile
    // panel opened just before, and that panel's tile is also what later income and manpower
    // entries apply to.
    editor.OpenTilePanel(CurrentMap().TileAt(p_cell.x, p_cell.y), 0, 0);
    editor.SetOwner("Set Normal VP");
}

// Bought in the store for the side, then placed from its reserve one by one.
void Garrison(int p_side, const QStringList& p_kinds, HexCell p_first)
{
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SelectPlayer(p_side);
    editor.ManageStoreMenu();
    StoreGO& store = *StoreGO::instance;
    ASSERT_TRUE(store.IsShown());
    store.SelectFilter(0);
    for (const QString& kind : p_kinds) {
        int row = 0;
        while (row < store.catalogue.Count() && store.catalogue[row].name != kind)
            ++row;
        // A kind that is not in the catalogue leaves the row at the count, so this stops before a
        // row that does not exist is added. ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_LT(row, store.catalogue.Count()) << qPrintable(kind);
        store.AddToBasket(row);
    }
    store.Buy();
    Player& side = *GameData::GetInstance().listOfPlayers[size_t(p_side)];
    int y = p_first.y;
    // Walks a copy, so that changes to the side's list while units are placed cannot upset the
    // loop.
    for (const auto& unit : std::vector(side.ListOfUnits)) {
        if (!unit->IsReserve)
            continue;
        ReservePanelGO::instance->GetUnit(unit->ID);
        // The row grows only for units taken from the reserve. Three units starting at (9, 9) go
        // to (9, 9), (9, 10) and (9, 11).
        editor.TapAt(p_first.x, y++);
        EXPECT_FALSE(unit->IsReserve) << qPrintable(unit->Name);
    }
}

} // namespace

TEST(WholeGames, AScenarioMadeInTheEditorIsPlayedWithoutBreakingAnything)
{
    Autoplay game(3);
    OpenNewMap("Made here", 30, 20);
    ASSERT_TRUE(MapEditorGO::instance);

    Paint("FilterTerrain", "Sea", 3, {{1, 10}, {1, 4}, {1, 16}});
    Paint("FilterForest", "ThinForest", 2, {{12, 6}, {13, 14}});
    Paint("FilterTerrain", "Hill", 2, {{17, 9}});
    Paint("FilterRiver", "River1", 1, {{15, 0}, {15, 1}, {15, 2}, {15, 3}, {15, 4}, {15, 5}, {15, 6}});
    Paint("FilterRoad", "Road1", 1, {{8, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 8}, {8, 9}});
    // The city continues the road, which ends one cell above it at (8, 9).
    Paint("FilterVP", "City", 1, {{8, 10}});
    Paint("FilterVP", "Town", 1, {{22, 10}});
    Paint("FilterVP", "Village", 1, {{11, 16}});
    Paint("FilterVP", "Village", 1, {{24, 3}});

    // Sides, victory points and units, all through the editor's own commands.
    MapEditorGO::instance->ManageMapSettingsMenu();
    SetUpSide(0, "France", Factions::kAllies, true);
    SetUpSide(1, "Poland", Factions::kAxis, false);
    MapEditorGO::instance->ManageMapSettingsMenu();
    // These are the four cells painted as city, town and villages above, two for each side.
    for (const auto& [cell, side] : {std::pair(HexCell{8, 10}, 0), std::pair(HexCell{11, 16}, 0),
                                     std::pair(HexCell{22, 10}, 1), std::pair(HexCell{24, 3}, 1)})
        GiveVictoryPoint(side, cell);
    Garrison(0, {"Infantry", "Infantry", "Heavy infantry"}, {9, 9});
    Garrison(1, {"Infantry", "Infantry", "Heavy infantry"}, {21, 9});
    // Exactly three units a side shows that the whole basket was bought and that the new map
    // brought none of its own.
    for (const auto& side : GameData::GetInstance().listOfPlayers)
        EXPECT_EQ(side->ListOfUnits.size(), 3u) << qPrintable(side->Name);

    MapEditorGO::instance->CheckMapReadyToPlay();
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
    MapEditorGO::instance->SaveTheMap();
    ASSERT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
    const QString file = MenuState::selectedMap;
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::RunFor(0.2);

    game.Load(file);
    const GameReport report = game.Play(30);
    // Joining the list makes a failure print the violations themselves instead of their number.
    EXPECT_EQ(report.violations.join('\n'), "");
    // Fewer than 30 rounds are accepted only if somebody has won.
    EXPECT_TRUE(report.rounds == 30 || report.isOver) << report.rounds;
}

// Every number at the end of its range that the editor lets through still makes a game that plays.
TEST(WholeGames, AScenarioAtTheEditorsExtremesIsPlayedWithoutBreakingAnything)
{
    Autoplay game(5);
    OpenNewMap("Extremes", 14, 10);
    MapEditorGO& editor = *MapEditorGO::instance;
    Paint("FilterVP", "City", 1, {{2, 5}});
    Paint("FilterVP", "Town", 1, {{11, 5}});
    editor.ManageMapSettingsMenu();
    SetUpSide(0, "France", Factions::kAllies, true);
    SetUpSide(1, "Poland", Factions::kAxis, false);
    // Side 0 gets the lowest values and side 1 the highest: the limits of a signed 32-bit number
    // for money and fixed income, and of a 16-bit one for the HQ points. The money replaces the
    // 400 entered by SetUpSide.
    for (const auto& [side, money, hq] : {std::tuple(0, "-2147483648", "-32768"), {1, "2147483647", "32767"}}) {
        editor.SetMoneyAmount(side, money);
        editor.ChangePlayerFixedIncome(side, money);
        editor.ChangePlayerHQpoints(side, hq);
    }
    editor.ManageMapSettingsMenu();
    for (const auto& [side, cell, income, manpower] :
         {std::tuple(0, HexCell{2, 5}, "-32768", "-2147483648"), {1, HexCell{11, 5}, "32767", "2147483647"}}) {
        GiveVictoryPoint(side, cell);
        // Applies to the tile whose panel GiveVictoryPoint has just opened, so it must follow that
        // call within the same pass.
        editor.SetEditorIncomeOverwrite(income);
        editor.SetEditorManpowerOverwrite(manpower);
    }
    Garrison(0, {"Infantry", "Infantry"}, {3, 4});
    Garrison(1, {"Infantry", "Infantry"}, {10, 4});
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : side->ListOfUnits) {
            const Tile& tile = *unit->unitGO->tileGO->tile;
            editor.TapAt(tile.PosX, tile.PosY);
            // The three commands below name no unit and change the selected one. Had the tap
            // chosen another, the values would land on the wrong unit.
            ASSERT_EQ(MapEditorGO::selectedUnitForRename, unit);
            editor.ChangeHPmodifierOnScenarioStart("1");
            editor.ChangeUnitLevel("5");
            editor.ChangeEntrenchmentLevelOnScenarioStart("10");
        }
    }
    // The last year has no units in service, so it comes after they are bought.
    enum { YEAR = 0, DAYS_PER_TURN = 3 };
    editor.SetDateNumber(YEAR, "9999");
    editor.SetDateNumber(DAYS_PER_TURN, "2147483647");
    editor.CheckMapReadyToPlay();
    EXPECT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    editor.SaveTheMap();
    ASSERT_FALSE(editor.isMessageError) << qPrintable(editor.message());
    const QString file = MenuState::selectedMap;
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::RunFor(0.2);

    game.Load(file);
    const GameReport report = game.Play(3);
    EXPECT_EQ(report.violations.join('\n'), "");
    // Unlike the test above, this accepts no early end: even with such numbers nobody may win
    // within three rounds.
    EXPECT_EQ(report.rounds, 3);
}
