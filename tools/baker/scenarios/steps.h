#pragma once

// The steps from a source to a game, in the order in which they run.

#include "content/record_lists.h"
#include "content/unit_instancing.h"

class Draft;
class Map;

void LayRivers(Draft& o_draft);
void FoundTowns(Draft& o_draft);
void LayWays(Draft& o_draft);
void BuildAirfields(Draft& o_draft);
void PaintTerrain(Draft& o_draft);
void MarkTerritory(Draft& o_draft);

// Makes the map of the current game, with its tiles, its calendar and its victory conditions.
void BuildMap(const Draft& p_draft, const TileList& p_tileKinds);
void DeployForces(const Draft& p_draft, const UnitKindIndex& p_kinds, Map& o_map);
void WriteEvents(const Draft& p_draft, const UnitKindIndex& p_kinds, Map& o_map);
