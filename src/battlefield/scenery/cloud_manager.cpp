/*
 * Moves, removes and spawns the clouds each frame, at a pace set by map size and rain. OnFrame
 * fills the sky once when clouds are first shown, then adds single clouds at the west edge as
 * others leave in the east.
 */
#include "battlefield/scenery/cloud_manager.h"

#include "engine/curve.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
constexpr int kUnitsPerHex = 5;
constexpr int kHexesPerCloud = 200;
constexpr int kHexesPerRainCloud = 50;
constexpr float kSlowest = 0.6f;
constexpr float kFastest = 1.6f;

struct SpawnRate {
    int fromHexes;
    float clearSeconds;
    float badSeconds;
};
// Must run from the largest map down, since the first row that fits is taken. A map of 12000 hexes
// gets the third: 0.8 seconds between clouds, or 0.3 in rain. The row from 0 makes sure that one
// is found.
constexpr SpawnRate kSpawnRates[] = {
    {30000, 0.6f, 0.1f}, {20000, 0.7f, 0.2f}, {10000, 0.8f, 0.3f}, {5000, 0.9f, 0.4f}, {0, 3, 0.5f}};

int HexCount()
{
    return CurrentMap().SizeX * CurrentMap().SizeY;
}

float SpawnInterval()
{
    const SpawnRate& rate =
        *std::ranges::find_if(kSpawnRates, [](const SpawnRate& p_rate) { return HexCount() >= p_rate.fromHexes; });
    return TurnState::isRaining ? rate.badSeconds : rate.clearSeconds;
}
} // namespace

void CloudManager::OnFrame()
{
    if (!PlayerSettings::GetInstance().ShowClouds) {
        _clouds.clear();
        // Forgetting the start makes the sky fill again when the setting is turned back on.
        _hasStarted = false;
        return;
    }
    if (!std::exchange(_hasStarted, true))
        SpawnCloudsOnStart();

    const float elapsed = Scheduler::DeltaTime();
    for (Cloud& cloud : _clouds)
        cloud.position.x += cloud.speed * elapsed;
    const float eastEdge = float(CurrentMap().SizeX * kUnitsPerHex);
    std::erase_if(_clouds, [eastEdge](const Cloud& p_cloud) { return p_cloud.position.x > eastEdge; });
    // One at a time, also after a long frame: a pause in a dialog would bring a whole bank of them in at once. What
    // is left over counts towards the next, so that the pace holds at any frame rate.
    const float interval = SpawnInterval();
    // With an interval of 0.5 and a frame of 10 seconds the sum is cut to 1.0. One cloud comes
    // now, and the 0.5 left over brings one more in the next frame.
    _sinceSpawn = std::min(_sinceSpawn + elapsed, 2 * interval);
    if (_sinceSpawn >= interval) {
        _sinceSpawn -= interval;
        Spawn(0);
    }
}

float CloudManager::Opacity(float p_cameraSize)
{
    static const Curve bySize{{32, 0}, {60, 0.4f}, {100, 0.55f}};
    return bySize.Evaluate(p_cameraSize);
}

void CloudManager::SpawnCloudsOnStart()
{
    // A map of 100 by 80 hexes starts with 8000 / 200 = 40 clouds, or 160 in rain.
    for (int left = HexCount() / (TurnState::isRaining ? kHexesPerRainCloud : kHexesPerCloud); left > 0; --left)
        Spawn(float(_random.bounded(CurrentMap().SizeX * kUnitsPerHex)));
}

void CloudManager::Spawn(float p_x)
{
    // The upper bound is exclusive, so pictures run from 0 to 50.
    _clouds.push_back({.position = {p_x, float(_random.bounded(CurrentMap().SizeY * kUnitsPerHex))},
                       .speed = Lerp(kSlowest, kFastest, float(_random.generateDouble())),
                       .degrees = float(_random.bounded(360)),
                       .picture = _random.bounded(Cloud::kPictures)});
}
