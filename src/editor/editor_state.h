#pragma once

#include "model/terrain_setup.h"

#include <QString>

// What a stroke of the brush does.
enum class PaintMode { TILE_PLACING = 0, CAN_FREEZE = 1, CAN_SEASON_CHANGE = 2, UNIT_REMOVAL = 3 };

// The editor's tools. They outlive a scene, so that the editor reopens as it was left; the scene sets some of them
// back when it opens.
struct MapEditorState : EditorState {
    static inline QString filter;
    static inline QString season;
    static inline int brushSize = 1;
    static inline PaintMode paintMode = PaintMode::TILE_PLACING;
    // What a freeze or season-lock stroke writes, settled when the stroke begins.
    static inline bool setTileValueBoolean = false;
    // The name of the chosen palette tile; empty while none is chosen.
    static inline QString selectedTileName;
    // The tile that the current road, railroad or river stroke joined last, and the piece it gave.
    static inline Tile* previousTile = nullptr;
    static inline QString previousTileRoad;
};
