/*
 * Writes the saves made between turns. AutosaveIfDue decides whether one is due and names it, then
 * hands over to SaveBetweenTurns, which turns an Error into a toast.
 */
#include "turns/saves.h"

#include "engine/error.h"
#include "engine/files.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player_settings.h"

namespace {
constexpr float kFailureToastSeconds = 5;
}

void SaveBetweenTurns(const QString& p_name)
{
    try {
        Files::MakeFolder(Files::DataPath(kSavesFolder));
        GameData::GetInstance().SaveToSavesFolder(Files::ToPlainName(p_name));
    } catch (const Error& error) {
        emit ModelEvents::Get().ToastRequested(error.Message(), kFailureToastSeconds);
    }
}

void AutosaveIfDue()
{
    PlayerSettings& settings = PlayerSettings::GetInstance();
    const Map& map = CurrentMap();
    // Both settings are tested before the modulo, so a frequency of 0 never divides. With a
    // frequency of 3, turns 3, 6 and 9 save.
    if (settings.AutosavesAmount < 1 || settings.AutosavesFrequency < 1 ||
        map.turnCount % settings.AutosavesFrequency != 0)
        return;

    const bool isRealtime = StaticClass::IsRealtimeMultiplayer();
    // An online game is autosaved only when it is played in realtime.
    if (map.IsOnlineGame && !isRealtime)
        return;
    const QString title = LocalizationManager::Translate(isRealtime ? "txt-autosave multiplayer" : "txt-autosave");
    SaveBetweenTurns(title + ' ' + QString::number(settings.GetNextAutosaveNumber()));
}
