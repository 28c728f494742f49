#pragma once

#include "support/battle_test.h"

// An open plain in full view, where a plain unit of 20 attack takes exactly 20 HP from another.
class CombatTest : public BattleTest {
protected:
    CombatTest()
    {
        NewMap(8, 8);
        rules.IsFogOfWar = rules.IsMorale = rules.ComplexSupplies = false;
        rules.Policies = rules.Overrun = true;
    }

    static Unit& AddTank(Player& p_owner, int p_x, int p_y)
    {
        return AddUnit(p_owner, p_x, p_y, UnitType::kTank, UnitFilter::kTank);
    }

    static Unit& AddPlane(Player& p_owner, int p_x, int p_y, QLatin1StringView p_filter)
    {
        Unit& plane = AddUnit(p_owner, p_x, p_y, UnitType::kPlane, p_filter);
        plane.AirDamage = plane.BaseAirDamage = 20;
        return plane;
    }

    // Returns as soon as the order is given, before support fire lands or a retreat ends.
    static void Order(Unit& p_attacker, Unit& p_target)
    {
        UnitGO& attacker = *p_attacker.unitGO;
        attacker.SelectUnit(false);
        attacker.ShowPotentialTargets();
        attacker.targetedUnitGO = p_target.unitGO;
        attacker.AttackUnit(*p_target.unitGO->tileGO, true, true, false);
    }

    static void Fight(Unit& p_attacker, Unit& p_target)
    {
        Order(p_attacker, p_target);
        Settle();
    }

    static void Adopt(Player& p_side, Policies::Type p_policy)
    {
        p_side.ListActivePolicies.push_back(std::make_shared<Policy>());
        p_side.ListActivePolicies.back()->Type = p_policy;
    }
};
