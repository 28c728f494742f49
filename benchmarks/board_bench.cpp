/*
 * Two timings on a 300 by 300 board with 2,000 units: the start of the battle, and the selection
 * of one unit after another. The scenes are unloaded after the last iteration, not between
 * iterations.
 */
#include "battlefield/map_go.h"
#include "engine/scenes.h"
#include "model/player.h"
#include "model/turn_state.h"
#include "support/large_game.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 300;
constexpr int kUnits = 2000;

void SetUpBoard(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        p_state.PauseTiming();
        // Building the game stays outside the time, so the figure is the start of the battle
        // alone.
        MakeLargeGame(kSide, kUnits);
        p_state.ResumeTiming();
        StartHeadlessBattle();
    }
    Scenes::Unload();
}

void SelectUnit(benchmark::State& p_state)
{
    MakeLargeGame(kSide, kUnits);
    StartHeadlessBattle();
    const auto& army = TurnState::currPlayer->ListOfUnits;
    size_t next = 0;
    for (auto _ : p_state) {
        // The index wraps round, so the loop may run longer than the army; the army must not be
        // empty.
        UnitGO& counter = *army[next++ % army.size()]->unitGO;
        counter.SelectUnit(false);
        counter.CalculateSupplyRoute(true);
    }
    Scenes::Unload();
}

} // namespace

// The budgets: 500 ms for the set-up with its delayed steps, 2 ms for a unit's reach, targets and supply.
BENCHMARK(SetUpBoard)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectUnit)->Iterations(1000)->Unit(benchmark::kMillisecond);
