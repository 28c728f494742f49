#pragma once

class TileGO;
class Unit;

// Seconds that the computer gives the player to follow one kind of action.
struct Pace {
    float slow;
    float normal;
};

// The pause for an action between two hexes: none when both are in fog, or when the settings hurry this unit's side.
float PauseFor(const Unit& p_actor, const TileGO& p_from, const TileGO& p_to, Pace p_pace);
