#pragma once

class UnitGO;

// Dives or surfaces, and leaves the selection alone. False when the boat is unable to.
bool ChangeDepth(UnitGO& p_submarine, bool p_sendRPC);
// Whether the submarines of the game's year can fire from below the surface, and at each other there.
bool CanFightUnderWater();
