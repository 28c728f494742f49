#include "engine/scenes.h"
#include "support/large_game.h"
#include "ui/battle/store/store.h"
#include "ui/scenes.h"

#include <benchmark/benchmark.h>

namespace {

void OpenStore(benchmark::State& p_state)
{
    MakeLargeGame(50, 100);
    StartHeadlessBattle();
    CreateSharedObjects();
    CreateBattlePanels();
    for (auto _ : p_state) {
        StoreGO::instance->OpenPanelInPurchaseMode();
        StoreGO::instance->CloseStorePanel();
    }
    Scenes::Unload();
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond);

} // namespace
