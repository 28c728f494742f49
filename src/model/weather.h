#pragma once

#include "engine/date_time.h"

enum class WeatherType { CLEAR, BAD };

enum class ForecastType { CURRENT, NEXT, FULL };

// The weather of one round, and what the forecast says of it.
struct WeatherPredictionData {
    int turnNumber = 0;
    DateTime date;
    WeatherType actualWeather = WeatherType::CLEAR;
    WeatherType predictedWeather = WeatherType::CLEAR;
    float predictionAccuracy = 0; // In percent.
};
