/*
 * Settles what the weather does to a round. ManageWeather takes the season from the date, starts
 * the repainting of hexes, stores whether it rains as GetRoundWeather reports it, sets the
 * ambience and then signals the change. GetShownPrecipitation later reads that stored flag rather
 * than asking again.
 */
#include "turns/round_weather.h"

#include "battlefield/board_events.h"
#include "engine/audio.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "turns/turns.h"

namespace {
constexpr int kFirstTurnWithWeather = 2;
constexpr float kFurthestViewOfParticles = 50;
constexpr float kCertain = 100;
} // namespace

WeatherPredictionData GetRoundWeather()
{
    const Map& map = CurrentMap();
    const WeatherPredictionData clear{.turnNumber = map.turnCount, .date = map.Date, .predictionAccuracy = kCertain};
    if (!PlayerSettings::GetInstance().IsWeather || map.DisableWeather || map.turnCount < kFirstTurnWithWeather)
        return clear;
    // A round without prediction data falls back to the clear sky built above.
    WeatherPredictionData round = map.GetCurrentTurnWeatherPredictionData().value_or(clear);
    round.predictionAccuracy = kCertain;
    return round;
}

Precipitation GetShownPrecipitation(float p_cameraSize)
{
    if (!Turns::isRaining || !PlayerSettings::GetInstance().IsWeatherParticles ||
        p_cameraSize > kFurthestViewOfParticles)
        return Precipitation::None;
    return CurrentMap().IsWinter ? Precipitation::Snow : Precipitation::Rain;
}

void Turns::ManageWeather()
{
    Map& map = CurrentMap();
    // Comes first, because both the season change and the choice of clip below read IsWinter.
    map.IsWinter = map.AllowSnowInWinter && Map::IsDateWinter(map.Date);
    if (map.AllowSnowInWinter) {
        // Ends a repaint still under way. The new one lists the hexes afresh, so those the old one
        // had not reached are still found.
        _seasonChange.Stop();
        _seasonChange = CR_ChangeSeason();
    }

    isRaining = GetRoundWeather().actualWeather == WeatherType::BAD;
    AudioSource& ambience = SoundSources::weather_Source;
    if (isRaining) {
        ambience.SetClip(map.IsWinter ? "Sounds/Weather/Snow" : "Sounds/Weather/Rain", true);
        ambience.Play();
    } else {
        ambience.Stop();
    }
    emit BoardEvents::Get().WeatherChanged();
}
