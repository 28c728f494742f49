/*
 * Fills the briefing from the map and the viewing player when the battle begins, and starts the
 * scenario on request. The panel hides itself on the ScenarioStarted signal, not in Start.
 */
#include "ui/battle/hud/start_panel.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/player_settings.h"

void StartPanel::OnCreate()
{
    connect(&BoardEvents::Get(), &BoardEvents::ScenarioStarted, this, [this] { SetShown(false); });
}

void StartPanel::OnBegin()
{
    const Map& map = CurrentMap();
    const Player& reader = *MapGO::Viewer();
    scenarioName = StaticClass::GetLocalizedScenarioName(GameData::GetInstance());
    flag = StaticClass::GetFlagSprite(reader.Country);
    country = StaticClass::GetLocalizedCountry(reader.Country);
    // The text written for the player's own side goes before the general one of the map.
    description = reader.ScenarioDescription.isEmpty() ? map.ScenarioDescription : reader.ScenarioDescription;
    if (map.IsOfficial && PlayerSettings::GetInstance().Language != GameLanguages::EN)
        warning = LocalizationManager::Translate("txt-warning scenario description");
    // Turn 1 is a new battle; from turn 2 on it is resumed.
    isResuming = map.turnCount > 1;
}

void StartPanel::Start()
{
    // A second press does not start the scenario again.
    if (!MapGO::instance->HasStarted())
        MapGO::instance->StartScenario();
}
