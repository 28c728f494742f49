#include "autoplay/autoplay.h"
#include "content/databases.h"
#include "content/unit_instancing.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/unit.h"
#include "ui/scenes.h"

#include <gtest/gtest.h>

namespace {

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
    for (int row = 0; row < editor.palette.Count(); ++row) {
        if (editor.palette[row].name == p_tile)
            editor.SelectTile(row);
    }
    ASSERT_EQ(editor.chosenTile(), p_tile);
    editor.ChangeBrushSize_Slider(p_brush);
    bool isPress = true;
    for (const HexCell cell : p_stroke)
        editor.PaintAt(cell.x, cell.y, std::exchange(isPress, false));
    editor.EndStroke();
}

void Garrison(Player& p_side, const QStringList& p_kinds, int p_x, int p_y)
{
    for (int step = 0; step < p_kinds.size(); ++step) {
        auto unit = std::make_shared<Unit>();
        unit->Name = p_kinds[step];
        unit->Country = p_side.Country;
        StaticClass::GenerateNewUnit(*unit, StaticClass::GetAllUnits());
        ASSERT_GT(unit->MaxHP, 0) << qPrintable(p_kinds[step]);
        unit->IsReserve = false;
        unit->OwnerName = p_side.Name;
        unit->OwnerPlayer = &p_side;
        p_side.ListOfUnits.push_back(unit);
        CurrentMap().TileAt(p_x, p_y + step).GroundUnit = unit;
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
    Paint("FilterVP", "City", 1, {{8, 10}});
    Paint("FilterVP", "Town", 1, {{22, 10}});
    Paint("FilterVP", "Village", 1, {{11, 16}});
    Paint("FilterVP", "Village", 1, {{24, 3}});

    // Sides, victory points and units are set on the scenario itself.
    const auto& sides = GameData::GetInstance().listOfPlayers;
    const auto setUp = [&](int p_side, const char* p_country, const char* p_faction, bool p_playsFirst) {
        sides[p_side]->Country = p_country;
        sides[p_side]->Faction = p_faction;
        sides[p_side]->IsPlayingFirst = p_playsFirst;
        sides[p_side]->MoneyAmount = 400;
    };
    setUp(0, "France", "Allies", true);
    setUp(1, "Poland", "Axis", false);
    for (const auto& [x, y, side] :
         {std::tuple(8, 10, 0), std::tuple(11, 16, 0), std::tuple(22, 10, 1), std::tuple(24, 3, 1)}) {
        Tile& tile = CurrentMap().TileAt(x, y);
        tile.IsVictoryPoint = tile.Capturable = true;
        tile.OwnerName = sides[side]->Name;
    }
    Garrison(*sides[0], {"Infantry", "Infantry", "Heavy infantry"}, 9, 9);
    Garrison(*sides[1], {"Infantry", "Infantry", "Heavy infantry"}, 21, 9);

    MapEditorGO::instance->CheckMapReadyToPlay();
    EXPECT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
    MapEditorGO::instance->SaveTheMap();
    ASSERT_FALSE(MapEditorGO::instance->isMessageError) << qPrintable(MapEditorGO::instance->message());
    const QString file = MenuState::selectedMap;
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::RunFor(0.2);

    game.Load(file);
    const GameReport report = game.Play(30);
    EXPECT_EQ(report.violations.join('\n'), "");
    EXPECT_TRUE(report.rounds == 30 || report.isOver) << report.rounds;
}
