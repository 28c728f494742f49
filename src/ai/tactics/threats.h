#pragma once

class Tile;
class Unit;

// From where it stands, against a ground unit.
bool CanDealDamage(Unit& p_unit);
// What the enemies beside the hex would fire at a unit that attacks it.
int GetPotentialDamageFromAllSupportiveFires(Unit& p_attacker, const Tile& p_tile);
bool CanPlaneAttackSafely(const Unit& p_plane, const Tile& p_tile, int p_ownDamageDealt, bool p_areWeWinning);
bool IsPlaneEscorted(const Tile& p_tile);
