#pragma once

#include "model/tile_pieces.h"

#include <functional>

struct GeneratorSettings;
class Player;
class Tile;

// The steps of GenerateGame, each on the current map.

void GenerateTerrain(const GeneratorSettings& p_settings);
void PlaceSettlements(const GeneratorSettings& p_settings);
void ShareVictoryPoints(const GeneratorSettings& p_settings);
void SpawnGarrisons(Player& p_side);
// Which settlements a road may lead to: the victory points only, or any city or harbour.
enum class RoadGoals { VictoryPoints, EverySettlement };
void GenerateRoads(RoadGoals p_goals = RoadGoals::VictoryPoints);

// A way to pass over every hex. What grows from neighbour to neighbour spreads in its direction.
struct ScanOrder {
    bool byColumns;
    bool westwards;
    bool southwards;

    static ScanOrder Draw();
    void Visit(const std::function<void(Tile&)>& p_visit) const;
};

// From 0 to 99.
int RollPercent();
bool IsSettlement(const Tile& p_tile);
// The edges beyond which such a neighbour lies. A neighbour across a wrapping map's seam lies beyond none.
TilePieces::Edges EdgesTowards(const Tile& p_tile, bool (*p_isWanted)(const Tile&));
