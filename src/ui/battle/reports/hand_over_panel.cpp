/*
 * Mirrors the turn engine's EndTurnPanel state into the panel's properties whenever BoardEvents
 * reports a change, and passes the password back to the engine as typed.
 */
#include "ui/battle/reports/hand_over_panel.h"

#include "battlefield/board_events.h"
#include "model/player.h"
#include "turns/turns.h"
#include "ui/battle/ui_manager.h"

void HandOverPanel::OnCreate()
{
    UIManager::Register(BattlePanel::HandOver, this);
    connect(&BoardEvents::Get(), &BoardEvents::EndTurnPanelChanged, this, &HandOverPanel::Refresh);
}

void HandOverPanel::Refresh()
{
    const EndTurnPanel& state = Turns::instance->endTurn_Panel;
    text = state.text;
    flag = StaticClass::GetFlagSprite(state.country);
    hasPasswordField = state.hasPasswordField;
    // Asked of the current player, while the other values come from the panel state.
    hasPassword = Turns::currPlayer->HasLocalPassword();
    hasStartButton = state.hasStartButton;
    SetShown(state.isShown);
}

void HandOverPanel::StartMyTurn(const QString& p_password)
{
    PlayClick();
    Turns::instance->CloseEndTurnPanel(p_password);
}
