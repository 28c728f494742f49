#pragma once

#include "engine/routine.h"

class TileGO;
class UnitGO;

// Walks the counter's current path. With nothing to wait for, the walk is over when this returns.
Routine CR_MoveUnitToAllTilesOfItsPath(UnitGO& p_counter, TileGO& p_targetTileGO, bool p_isQuick);

// A convoy beside an ally's victory point hands over its cargo and leaves the board.
void DeliverConvoy(UnitGO& p_counter);
