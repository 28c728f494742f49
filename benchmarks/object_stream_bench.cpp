/*
 * Times writing a game to bytes and reading it back, the reading both as a whole and in steps.
 * MakeGame builds the same kind of game for all three: a square map, one player and 2,000 units.
 * The side of the map comes from the benchmark's argument, so the number of tiles grows while the
 * number of units stays.
 */
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/tile.h"
#include "model/unit.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUnits = 2000;

std::shared_ptr<Unit> MakeUnit(int p_id)
{
    auto unit = std::make_shared<Unit>();
    unit->ID = p_id;
    unit->Name = unit->Type = unit->OriginalType = UnitType::kInfantry;
    unit->FilterType = UnitFilter::kInfantry;
    unit->Country = unit->OwnerName = "France";
    // The number makes every name a different text, and the line of history below repeats it.
    unit->CustomName = QString("%1th infantry brigade").arg(p_id);
    unit->StuffThatHappened.push_back(unit->CustomName + " was commissioned");
    unit->Waypoints.Create();
    return unit;
}

// The map needs at least as many tiles as there are units, since each unit gets a tile of its own.
GameData MakeGame(int p_side)
{
    GameData game;
    game.map = std::make_shared<Map>(p_side, p_side);
    for (auto& tile : game.map->TilesTable) {
        tile = std::make_shared<Tile>();
        tile->Name = tile->Type = TileType::kThinForest;
        tile->FilterType = TileFilter::kForest;
        tile->Season = Seasons::kSummer;
        tile->OwnerName = "France";
    }
    Player& player = *game.listOfPlayers.emplace_back(std::make_shared<Player>());
    // Units fill the map row by row: at side 300, unit 301 stands in column 1 of row 1, and the
    // 2,000 take six full rows and 200 tiles of the seventh. The tile and the player's list point
    // to the same unit, so the stream meets each unit twice.
    for (int id = 0; id < kUnits; ++id)
        game.map->TileAt(id % p_side, id / p_side).GroundUnit = player.ListOfUnits.emplace_back(MakeUnit(id));
    return game;
}

void WriteGame(benchmark::State& p_state)
{
    const GameData game = MakeGame(int(p_state.range()));
    qsizetype size = 0;
    for (auto _ : p_state)
        size = StaticClass::ObjectToByteArray(game).size();
    p_state.counters["bytes"] = double(size);
}

void ReadGame(benchmark::State& p_state)
{
    // The bytes are made once, before the loop; parsing them and building the records are both in
    // the time.
    const QByteArray bytes = StaticClass::ObjectToByteArray(MakeGame(int(p_state.range())));
    for (auto _ : p_state)
        benchmark::DoNotOptimize(ObjectGraph(bytes).Root<GameData>());
}

// Reading a game handed over in a room, step by step: unpacking, parsing the stream with its checks, building the
// records, then checking the game and installing it. Each step is timed alone; the time of the whole is the sum.
void ReadGameInSteps(benchmark::State& p_state)
{
    const QByteArray packed = StaticClass::Compress(StaticClass::ObjectToByteArray(MakeGame(int(p_state.range()))));
    // Nanoseconds to milliseconds with the fraction kept: 2,500,000 becomes 2.5.
    const auto milliseconds = [](const QElapsedTimer& p_timer) { return double(p_timer.nsecsElapsed()) / 1e6; };
    double inflate = 0;
    double parse = 0;
    double build = 0;
    double install = 0;
    for (auto _ : p_state) {
        QElapsedTimer step;
        step.start();
        const QByteArray bytes = StaticClass::Decompress(packed);
        inflate += milliseconds(step);
        // The timer restarts after the last step has been added up, so no step counts the one
        // before it.
        step.restart();
        const ObjectGraph graph(bytes);
        parse += milliseconds(step);
        step.restart();
        const std::shared_ptr<GameData> game = graph.Root<GameData>();
        build += milliseconds(step);
        step.restart();
        game->Validate();
        GameData::GetInstance().Install(*game);
        install += milliseconds(step);
        p_state.PauseTiming();
        // The installed game is dropped while the timing is paused, so the next iteration installs
        // over an empty one and does not pay for clearing the old.
        GameData::GetInstance() = GameData();
        p_state.ResumeTiming();
    }
    const auto average = [&](double p_total) {
        // The library divides such a counter by the number of iterations: 300 ms summed over 3
        // iterations is shown as 100.
        return benchmark::Counter(p_total, benchmark::Counter::kAvgIterations);
    };
    p_state.counters["inflate ms"] = average(inflate);
    p_state.counters["parse ms"] = average(parse);
    p_state.counters["build ms"] = average(build);
    p_state.counters["install ms"] = average(install);
}

} // namespace

// The budgets at 300 by 300: 100 ms to write, 200 ms to read.
BENCHMARK(WriteGame)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGame)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGameInSteps)->Arg(300)->Unit(benchmark::kMillisecond);
