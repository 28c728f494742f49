#pragma once

#include <optional>
#include <vector>

class TileGO;
class Unit;
class UnitGO;

inline constexpr float kFullSupply = 100;

struct SupplyRoute {
    float level = 0;
    // From the unit's hex to the source; empty when none can be reached.
    std::vector<TileGO*> line;
};

// The best route to one of the nearest sources. Nothing when the unit's side and its allies have no source at all.
std::optional<SupplyRoute> FindSupplyRoute(const UnitGO& p_counter);

// A fighting unit that can leave its hex.
bool CanCutSupplies(const Unit& p_unit);
