#include "model/player_settings.h"
#include "support/large_game.h"
#include "turns/turns.h"

#include <benchmark/benchmark.h>

namespace {

void ChangeTurn(benchmark::State& p_state)
{
    MakeLargeGame(300, 2000);
    PlayerSettings::GetInstance().Partisans = true;
    StartHeadlessBattle();
    for (auto _ : p_state)
        Turns::instance->NextTurn(true);
    Scheduler::Reset();
}
BENCHMARK(ChangeTurn)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
