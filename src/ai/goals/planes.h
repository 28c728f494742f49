#pragma once

#include "ai/goals/goal_search.h"

// What fighters and bombers have in common.

// The hexes within its movement points, less those that are blacklisted or neutral.
std::vector<Tile*> SurveyedAirspace(const GoalSearch& p_search);
// Where a plane that has attacked might end its turn, the farthest first.
std::vector<Tile*> ParkingCandidates(const GoalSearch& p_search);
Tile* ParkAnywhereNear(const GoalSearch& p_search);
bool IsInAirDanger(const GoalSearch& p_search, const Tile& p_tile);

// The damage that it would do, unless the flak and the fighters there make the attack too dear.
std::optional<int> SafeDamageTo(const GoalSearch& p_search, const Tile& p_tile, Unit& p_target);
std::vector<Tile*> NeighboursWithVPsLast(const Tile& p_tile);
