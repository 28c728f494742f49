#pragma once

#include <memory>
#include <vector>

class Tile;

// What the model knows of the scenario editor, which inherits it.
struct EditorState {
    // The palette's tile; it follows the name of the coast painted with it.
    static inline std::shared_ptr<Tile> selectedTile;
};

namespace StaticClass {
enum class FloodFillType { LAND, SEA, RIVER };

// The tile database: the base tiles, then those of each active mod.
std::vector<std::shared_ptr<Tile>> GetAllTiles();
// The database entry of a map tile, or the tile itself when there is none.
const Tile& GetOriginalTile(const Tile& p_instance);

// Refreshes the current map's terrain values from the database. Non-destructive keeps the scenario's overrides.
void UpdateTilesData(bool p_nonDestructive);
void UpdateTileProperties(Tile& p_target, const Tile& p_source, bool p_nonDestructive);

// Names a sea tile after the land around it. Needs the neighbours and their derived kinds.
void SetAutoCoasts(Tile& p_seaTile);

// Numbers the connected land, sea and river areas of the current map.
void AssignGeographicalAreas();
void FloodFill(Tile& p_start, int p_index, FloodFillType p_kind);
} // namespace StaticClass
