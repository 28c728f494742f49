/*
 * Prepares the two sides that the rule tests start from, and gives them short ways to add income,
 * units, policies and signal handlers. The constructor works in a fixed order: settings, map,
 * sides, then the war between them, since sides need a map and a war needs both sides. The
 * settings are the shared object that the game's code reads as well, so a test switches a rule on
 * by changing it there.
 */
#pragma once

#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "support/model_test.h"

// Poland and Germany at war on a row of hexes in 1939, with policies on and every other rule off.
class SidesTest : public ModelTest {
protected:
    SidesTest()
    {
        // Blanking removes what an earlier test left in the shared object. The fixed language
        // keeps texts from depending on the device.
        rules = {};
        rules.Language = GameLanguages::EN;
        rules.Policies = true;
        NewMap(kHexes, 1);
        us = &AddSide(Countries::kPoland, Factions::kAllies);
        enemy = &AddSide(Countries::kNaziGermany, Factions::kAxis);
        // The first false means that this war is not a direct declaration, so it runs no events.
        us->AddWarWith(*enemy, false, false);
    }

    // Takes the next hex from the left at each call, so one test can have at most 16. Owner name
    // and owner pointer are set together because they must agree.
    Tile& NewVictoryPoint(Player& p_owner, int16_t p_income, int p_manpower = 0)
    {
        Tile& tile = At(_hexesUsed++, 0);
        tile.IsVictoryPoint = true;
        tile.OwnerName = p_owner.Name;
        tile.ownerPlayer = &p_owner;
        tile.OriginalCountryOwner = p_owner.Country;
        tile.MoneyProductionPerTurn = p_income;
        tile.Manpower = p_manpower;
        return tile;
    }

    // A fresh unit of ours, in full supply.
    Unit& NewUnit(QLatin1StringView p_type = UnitType::kInfantry, QLatin1StringView p_filter = UnitFilter::kInfantry,
                  const QString& p_name = "Rifles")
    {
        auto unit = std::make_shared<Unit>();
        unit->GenerateNewID();
        unit->Name = p_name;
        unit->Country = us->Country;
        unit->Type = p_type;
        unit->FilterType = p_filter;
        unit->Lvl = 1;
        // Current, highest and base values are set alike, so the unit starts undamaged and the
        // base figures match those in force.
        unit->CurrHP = unit->MaxHP = unit->BaseMaxHP = 100;
        unit->CurrMP = unit->MaxMP = unit->BaseMaxMP = 6;
        unit->CurrAutonomy = unit->MaxAutonomy = unit->BaseMaxAutonomy = 40;
        unit->CurrAmmo = unit->MaxAmmo = 10;
        unit->SoftDamage = unit->BaseSoftDamage = 20;
        unit->HardDamage = unit->BaseHardDamage = 10;
        unit->ActionPoints = 2;
        unit->SupplyPercentage = 100;
        // The local pointer ends with this function, so the returned reference is good only as
        // long as the side keeps the unit.
        us->AddUnit(unit, false);
        return *unit;
    }

    // Whether or not the table offers it under the test's rules.
    void Adopt(Policies::Type p_type)
    {
        us->ListActivePolicies.push_back(std::make_shared<Policy>(Policy{p_type, {}, {}}));
    }

    template <class Signal, class Slot> void On(Signal p_signal, Slot p_slot)
    {
        // The listener is the context of the connection. Qt disconnects the handler when the
        // fixture is destroyed, so it cannot run in a later test with references to variables that
        // are gone.
        QObject::connect(&ModelEvents::Get(), p_signal, &_listener, p_slot);
    }

    PlayerSettings& rules = PlayerSettings::GetInstance();
    Player* us = nullptr;
    Player* enemy = nullptr;

private:
    static constexpr int kHexes = 16;

    int _hexesUsed = 0;
    QObject _listener;
};
