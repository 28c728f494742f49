#pragma once

#include "model/stream/record.h"

#include <cstdint>

// A frozen copy of the player's rules: those locked into a game, or the player's own while such a game runs.
struct GameSettings {
    static const RecordType& Fields();

    // Captures the player's rules, unless an earlier capture still waits to be put back.
    void Backup();
    // Puts the captured rules back into the player's settings.
    void LoadBackup();

    bool operator==(const GameSettings&) const = default;

    bool isBackup = false;
    bool saveLocked = false;
    bool historicalFocusON = false;
    bool fogOfWarON = false;
    bool researchON = false;
    bool manpowerON = false;
    bool policiesON = false;
    bool weatherON = false;
    bool partisansON = false;
    bool realisticPlanesON = false;
    bool overrunON = false;
    bool moraleON = false;
    bool productionTakesTimeON = false;
    bool infiniteAmmoAndFuelON = false;
    bool complexSuppliesON = false;
    bool planeMoveAfterAttackON = false;
    bool zoneOfControlON = false;
    bool upkeepON = false;
    bool damageReductionRepeatedAttacks = false;
    bool finiteManpower = false;
    bool prototypesDisabled = false;
    bool noAAsupportDuringAirFight = false;
    bool stricterFogOfWar = false;
    int32_t difficultyValue = 0;
    int32_t winterDamageValue = 0;
    int32_t randomDamageValue = 0;
};
