/*
 * Draws the weather of each turn from a stored seed and a monthly chance table, and builds
 * forecasts whose accuracy falls with distance. The seed, the table and the accuracy settings must
 * be in place before a forecast is asked for; GenerateDefaultWeatherTable sets them all. One
 * generator decides the real weather, and a separate one per turn decides whether the forecast
 * tells it.
 */
#include "engine/numerics.h"
#include "engine/random.h"
#include "model/map.h"

#include <QDate>
#include <algorithm>
#include <limits>

namespace {
constexpr int kCertain = 100;
constexpr uint8_t kDefaultBadWeatherChances[Map::kMonths] = {35, 30, 35, 40, 15, 8, 5, 15, 35, 50, 35, 40};

struct ForecastReach {
    int fromDaysPerTurn;
    uint8_t turns;
    uint8_t dailyLoss;
};

// Searched from the top for the first row that fits, so the days must descend. The last row fits
// any value, which is why the search result can be dereferenced unchecked.
constexpr ForecastReach kForecastReach[] = {
    {14, 3, 3}, {7, 4, 4}, {5, 5, 5}, {3, 6, 6}, {2, 7, 7}, {std::numeric_limits<int>::min(), 8, 10},
};

float LowerAccuracy(float p_accuracy, const Map& p_map, float p_ceiling)
{
    const float loss =
        static_cast<float>(p_map.NumberOfDaysThatGoesByPerTurn) * p_map.DailyWeatherPredictionAccuracyLoss;
    return std::clamp(p_accuracy - loss, 0.f, p_ceiling);
}

// A chance of 35 in a 31-day month gives 10.85, cut to 10 bad days, and a drawn day up to 10 is
// bad. Exactly one draw is taken per turn; a second would shift the weather of later turns.
WeatherType DrawWeather(const Map& p_map, DateTime p_date, SeededRandom& p_rounds)
{
    const int days = p_date.ToQDate().daysInMonth();
    const float chance = p_map.WeatherChanceTable[p_date.Month() - 1];
    const int badDays = Truncate(chance / 100.f * static_cast<float>(days));
    return p_rounds.Range(1, days + 1) <= badDays ? WeatherType::BAD : WeatherType::CLEAR;
}

WeatherType Announce(const Map& p_map, int p_turn, WeatherType p_actual, float p_accuracy)
{
    // Seeding by turn repeats the same draw whenever that turn is forecast. The unsigned sum wraps
    // without undefined behaviour.
    SeededRandom forecaster(
        static_cast<int32_t>(static_cast<uint32_t>(p_map.WeatherSeed) + static_cast<uint32_t>(p_turn)));
    if (p_turn == p_map.turnCount || static_cast<float>(forecaster.Range(0, kCertain + 1)) <= p_accuracy)
        return p_actual;
    return p_actual == WeatherType::BAD ? WeatherType::CLEAR : WeatherType::BAD;
}

// An empty list, as when no turns are predicted ahead, becomes nullopt.
std::optional<WeatherPredictionData> FirstOf(const std::vector<WeatherPredictionData>& p_lines)
{
    return p_lines.empty() ? std::nullopt : std::optional(p_lines.front());
}
} // namespace

void Map::DrawWeatherSeed()
{
    Random::SeedFromClock();
    WeatherSeed = Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void Map::GenerateDefaultWeatherTable()
{
    DrawWeatherSeed();
    WeatherChanceTable.Create();
    WeatherChanceTable.assign(std::begin(kDefaultBadWeatherChances), std::end(kDefaultBadWeatherChances));

    const ForecastReach& reach = *std::ranges::find_if(kForecastReach, [this](const ForecastReach& p_reach) {
        return NumberOfDaysThatGoesByPerTurn >= p_reach.fromDaysPerTurn;
    });
    MaxTurnsPrediction = reach.turns;
    DailyWeatherPredictionAccuracyLoss = reach.dailyLoss;
    // LowerAccuracy reads the daily loss from the map, so that has to be set first. At 7 days per
    // turn the loss is 7 * 4 = 28 and the base 72.
    BaseWeatherPredictionAccuracy = static_cast<uint8_t>(LowerAccuracy(kCertain, *this, kCertain));
}

std::vector<WeatherPredictionData> Map::GetWeatherPredictionData(ForecastType p_type) const
{
    const int firstTurn = std::max(1, p_type == ForecastType::CURRENT ? turnCount : turnCount + 1);
    const int lastTurn = turnCount + MaxTurnsPrediction;

    // Round r always takes the r-th draw, so the weather foreseen is the weather that comes, on every device.
    SeededRandom rounds(WeatherSeed);
    for (int turn = 1; turn < firstTurn; ++turn)
        rounds.Range(0, kCertain);

    std::vector<WeatherPredictionData> lines;
    float accuracy = BaseWeatherPredictionAccuracy;
    for (int turn = firstTurn; turn <= lastTurn; ++turn) {
        const DateTime date = Date.AddDays(int64_t{NumberOfDaysThatGoesByPerTurn} * (turn - turnCount));
        const WeatherType actual = DrawWeather(*this, date, rounds);
        lines.push_back({turn, date, actual, Announce(*this, turn, actual, accuracy), accuracy});
        if (p_type != ForecastType::FULL)
            break;
        // With a base of 72 and a loss of 28 the lines read 72, 44, 16 and 0, the last clamped
        // from -12.
        accuracy = LowerAccuracy(accuracy, *this, BaseWeatherPredictionAccuracy);
    }
    return lines;
}

std::optional<WeatherPredictionData> Map::GetCurrentTurnWeatherPredictionData() const
{
    return FirstOf(GetWeatherPredictionData(ForecastType::CURRENT));
}

std::optional<WeatherPredictionData> Map::GetNextTurnWeatherPredictionData() const
{
    return FirstOf(GetWeatherPredictionData(ForecastType::NEXT));
}
