#include "ui/battle/ui_manager.h"

#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/room.h"
#include "model/turn_state.h"
#include "ui/toasts.h"

void UIManager::OnCreate()
{
    instance = this;
    isUIOpen = true;
    isNATO = false;
    showAirUnit = false;
}

void UIManager::Register(BattlePanel p_role, Panel* p_panel, std::function<void()> p_close)
{
    if (instance)
        instance->_panels[size_t(p_role)] = {p_panel, std::move(p_close)};
}

bool UIManager::IsOpen(BattlePanel p_role)
{
    const Panel* panel = instance ? instance->_panels[size_t(p_role)].panel.Get() : nullptr;
    return panel && panel->IsShown();
}

void UIManager::Close(BattlePanel p_role)
{
    if (!IsOpen(p_role))
        return;
    const Registration& registration = instance->_panels[size_t(p_role)];
    if (registration.close)
        registration.close();
    else
        registration.panel->SetShown(false);
}

void UIManager::HandleMenuStacking(BattlePanel p_menuOpen)
{
    using enum BattlePanel;
    if (p_menuOpen == Store)
        return;
    for (const BattlePanel other : {Diplomacy, Research, Store, Policies}) {
        if (other != p_menuOpen)
            Close(other);
    }
}

int UIManager::ShowMessage(const QString& p_text, float p_timeOverride)
{
    return Toasts::instance->ShowMessage(p_text, p_timeOverride);
}

void UIManager::HideTooltip()
{
    emit ModelEvents::Get().TooltipDismissed();
}

bool UIManager::IsLocalHumanTurn()
{
    const Player* player = TurnState::currPlayer;
    return player && !player->IsComputer &&
           (!Room::IsInRoom() || player->Nickname == PlayerSettings::GetInstance().Username);
}
