/*
 * Hands the game from one human player to the next between turns. HandOver raises a panel that
 * names the coming side's country, and CloseEndTurnPanel takes it down once the password is
 * accepted. Until then the flags for an open interface and an open end-of-turn panel stay set.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/display_texts.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/room.h"
#include "turns/saves.h"
#include "turns/turns.h"

void Turns::HandOver()
{
    GameData& game = GameData::GetInstance();
    // Counts the players whose IsComputer is false; with fewer than two humans there is nobody to
    // hand over to.
    if (std::ranges::count(game.listOfPlayers, false, &Player::IsComputer) < 2 || _isRoomBattle || Room::IsInRoom() ||
        currPlayer->IsComputer || currPlayer == MapGO::onSaveLoadedHumanPlayer)
        return;

    game.endOfTurnPanelOpen = true;
    const bool isOnline = game.map->IsOnlineGame;
    if (isOnline)
        emit BoardEvents::Get().OnlineTurnEnded();
    // The next turn of an online game is played on another device.
    endTurn_Panel.hasStartButton = !isOnline;
    ShowHumanEndTurnPanel();
    // In turn 12 the save is named after the coming side's country followed by "_12".
    if (game.offlinePBEM && !isOnline)
        SaveBetweenTurns(currPlayer->Country + '_' + QString::number(game.map->turnCount));
}

void Turns::ShowHumanEndTurnPanel()
{
    InterfaceState::isUIOpen = true;
    endTurn_Panel.isShown = true;
    endTurn_Panel.hasPasswordField = !CurrentMap().IsOnlineGame;
    endTurn_Panel.country = currPlayer->Country;
    endTurn_Panel.text = LocalizationManager::Translate("txt-next human player playing") +
                         StaticClass::GetLocalizedCountry(currPlayer->Country);
    emit BoardEvents::Get().EndTurnPanelChanged();
}

bool Turns::CloseEndTurnPanel(const QString& p_typedPassword)
{
    // True means that nothing bars the way, which includes the case of no panel being shown.
    if (!endTurn_Panel.isShown)
        return true;
    if (!endTurn_Panel.hasStartButton)
        return false;

    // The first text typed becomes the side's password, and later ones are compared with it,
    // except in online games. A wrong one leaves the panel up for another try.
    if (!currPlayer->HasLocalPassword()) {
        currPlayer->SetLocalPassword(p_typedPassword);
    } else if (!CurrentMap().IsOnlineGame && !currPlayer->CheckLocalPassword(p_typedPassword)) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("error-invalid password"));
        return false;
    }

    endTurn_Panel.isShown = false;
    // In a loaded game the start-scenario panel may still be up.
    InterfaceState::isUIOpen = !MapGO::instance->HasStarted();
    GameData::GetInstance().endOfTurnPanelOpen = false;
    emit BoardEvents::Get().EndTurnPanelChanged();
    return true;
}
