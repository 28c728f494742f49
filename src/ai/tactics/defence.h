#pragma once

#include <vector>

class Tile;
class Unit;

// The hex on which an outnumbered unit should make its stand, which may be its own. Null if it need not.
Tile* FindDefensivePosition(const Unit& p_unit, Tile& p_here, const std::vector<Tile*>& p_reach);
bool ShouldUnitLeaveDefensiveMode(const Unit& p_unit, const Tile& p_here);
