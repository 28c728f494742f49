#pragma once

#include <QString>

#include <cstdint>

// Words that rules look for in the name of a unit's kind, in any case.
enum class NameWord : uint8_t {
    AtInfantry,
    Aux,
    Balloon,
    Battle,
    Battlecruiser,
    Battleship,
    Bunker,
    Coastal,
    CoastalBattery,
    Commando,
    Conscript,
    Cruiser,
    Destroyer,
    Dreadnought,
    Garrison,
    Grenadier,
    Heavy,
    HeavyCruiser,
    HeavyInfantry,
    ImperialGuards,
    Light,
    LightCruiser,
    LightInfantry,
    Marines,
    Militia,
    Nkvd,
    Nought,
    Ranger,
    Rangers,
    Shock,
    Volkssturm,
};

// Words that rules look for exactly as they are spelled here.
enum class ExactWord : uint8_t {
    Model43,
    AT,
    AT_infantry,
    Bunker,
    Conscript,
    Elefant,
    Garrison,
    Heavy_infantry,
    Light_infantry,
    Militia,
    NKVD,
    Panther,
    Tiger,
    alloon,
    attle,
    balloon,
    battle,
    battlecruiser,
    battleship,
    carrier,
    coastal,
    cruiser,
    dreadnought,
    heavy,
    heavy_cruiser,
    light,
    light_cruiser,
};

// Remembers which words a name holds, and starts afresh by itself when it is asked about another name.
class NameTraits {
public:
    bool Has(const QString& p_name, NameWord p_word);
    bool Has(const QString& p_name, ExactWord p_word);
    const QString& LowerCase(const QString& p_name);

private:
    struct Answers {
        uint64_t known = 0;
        uint64_t found = 0;

        bool Contains(const QString& p_text, QLatin1StringView p_word, size_t p_index);
    };

    void Follow(const QString& p_name);

    QString _name;
    QString _lowerCase;
    Answers _anyCase;
    Answers _exact;
};
