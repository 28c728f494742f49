#pragma once

#include "content/record_lists.h"

// Refitting one of the current player's units into a catalogue unit.

// Negative for a refund. It prices the old unit afresh.
int UpgradePrice(Unit& o_old, const Unit& p_new);
// False, with a toast, if it cannot be done.
bool CheckUpgrade(Unit& o_old, const Unit& p_new);
// Any unit but a garrison waits out its refit in the reserve.
void UpgradeUnit(const std::shared_ptr<Unit>& p_unit, const Unit& p_new, const UnitList& p_database);
