/*
 * Times one damage estimate on a hand-made board of seven tiles, without a map or a scene. Tiles,
 * hexes, counters and units are wired to one another by hand before the loop.
 */
#include "battlefield/unit_go.h"
#include "model/player.h"

#include <benchmark/benchmark.h>

namespace {
// A tank against infantry, each with a friend on every other side: what the computer weighs by the thousand.
void DamageFormula(benchmark::State& p_state)
{
    Player sides[] = {Player("Germany"), Player("Poland")};
    sides[0].PlayersAtWar.insert("Poland");
    sides[1].PlayersAtWar.insert("Germany");

    Tile tiles[7];
    TileGO hexes[7];
    UnitGO counters[7];
    for (int i = 0; i < 7; ++i) {
        const auto unit = std::make_shared<Unit>();
        // Even places are tanks of the first side and odd ones infantry of the second, so counters
        // 0 and 1 are enemies.
        unit->Type = i % 2 ? UnitType::kInfantry : UnitType::kTank;
        unit->FilterType = i % 2 ? UnitFilter::kInfantry : UnitFilter::kTank;
        unit->OwnerPlayer = &sides[i % 2];
        unit->CurrHP = unit->MaxHP = unit->BaseMaxHP = 100;
        unit->SoftDamage = unit->CurrAmmo = 20;
        unit->Lvl = unit->MaxMP = 1;
        counters[i].unit = tiles[i].GroundUnit = unit;
        counters[i].tileGO = &hexes[i];
        hexes[i].tile = &tiles[i];
        // Each tile neighbours the six others: tile 5 gets 6, 0, 1, 2, 3 and 4.
        for (int step = 1; step < 7; ++step)
            tiles[i].neighbours.Add(&tiles[(i + step) % 7]);
    }
    for (auto _ : p_state)
        benchmark::DoNotOptimize(counters[0].unit->GetPotentialDamage(counters[0], counters[1], false, false));
}
BENCHMARK(DamageFormula);
} // namespace
