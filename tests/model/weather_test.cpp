/*
 * Checks a map's weather: how the forecast's accuracy fades, that the weather foreseen is the
 * weather that comes, that monthly chances are kept, and where winter begins and ends. The tests
 * set fields such as the days per turn, the seed or the chance table first and then read the
 * forecast lines made from them.
 */
#include "model/map.h"
#include "support/model_test.h"

namespace {

using WeatherTest = ModelTest;

TEST_F(WeatherTest, TheForecastFadesWithTheDaysAhead)
{
    // At one day a turn the accuracy falls by 10 a line from 90. At seven days it falls by 28: 72,
    // 44, 16, and then 0 instead of -12.
    const std::pair<int, std::vector<float>> cases[] = {
        {0, std::vector<float>(8, 100)}, {1, {90, 80, 70, 60, 50, 40, 30, 20}}, {7, {72, 44, 16, 0}}, {40, {0, 0, 0}}};
    Map& map = NewMap(1, 1);
    for (const auto& [days, expected] : cases) {
        map.NumberOfDaysThatGoesByPerTurn = days;
        map.GenerateDefaultWeatherTable();
        std::vector<float> accuracies;
        for (const auto& line : map.GetWeatherPredictionData(ForecastType::FULL))
            accuracies.push_back(line.predictionAccuracy);
        EXPECT_EQ(accuracies, expected) << days;
    }
}

TEST_F(WeatherTest, TheWeatherForeseenComesThoughTheAnnouncementMayErr)
{
    Map& map = NewMap(1, 1);
    map.NumberOfDaysThatGoesByPerTurn = 7;
    // Three below the top of a 32-bit integer, so that adding turn numbers to the seed would pass
    // that limit within the forecast.
    map.WeatherSeed = INT32_MAX - 3;
    map.MaxTurnsPrediction = 100;

    int badTurns = 0;
    int wrongAnnouncements = 0;
    for (const auto& foreseen : map.GetWeatherPredictionData(ForecastType::FULL)) {
        EXPECT_EQ(map.GetNextTurnWeatherPredictionData()->actualWeather, foreseen.actualWeather);
        // Turn count and date move on together, by the seven days set above, so that today matches
        // the line foreseen for it.
        ++map.turnCount;
        map.Date = map.Date.AddDays(7);
        const auto today = *map.GetCurrentTurnWeatherPredictionData();
        EXPECT_EQ(std::tie(today.turnNumber, today.date), std::tie(foreseen.turnNumber, foreseen.date));
        EXPECT_EQ(today.actualWeather, foreseen.actualWeather);
        EXPECT_EQ(today.predictedWeather, today.actualWeather);
        badTurns += today.actualWeather == WeatherType::BAD;
        wrongAnnouncements += foreseen.predictedWeather != foreseen.actualWeather;
    }
    EXPECT_NEAR(badTurns, 28, 15);
    // At seven days a turn the accuracy is 0 from the fourth line on, so nearly all hundred
    // announcements are wrong.
    EXPECT_GT(wrongAnnouncements, 90);
}

TEST_F(WeatherTest, AMonthOfCertainWeatherHasNoOther)
{
    Map& map = NewMap(1, 1);
    map.NumberOfDaysThatGoesByPerTurn = 1;
    map.MaxTurnsPrediction = 60;
    // The table counts months from 0: index 9 is October, whose Month() is 10.
    map.WeatherChanceTable[8] = 0;
    map.WeatherChanceTable[9] = 100;
    for (const auto& line : map.GetWeatherPredictionData(ForecastType::FULL))
        EXPECT_EQ(line.actualWeather == WeatherType::BAD, line.date.Month() == 10);
}

TEST_F(WeatherTest, WinterLastsFromMidNovemberToMidMarch)
{
    EXPECT_FALSE(Map::IsDateWinter({1941, 11, 14}));
    EXPECT_TRUE(Map::IsDateWinter({1941, 11, 15}));
    EXPECT_TRUE(Map::IsDateWinter({1942, 3, 14}));
    EXPECT_FALSE(Map::IsDateWinter({1942, 3, 15}));
}

} // namespace
