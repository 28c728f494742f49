#pragma once

#include <vector>

class Tile;
class Unit;

// What threatens one of our victory points.
struct VPDangerData {
    int dangerValue = 0;
    // Infantry and tanks, which we try to match in number.
    int enemyToMatch = 0;
};

VPDangerData AssessDanger(const Tile& p_point);
bool IsNearTheWar(const Tile& p_point);
bool IsLineUnit(const Unit& p_unit);
// Ours, leaving out those that hold other victory points.
int CountLineUnitsNear(const Tile& p_point);

// The hexes on and beside a victory point on which the unit would be of use, the best first.
std::vector<Tile*> DefenceSites(const Unit& p_unit, const Tile& p_point);
std::vector<Tile*> FrontSites(const Unit& p_unit, const Tile& p_point);

bool HasCommanderNear(const Tile& p_point);
bool HasItsKindBeside(const Unit& p_unit, const Tile& p_point);
bool HasStructureNear(const Tile& p_point);
