#include "battlefield/map_go.h"
#include "editor/map_list.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "menus/sound_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/room.h"
#include "online/pbem_turns.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"

#include <QDateTime>

namespace {
bool IsAnotherWindowOpen()
{
    using enum BattlePanel;
    constexpr std::array kWindows{History,     SaveLoad,      Store,    Diplomacy,    Chat,       Research, Reserve,
                                  TurnSummary, OrderOfBattle, Policies, TileTransfer, Statistics, Forecast};
    return std::ranges::any_of(kWindows, UIManager::IsOpen) || !MapGO::instance->HasStarted() ||
           StaticClass::activeConfirmationWindow;
}

QString QuickSaveName()
{
    return LocalizationManager::Translate("txt-quicksave") + " - " +
           DateTime::Now().ToQDateTime().toString("dd-MM-yyyy  HH'h'mm");
}

// For good: the host's computer takes up this member's side at once.
void LeaveRoom()
{
    if (!StaticClass::IsRealtimeMultiplayer())
        return;
    Room::Current()->Leave();
    Room::Current()->Disconnect();
}
} // namespace

void UIManager::ManageInGameMenu()
{
    PlayClick();
    if (isMenuShown)
        DisableInGameMenu();
    else if (!IsAnotherWindowOpen())
        EnableInGameMenu();
}

void UIManager::ManageInGameMenuFromWaitScreen()
{
    PlayClick();
    if (isMenuShown)
        DisableInGameMenu();
    else
        EnableInGameMenu();
}

void UIManager::EnableInGameMenu()
{
    isUIOpen = true;
    isMenuShown = true;
    if (!StaticClass::IsRealtimeMultiplayer())
        SetPaused(true);
}

void UIManager::DisableInGameMenu()
{
    isUIOpen = IsOpen(BattlePanel::HandOver);
    isMenuShown = false;
    Close(BattlePanel::Diplomacy);
    SetPaused(false);
}

void UIManager::SetPaused(bool p_isPaused)
{
    isPaused = p_isPaused;
    Scheduler::SetTimeScale(p_isPaused ? 0 : 1);
}

void UIManager::ManageSoundPanel()
{
    PlayClick();
    isSoundPanelOpen = !isSoundPanelOpen;
}

void UIManager::QuickSave()
{
    Map& map = CurrentMap();
    if (map.IsOnlineGame) {
        ShowMessage(LocalizationManager::Translate("error-saving pbem game"));
        return;
    }
    PlayClick();
    map.timePlayed += float(MapGO::timeElapsedSinceGameStarted.ElapsedMilliseconds());
    MapGO::timeElapsedSinceGameStarted.Restart();
    if (Attempt([] { GameData::GetInstance().SaveToSavesFolder(QuickSaveName()); }))
        ShowMessage(LocalizationManager::Translate("info-quicksaved"));
}

// A surrender cannot be taken back, so it is asked first.
void UIManager::ResignMultiplayerGame()
{
    if (!canSurrender || MapGO::isOver)
        return;
    PlayClick();
    // Too early in a game by mail: the player is told so at once, and not asked first.
    if (CurrentMap().IsOnlineGame && !PbemTurns::IsSurrenderAllowed())
        return Surrender();
    StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-confirm surrender"),
                                        [this] { Surrender(); });
}

// A game by mail ends only once the server has the result.
void UIManager::Surrender()
{
    if (!canSurrender || MapGO::isOver)
        return;
    if (CurrentMap().IsOnlineGame) {
        if (PbemTurns::instance)
            PbemTurns::instance->ResignMultiplayerGame();
        return;
    }
    LeaveRoom();
    Concede();
}

void UIManager::Concede()
{
    isMenuShown = false;
    isSoundPanelOpen = false;
    MapGO::isOver = true;
    matchResult = EndGameResults::DEFEAT;
    SetPaused(false);
}

// The moves of a turn by mail live only in this game until the turn is handed on: leaving loses them, and the
// turn starts again from the server's copy, so the player is asked first.
void UIManager::GoToMainMenu()
{
    const bool isMailTurnUnderWay =
        CurrentMap().IsOnlineGame && !MapGO::isOver && !GameData::GetInstance().endOfTurnPanelOpen;
    if (isMailTurnUnderWay && !_quittingToMainMenu) {
        PlayClick();
        StaticClass::ShowConfirmationWindow(LocalizationManager::Translate("info-confirm leave pbem turn"),
                                            [this] { LeaveForMainMenu(); });
        return;
    }
    LeaveForMainMenu();
}

void UIManager::LeaveForMainMenu()
{
    if (std::exchange(_quittingToMainMenu, true))
        return;
    PlayClick();
    SoundManager::instance->SavingSoundSettings();
    LeaveRoom();
    SetPaused(false);
    Scenes::Load(SceneNames::kMainMenu);
}

void UIManager::QuitToMapEditor()
{
    if (!isFromMapEditor || std::exchange(_quittingToMainMenu, true))
        return;
    PlayClick();
    SoundManager::instance->SavingSoundSettings();
    LeaveRoom();
    SetPaused(false);
    // The editor opens the scenario as the playtest wrote it.
    MapEditorMenu::isLoadedMapEditor = true;
    MenuState::isEditor = true;
    Scenes::Load(SceneNames::kMapEditor);
}

void UIManager::QuitGame()
{
    PlayClick();
    LeaveRoom();
    Scenes::Quit();
}
