/*
 * Lists the weather of the current turn, followed by the map's full forecast. Each entry becomes a
 * slot of picture, turn and accuracy, and a turn that ends hides the panel.
 */
#include "ui/panels/forecast.h"

#include "battlefield/board_events.h"
#include "model/game_data.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/weather_sprite.h"
#include "ui/panels/panel_kit.h"

namespace {
constexpr float kCertain = 100;

WeatherSlot SlotFor(WeatherPredictionData p_forecast, const Map& p_map)
{
    // With weather off in the settings or on the map, each slot shows clear at 100 percent. The
    // forecast is taken by value, so the map's own data stays as it was.
    if (!PlayerSettings::GetInstance().IsWeather || p_map.DisableWeather) {
        p_forecast.predictedWeather = WeatherType::CLEAR;
        p_forecast.predictionAccuracy = kCertain;
    }
    if (p_forecast.turnNumber == p_map.turnCount)
        return {GetWeatherSprite(p_forecast), Text("txt-current weather"), {}};
    return {GetWeatherSprite(p_forecast), Text("txt-turn") + ' ' + QString::number(p_forecast.turnNumber),
            QString::number(p_forecast.predictionAccuracy) + '%'};
}
} // namespace

void WeatherTooltipGO::OnCreate()
{
    UIManager::Register(BattlePanel::Forecast, this);
    connect(&BoardEvents::Get(), &BoardEvents::TurnEnding, this, [this] { SetShown(false); });
}

void WeatherTooltipGO::Refresh()
{
    const Map& map = CurrentMap();
    const WeatherType now = TurnState::isRaining ? WeatherType::BAD : WeatherType::CLEAR;
    // Carries the map's own turn number, so SlotFor labels it as current and leaves its accuracy
    // blank.
    std::vector<WeatherSlot> rows{SlotFor({map.turnCount, map.Date, now, now, kCertain}, map)};
    for (const WeatherPredictionData& forecast : map.GetWeatherPredictionData(ForecastType::FULL))
        rows.push_back(SlotFor(forecast, map));
    turns = rows;
}
