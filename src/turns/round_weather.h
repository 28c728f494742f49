#pragma once

#include "model/weather.h"

enum class Precipitation { None, Rain, Snow };

// For the weather icon: this round's record, or a sure clear sky when the game has no weather.
WeatherPredictionData GetRoundWeather();
// The particles to draw under a camera of that orthographic size.
Precipitation GetShownPrecipitation(float p_cameraSize);
