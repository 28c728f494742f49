#pragma once

class UnitGO;

// What a player can tell the selected unit from the action bar.
enum class UnitOrder {
    Undo,
    Upgrade,
    ResupplyHP,
    ResupplyAmmo,
    ResupplyFuel,
    ResupplyAmmoAndFuel,
    Sleep,
    ToReserve,
    Disband,
    Embark,
    Bridge,
    Dive,
    Drop
};

// The selected unit, if the player at this device commands it now.
UnitGO* CommandedUnit();

// Whether the order makes sense for such a unit in such a place. Its button is absent otherwise.
bool IsOrderOffered(UnitOrder p_order, const UnitGO& p_unitGO);

// Whether the selected unit may be given the order now. Buttons, keys and commands all ask here.
bool IsOrderAllowed(UnitOrder p_order);

// Takes the drawn supply route off the map.
void EraseSupplyLine();
