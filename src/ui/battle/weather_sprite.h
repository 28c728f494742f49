/*
 * Picks a forecast's icon path: an accuracy of zero or less hides the prediction, and weather
 * other than clear shows as snow on winter dates, else as rain.
 */
#pragma once

#include "model/map.h"

// The white icon for a forecast.
inline QString GetWeatherSprite(const WeatherPredictionData& p_forecast)
{
    if (p_forecast.predictionAccuracy <= 0)
        return "UI/Weather/Unpredictable";
    if (p_forecast.predictedWeather == WeatherType::CLEAR)
        return "UI/Weather/Clear";
    return Map::IsDateWinter(p_forecast.date) ? "UI/Weather/Snow" : "UI/Weather/Rain";
}
