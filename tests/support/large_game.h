#pragma once

// Installs the base content, the default settings without autosaves, and a square map of mixed country with a town
// every ten hexes. Two humans, west and east, share the units. Row 0 is all plain and holds none.
void MakeLargeGame(int p_side, int p_units);

// Neutral countries that take part without units, until the game has p_sides sides.
void AddBystanders(int p_sides);

// Builds the board of the installed game without a window, waits out the set-up and starts the scenario.
void StartHeadlessBattle();
