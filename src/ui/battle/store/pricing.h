#pragma once

#include "content/record_lists.h"

// The store's two prices, for the current player. Both are written to the unit's Cost.

// The catalogue price, without options.
void SetUnitPrice(Unit& o_unit, bool p_isUpgrade, const UnitList& p_basket);
// The fitted price, with the options that the unit carries.
void RefreshUnitCost(Unit& o_unit, bool p_isUpgrade);

bool IsPaidInHQPoints(const Unit& p_unit);
