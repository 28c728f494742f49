#pragma once

#include "engine/date_time.h"

#include <QString>
#include <cstdint>
#include <vector>

class Player;

// Equal, where a null text differs from an empty one.
inline bool SameText(const QString& p_a, const QString& p_b)
{
    return p_a == p_b && p_a.isNull() == p_b.isNull();
}

namespace StaticClass {
// A fair roll from 0 to `p_sides` - 1.
uint8_t RandomNumber(uint8_t p_sides);
bool IsFairRoll(uint8_t p_roll, uint8_t p_sides);

// Up to a multiple of five.
int RoundUp(int p_value);
float Truncate(float p_value, int p_digits);
int GetMonthDifference(DateTime p_a, DateTime p_b, bool p_absolute);
int GetMaxCoreUnitsNumber(const Player& p_player);
// The position of a text in a list; 0 when it is not there.
int GetIndexByLocalizedName(const QString& p_value, const std::vector<QString>& p_list);

bool IsRealtimeMultiplayer();
bool IsMasterClient();
} // namespace StaticClass
