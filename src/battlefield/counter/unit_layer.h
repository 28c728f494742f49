#pragma once

class Unit;

// A mine that is not of the human's side. Sharing its hex with a plane must not give it away.
bool IsForeignMine(const Unit& p_unit);
