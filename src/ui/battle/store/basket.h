#pragma once

#include "content/record_lists.h"

#include <QString>

class Player;

// The units that the current player means to buy. Whatever is refused comes with a toast.
class Basket {
public:
    const UnitList& Units() const { return _units; }
    // In money: what is paid in HQ points is left out.
    int Total() const;
    int CountLimited(const QString& p_kindName) const;

    bool Add(const std::shared_ptr<Unit>& p_unit);
    bool Duplicate(const Unit& p_unit);
    void Remove(int p_index) { _units.erase(_units.begin() + p_index); }
    void Empty() { _units.clear(); }

    bool CheckAffordable() const;
    // Into the reserve, skipping what is over a limit. The basket is left empty.
    void BuyAll();

private:
    UnitList _units;
};

bool CheckPurchaseLimit(const Unit& p_unit, int p_inBasket = 0);
bool CheckCoreLimit(const Unit& p_unit);
// The maker's share of a foreign unit's price.
void PayLendLease(Player& o_maker, const Unit& p_unit);
