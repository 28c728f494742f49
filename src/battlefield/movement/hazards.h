#pragma once

#include <vector>

class TileGO;
class UnitGO;

// What a unit can run into on its way.

// The first thing on a route that the unit did not know of when it was given the order.
struct Obstruction {
    bool Exists() const { return problematicTile != nullptr; }

    TileGO* problematicTile = nullptr;
    TileGO* lastSafeReachableTileGO = nullptr;
    bool becauseOfEnemyZoC = false;
};

Obstruction ScanForObstruction(const UnitGO& p_mover, const std::vector<TileGO*>& p_route);
void RevealObstruction(const UnitGO& p_mover, const Obstruction& p_obstruction);

// True when the walk must stop before that hex. An ambusher's attack follows once the walk is over.
bool CheckForAmbush(UnitGO& p_mover, const TileGO& p_tileAboutToEnterGO, const TileGO& p_targetMoveTileGO,
                    bool p_weakToObstacles);

// Both take strength from the unit, and leave it to the caller to kill it.
void SufferWinter(UnitGO& p_mover, TileGO& p_hexAhead);
// True when its hex held an enemy mine, which is gone now.
bool RunOntoMine(UnitGO& p_mover);

bool IsPlaneOutOfFuel(const UnitGO& p_mover);
