/*
 * Runs the shared part of the battle's interface: a table of panels by role, and the flags that
 * the top bar and buttons show. Panels enter the table through Register as they are created;
 * buttons, stacking and the end of a turn then reach them through Press, Close and IsOpen without
 * knowing their classes. OnBegin copies in what the map and the settings decide, while OnLateFrame
 * copies what may change from frame to frame. The table is reached through instance, which
 * OnCreate sets, so a panel that registers earlier is not recorded.
 */
#include "ui/battle/ui_manager.h"

#include "battlefield/map_go.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "turns/turns.h"
#include "ui/toasts.h"

void UIManager::OnCreate()
{
    instance = this;
    isUIOpen = true;
    isNATO = false;
    showAirUnit = false;
    ListenToBattle();
}

void UIManager::OnBegin()
{
    const Map& map = CurrentMap();
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    isCampaign = map.IsCampaign;
    canSurrender = true;
    isFromMapEditor = GameData::GetInstance().isFromMapEditor;
    isSpectating = MapGO::IsAIOnly;
    hasManpower = settings.Manpower;
    hasResearch = settings.TechTree;
    hasPolicies = settings.Policies;
    RefreshTopBar();
}

// The board and the computer switch views too, so the buttons follow whatever the frame has left.
void UIManager::OnLateFrame()
{
    // Observed announces only a value that differs, so copying these in every frame redraws
    // nothing while they stay the same.
    isOwnTurn = IsLocalHumanTurn();
    isHourglassTurning = Turns::instance->isHourglassTurning;
    isAirView = showAirUnit;
    isNATOView = isNATO;
    areUnitsHidden = !MapGO::areUnitsShown;
}

void UIManager::OnRemove()
{
    SetPaused(false);
}

void UIManager::Register(BattlePanel p_role, Panel* p_panel, std::function<void()> p_close,
                         std::function<void()> p_press)
{
    if (instance)
        instance->_panels[size_t(p_role)] = {p_panel, std::move(p_close), std::move(p_press)};
}

bool UIManager::IsOpen(BattlePanel p_role)
{
    const Panel* panel = instance ? instance->_panels[size_t(p_role)].panel.Get() : nullptr;
    return panel && panel->IsShown();
}

void UIManager::Close(BattlePanel p_role)
{
    // IsOpen also answers false without an instance or a panel, so the lines below may use both
    // unchecked.
    if (!IsOpen(p_role))
        return;
    const Registration& registration = instance->_panels[size_t(p_role)];
    if (registration.close)
        registration.close();
    else
        registration.panel->SetShown(false);
}

void UIManager::Press(BattlePanel p_role)
{
    const Registration& registration = instance->_panels[size_t(p_role)];
    if (!registration.panel)
        return;
    // A panel's own press replaces the default entirely, click included, so it has to play its own
    // sound.
    if (registration.press)
        return registration.press();
    PlayClick();
    registration.panel->SetShown(!registration.panel->IsShown());
}

void UIManager::HandleMenuStacking(BattlePanel p_menuOpen)
{
    using enum BattlePanel;
    // Stacking is one-sided: the store opens over the other strategic panels, but any of those
    // shuts the store. Opening Research, for example, closes Diplomacy, Store and Policies.
    if (p_menuOpen == Store)
        return;
    for (const BattlePanel other : {Diplomacy, Research, Store, Policies}) {
        if (other != p_menuOpen)
            Close(other);
    }
}

void UIManager::CloseForEndOfTurn()
{
    using enum BattlePanel;
    for (const BattlePanel panel : {Objectives, TileTransfer, Store, Reserve, OrderOfBattle})
        Close(panel);
}

void UIManager::OpenStorePanel()
{
    PlayClick();
    if (!IsLocalHumanTurn())
        return;
    if (CurrentMap().DisablePurchases)
        ShowMessage(LocalizationManager::Translate("info-disabled purchases"));
    else
        Press(BattlePanel::Store);
}

void UIManager::ManageDiplomacyPanel()
{
    if (!Turns::IsLocalMembersTurn()) {
        ShowMessage(LocalizationManager::Translate("error-not your turn"));
        return;
    }
    PlayClick();
    Panel* diplomacy = _panels[size_t(BattlePanel::Diplomacy)].panel;
    // IsLocalHumanTurn is false while a computer plays, so a game of computers only needs its own
    // exception to let a spectator open the panel.
    if (diplomacy && (IsLocalHumanTurn() || MapGO::IsAIOnly))
        diplomacy->SetShown(!diplomacy->IsShown());
}

void UIManager::EndTurn()
{
    if (IsLocalHumanTurn())
        Turns::instance->ButtonNextTurn();
}

int UIManager::ShowMessage(const QString& p_text, float p_timeOverride)
{
    return Toasts::instance->ShowMessage(p_text, p_timeOverride);
}

void UIManager::ReceivedNewHero(UnitGO* p_unitGO)
{
    if (!p_unitGO)
        return;
    p_unitGO->OpenStatsMenu();
    ShowMessage(p_unitGO->unit->Name + LocalizationManager::Translate("info-unit received hero"));
}

void UIManager::HideTooltip()
{
    emit ModelEvents::Get().TooltipDismissed();
}

bool UIManager::IsLocalHumanTurn()
{
    const Player* player = TurnState::currPlayer;
    return player && !player->IsComputer && Turns::IsLocalMembersTurn();
}
