#pragma once

class Player;
class Unit;

// The sources of a deployment zone. Each adds to MapGO::listOfSpawnableTiles, going by the relations that are cached
// for the deploying side.

void OfferVictoryPoints(const Unit& p_unit, const Player& p_side);
// Carriers, catapult ships and launch sites.
void OfferLaunchers(const Unit& p_unit, const Player& p_side);
// Destroyers and engineers.
void OfferBuilders(const Unit& p_unit, const Player& p_side);
// Without this, any later placement on one of their hexes would use up their turn.
void ForgetBuilders();
