#pragma once

#include "model/weather.h"

enum class Precipitation { None, Rain, Snow };

// This round's weather as the rules have it, for the icon: a clear sky before weather begins in the second round or
// when the game has none. The round under way is no forecast, so it is always sure.
WeatherPredictionData GetRoundWeather();
// The particles to draw under a camera of that orthographic size.
Precipitation GetShownPrecipitation(float p_cameraSize);
