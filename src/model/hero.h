#pragma once

#include "model/stream/record.h"

#include <QString>

#include <cstdint>

namespace HeroType {
inline constexpr QLatin1StringView kAir{"Air"};
inline constexpr QLatin1StringView kNaval{"Naval"};
inline constexpr QLatin1StringView kGround{"Ground"};
} // namespace HeroType

// A decorated soldier who serves with a veteran unit. Only the heroes that mods offer have a type and years.
struct Hero {
    static const RecordType& Fields();

    QString Name;
    QString Country;
    QString Type;
    int16_t YearStartAvailability = 0;
    int16_t YearStopAvailability = 0;
    int16_t SoftDamageBonus = 0;
    int16_t HardDamageBonus = 0;
    int16_t AirDamageBonus = 0;
    uint8_t MPBonus = 0;
    uint8_t VisibilityBonus = 0;
};
