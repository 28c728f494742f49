#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "menus/campaign_choice.h"
#include "menus/quick_game.h"
#include "menus/scenario_files.h"
#include "model/menu_state.h"
#include "ui/scenes.h"

#include <benchmark/benchmark.h>

namespace {

// The main menu after the first start, with every built-in scenario and campaign battle in the data folder.
void EnterMainMenu()
{
    RegisterScenes();
    Scenes::Load(SceneNames::kMainMenu);
    Scheduler::Step();
}

// Each start writes the built-in battles into the data folder where they have changed, and lists them again.
void ListBuiltInBattles(benchmark::State& p_state)
{
    CreateAllDirectories();
    WriteBuiltInScenarios();
    for (auto _ : p_state) {
        WriteBuiltInScenarios();
        ListCampaignScenarios();
        GetAllCustomUserMadeMaps();
    }
    p_state.counters["files"] = double(MenuState::listOfAllCampaigns.size() + MenuState::listOfAllMapsQuickGame.size());
}
BENCHMARK(ListBuiltInBattles)->Unit(benchmark::kMillisecond);

// The list of battles for a game of two players: standalone scenarios, then every campaign battle.
void OpenScenarioList(benchmark::State& p_state)
{
    EnterMainMenu();
    auto* list = Scenes::Create<TwoPlayers>();
    for (auto _ : p_state) {
        list->SetShown(true);
        p_state.counters["rows"] = list->files.Count();
        list->SetShown(false);
    }
    Scenes::Unload();
}
BENCHMARK(OpenScenarioList)->Unit(benchmark::kMillisecond);

// Opening the campaign panel and going down to a battle, whose file is read for the preview.
void OpenCampaignPanel(benchmark::State& p_state)
{
    EnterMainMenu();
    auto* campaigns = Scenes::Create<CampaignGO>();
    for (auto _ : p_state) {
        campaigns->SetShown(true);
        campaigns->SelectCountry_Toggle("Great Britain");
        campaigns->SelectFront_Toggle("Western");
        campaigns->SelectDate_Toggle("1944");
        p_state.counters["years"] = campaigns->years.Count();
        campaigns->SetShown(false);
    }
    if (!campaigns->canStart)
        p_state.SkipWithError("no battle was chosen");
    Scenes::Unload();
}
BENCHMARK(OpenCampaignPanel)->Unit(benchmark::kMillisecond);

} // namespace
