/*
 * Sets fixed rules for a small battle and gives derived tests short calls that turn units and
 * hexes into column numbers. ReachOf has a unit work out its paths and reads the hexes it found,
 * while Order and Move send it on its way.
 */
#pragma once

#include "model/notification.h"
#include "support/battle_test.h"

// Most rules of movement and supply show on a map of one row, where a hex is named by its column.
class CorridorTest : public BattleTest {
protected:
    using Columns = std::vector<int>;

    CorridorTest()
    {
        rules.IsFogOfWar = rules.ZoneOfControl = rules.IsInfiniteAmmoAndFuel = rules.IsQuickMovement = false;
        rules.ComplexSupplies = rules.Policies = true;
        rules.WinterDamageValue = 0;
    }

    static Unit& AddTank(Player& p_owner, int p_x, int p_y = 0)
    {
        return AddUnit(p_owner, p_x, p_y, UnitType::kTank, UnitFilter::kTank);
    }
    static Unit& AddPlane(Player& p_owner, int p_x)
    {
        return AddUnit(p_owner, p_x, 0, UnitType::kPlane, UnitFilter::kFighter);
    }
    static Unit& AddShip(Player& p_owner, int p_x)
    {
        return AddUnit(p_owner, p_x, 0, UnitType::kBoat, UnitFilter::kBoat);
    }

    // Keeps the order of the hexes and drops their rows, so on a taller map two hexes of one
    // column give the same number.
    template <class Hexes> static Columns ColumnsOf(const Hexes& p_hexes)
    {
        Columns columns;
        for (const TileGO* hex : p_hexes)
            columns.push_back(hex->tile->PosX);
        return columns;
    }
    static int ColumnOf(const Unit& p_unit) { return p_unit.unitGO->tileGO->tile->PosX; }

    static Columns ReachOf(Unit& p_unit)
    {
        p_unit.unitGO->ShowPotentialPaths();
        return ColumnsOf(p_unit.unitGO->listOfpotentialTiles);
    }
    // Returns while the move may still be under way; use Move before reading where the unit ends.
    static void Order(Unit& p_unit, int p_x)
    {
        p_unit.unitGO->SelectUnit(false);
        p_unit.unitGO->MoveUnitToTile(Hex(p_x, 0));
    }
    static void Move(Unit& p_unit, int p_x)
    {
        Order(p_unit, p_x);
        Settle();
    }

    // Matches the receiver by name, and one fitting notification is enough, however long ago it
    // was added.
    static bool WasNotified(const Player& p_side, NotificationTypes p_type)
    {
        return std::ranges::any_of(CurrentMap().Notifications, [&](const auto& p_note) {
            return p_note->Type == p_type && p_note->OwnerName == p_side.Name;
        });
    }
};
