/*
 * Tells heavy units by armour, or by damage for artillery and antitank; the limits are exclusive,
 * so armour of 20 is not heavy.
 */
#pragma once

#include "model/unit.h"

// Too heavy to be deployed just anywhere.
inline bool IsHeavyEquipment(const Unit& p_unit)
{
    constexpr int kHeavyArmour = 20;
    constexpr int kHeavyArtilleryDamage = 15;
    constexpr int kHeavyAntitankDamage = 60;
    return p_unit.Armour > kHeavyArmour || (p_unit.IsFilterArtillery() && p_unit.SoftDamage > kHeavyArtilleryDamage) ||
           (p_unit.IsFilterAntitank() && p_unit.HardDamage > kHeavyAntitankDamage);
}
