/*
 * Small helpers for dice, rounding, dates and list lookups, plus two questions passed on to Room.
 */
#include "model/helpers.h"

#include "engine/random.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/room.h"

#include <algorithm>
#include <cmath>

uint8_t StaticClass::RandomNumber(uint8_t p_sides)
{
    Q_ASSERT(p_sides > 0);
    uint8_t roll = Dice::NextByte();
    while (!IsFairRoll(roll, p_sides))
        roll = Dice::NextByte();
    return roll % p_sides;
}

bool StaticClass::IsFairRoll(uint8_t p_roll, uint8_t p_sides)
{
    // Rejects the uneven tail of the byte range. For 6 sides the limit is 255 / 6 * 6 = 252, so
    // 252 to 255 are rolled again and each side keeps 42 values.
    return p_roll < UINT8_MAX / p_sides * p_sides;
}

int StaticClass::RoundUp(int p_value)
{
    constexpr int kStep = 5;
    const int remainder = p_value % kStep;
    // 12 becomes 12 - 2 + 5 = 15, while 15 stays.
    return remainder == 0 ? p_value : static_cast<int>(int64_t{p_value} - remainder + kStep);
}

float StaticClass::Truncate(float p_value, int p_digits)
{
    const double scale = std::pow(10.0, p_digits);
    // Cuts towards zero: 1.239 with 2 digits gives 1.23.
    return static_cast<float>(std::trunc(scale * p_value) / scale);
}

int StaticClass::GetMonthDifference(DateTime p_a, DateTime p_b, bool p_absolute)
{
    // From November 1940 to March 1941: 12 + 3 - 11 = 4.
    const int months = (p_a.Year() - p_b.Year()) * Map::kMonths + p_a.Month() - p_b.Month();
    return p_absolute ? std::abs(months) : months;
}

int StaticClass::GetMaxCoreUnitsNumber(const Player& p_player)
{
    const Map& map = CurrentMap();
    // Rank 1 gets the base alone; the product is worked out in 64 bits.
    return static_cast<int>(map.BaseCoreUnitValue + (int64_t{p_player.Rank} - 1) * map.NumberOfNewCoreUnitPerRank);
}

int StaticClass::GetIndexByLocalizedName(const QString& p_value, const std::vector<QString>& p_list)
{
    const auto found = std::ranges::find(p_list, p_value);
    return found == p_list.end() ? 0 : static_cast<int>(found - p_list.begin());
}

bool StaticClass::IsRealtimeMultiplayer()
{
    return Room::IsInRoom();
}

bool StaticClass::IsMasterClient()
{
    return Room::IsLocalHost();
}
