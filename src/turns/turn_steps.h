#pragma once

class Player;

// The steps of a turn change that need nothing but the side and the board.

// When a side's turn ends
void BurnFuelOfParkedPlanes(const Player& p_side);
// True when a band has risen.
bool SpawnPartisans(Player& p_side);

// When it begins
void DoPlayerResearch(Player& p_side);
void ReadyUnits(Player& p_side);
void ManageMoneyAndDestroyedTiles(Player& p_side);
void ApplyBadWeather(Player& p_side);

// Both times. Only the end of a turn heals.
void ManageAutoResupply(Player& p_side, bool p_isEndOfTurn);

// Once a round
void ProcessTruces();
