#pragma once

class Player;
class Unit;

// The share of a kind's research, 0 to 1, that the side would do in one turn at today's date.
float GetResearchProgressPerTurn(const Player& p_side, const Unit& p_kind);
