#pragma once

class PolicySet;
class Tile;

// The scenario's figure if it has one, else the tile database's.
int BaseIncomeOf(const Tile& p_tile);
// What its owner's policies add to a victory point's income, or take from it.
int PolicyIncomeOf(const Tile& p_tile, bool p_isOccupied, const PolicySet& p_policies);
