/*
 * Times the generation of a 300 by 300 map for two sides, with few cities, with few cities on
 * islands, and with many cities.
 */
#include "content/official_content.h"
#include "editor/generator/map_generator.h"
#include "engine/random.h"

#include <benchmark/benchmark.h>

namespace {

void GenerateLargeMap(benchmark::State& p_state)
{
    // Content and seed are set once before the loop, so neither is part of the time.
    StaticClass::InstallBaseContent();
    // One seed for all runs, so that figures taken before and after a change compare.
    Random::FixAllSources(1);
    GeneratorSettings settings;
    settings.sides = {{"Player1", Countries::kNaziGermany, Factions::kAxis, true, true},
                      {"Player2", Countries::kSovietUnion, Factions::kCommunists, true, false}};
    settings.sizeX = settings.sizeY = 300;
    settings.cities = static_cast<float>(p_state.range(0));
    settings.islandsOnly = p_state.range(1) != 0;
    // The islands case differs from the plain one in its water setting too, 5 against 10.
    settings.water = settings.islandsOnly ? 5 : 10;
    for (auto _ : p_state)
        GenerateGame(settings);
}
BENCHMARK(GenerateLargeMap)
    ->ArgNames({"cities", "islands"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
