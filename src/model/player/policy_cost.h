#pragma once

class Player;
struct Policy;

// In HQ points. The table is shared by every side, so a country's discount is never written into it.
int PolicyCostFor(const Player& p_side, const Policy& p_policy);
