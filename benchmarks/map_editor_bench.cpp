#include "content/official_content.h"
#include "editor/borders.h"
#include "editor/map_editor.h"
#include "editor/map_list.h"
#include "engine/built_in.h"
#include "engine/scenes.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/tile_kinds.h"
#include "ui/scenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLargestSide = 500;
constexpr int kOwnedTowns = 400;

void PrepareEditor()
{
    StaticClass::InstallBaseContent();
    RegisterScenes();
}

void OpenEditorOn(const QString& p_file)
{
    MenuState::selectedMap = p_file;
    MapEditorMenu::isLoadedMapEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
    Scheduler::RunUntil([] { return MapEditorGO::instance && !MapEditorMenu::isLoadedMapEditor; }, 10);
}

void NewLargestMap()
{
    MapEditorMenu::InstallNewScenario(kLargestSide, kLargestSide);
    MenuState::selectedMap = QString();
    MapEditorMenu::mapName = "Largest";
    Scenes::Load(SceneNames::kMapEditor);
    Scheduler::RunUntil([] { return MapEditorGO::instance != nullptr; }, 10);
}

// From the scenario's file to the editor's first frame, borders included.
void OpenEurope1939(benchmark::State& p_state)
{
    PrepareEditor();
    const QString file = BuiltIn::Path("scenarios/Standalone Scenarios/Europe 1939.sav");
    for (auto _ : p_state) {
        OpenEditorOn(file);
        p_state.PauseTiming();
        Scenes::Unload();
        p_state.ResumeTiming();
    }
}

// A stroke of the largest brush from one side of the largest map to the other, a hex a step.
void LargestBrushStroke(benchmark::State& p_state)
{
    PrepareEditor();
    NewLargestMap();
    MapEditorGO& editor = *MapEditorGO::instance;
    editor.SetFilter("FilterForest");
    editor.SelectTile(0);
    editor.ChangeBrushSize_Slider(MapEditorGO::kLargestBrush);
    int column = 0;
    for (auto _ : p_state) {
        editor.PaintAt(column, kLargestSide / 2, column == 0);
        column = (column + 1) % kLargestSide;
    }
    editor.EndStroke();
    p_state.counters["forest"] = double(std::ranges::count(CurrentMap().TilesTable, editor.chosenTile(), &Tile::Name));
    Scenes::Unload();
}

// Owners spread from hundreds of towns of two sides, and the edges of every tile found again.
void BorderRebuild(benchmark::State& p_state)
{
    PrepareEditor();
    NewLargestMap();
    Map& map = CurrentMap();
    const auto& sides = GameData::GetInstance().listOfPlayers;
    for (int town = 0; town < kOwnedTowns; ++town) {
        Tile& tile = map.TileAt((town * 97) % kLargestSide, (town * 61) % kLargestSide);
        tile.IsVictoryPoint = true;
        tile.ownerPlayer = sides[town % 2].get();
    }
    for (auto _ : p_state)
        benchmark::DoNotOptimize(RebuildBorders(map));
    Scenes::Unload();
}

// Hundreds of towns joined by roads on the largest map, flat or wrapping east-west.
void RoadNetwork(benchmark::State& p_state)
{
    PrepareEditor();
    NewLargestMap();
    Map& map = CurrentMap();
    map.CircularMap = p_state.range(0) != 0;
    StaticClass::GetAllTilesNeighbours();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        for (const auto& tile : map.TilesTable) {
            tile->Name = tile->Type = TileType::kPlain;
            tile->hasRoads = tile->hasBeenLinked = false;
        }
        for (int town = 0; town < kOwnedTowns; ++town) {
            Tile& tile = map.TileAt((town * 97) % kLargestSide, (town * 61) % kLargestSide);
            tile.Name = tile.Type = TileType::kCity;
            tile.IsVictoryPoint = true;
        }
        p_state.ResumeTiming();
        MapEditorGO::instance->GenerateRoadsOnMap();
    }
    p_state.counters["roads"] = double(std::ranges::count(map.TilesTable, true, &Tile::hasRoads));
    Scenes::Unload();
}

} // namespace

// The budgets: 1 s to open the map, 16 ms for a step of the stroke, 50 ms for the borders, 1 s for the roads.
BENCHMARK(OpenEurope1939)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestBrushStroke)->Iterations(kLargestSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BorderRebuild)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(RoadNetwork)->ArgName("wraps")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
