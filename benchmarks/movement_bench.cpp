/*
 * Times a path search over twenty columns on a small and a large board, and a supply pass over the
 * current player's whole army.
 */
#include "battlefield/map_go.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "support/large_game.h"

#include <benchmark/benchmark.h>

namespace {

// The cost must follow the length of the route, not the size of the map.
void FindPathOfTwentyHexes(benchmark::State& p_state)
{
    const int side = static_cast<int>(p_state.range(0));
    // One unit to 45 hexes keeps the crowding alike: 55 units at side 50, 2,000 at side 300.
    MakeLargeGame(side, side * side / 45);
    StartHeadlessBattle();
    PlayerSettings::GetInstance().ZoneOfControl = true;

    UnitGO& counter = *TurnState::currPlayer->ListOfUnits.front()->unitGO;
    // This pointer keeps the unit alive between leaving the board and being put back at column 2,
    // from where column 22 is twenty hexes away.
    const std::shared_ptr<Unit> unit = counter.unit;
    MapGO::RemoveFromBoard(counter);
    UnitGO& walker = MapGO::PutOnBoard(unit, *MapGO::FindHex(2, 0));
    for (auto _ : p_state)
        walker.GetPathToTile(*MapGO::FindHex(22, 0)->tile, true, false);
    p_state.counters["hexes"] = static_cast<double>(walker.currentPath.size());
    Scheduler::Reset();
}
BENCHMARK(FindPathOfTwentyHexes)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

void SupplyAThousandUnits(benchmark::State& p_state)
{
    MakeLargeGame(300, 2000);
    StartHeadlessBattle();
    PlayerSettings::GetInstance().ComplexSupplies = true;
    for (auto _ : p_state) {
        // One iteration is the whole army, not one unit.
        for (const auto& unit : TurnState::currPlayer->ListOfUnits)
            unit->unitGO->CalculateSupplyRoute(false);
    }
    Scheduler::Reset();
}
BENCHMARK(SupplyAThousandUnits)->Unit(benchmark::kMillisecond);

} // namespace
