/*
 * Turns key presses into battle commands, once per frame from UIManager::OnFrame. Keys with
 * special conditions are served by hand, and the rest come from a table that pairs key settings
 * with commands. What is served depends on whether the player is typing, whether the scenario is
 * over and whether the hand-over panel is open.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "engine/input.h"
#include "model/helpers.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"
#include "ui/battle/hud/unit_orders.h"
#include "ui/battle/ui_manager.h"
#include "ui/confirmation.h"

namespace {
constexpr float kFocusSeconds = 0.2f;

bool IsComputerTurn()
{
    return TurnState::currPlayer->IsComputer;
}

// Does nothing while a computer plays or when no unit is selected.
void FocusOnSelectedUnit(UIManager&)
{
    if (!IsComputerTurn() && MapGO::selectedUnitGO)
        emit BoardEvents::Get().CameraGlideRequested(MapGO::selectedUnitGO->tileGO->position, kFocusSeconds);
}

// The board gives this key to the counter under the pointer, which must not take it twice.
void PutSelectedUnitToSleep(UIManager& p_ui)
{
    const UnitGO* selected = MapGO::selectedUnitGO;
    const bool isBoardListening = !InterfaceState::isUIOpen && !Input::IsPointerOverInterface();
    if (selected && !(isBoardListening && BoardPointer::instance->HoveredHex() == selected->tileGO))
        p_ui.ManageUnitSleep();
}

// Fixing the order as a template argument gives each resupply key a plain function that fits
// Shortcut::command.
template <UnitOrder kOrder> void Resupply(UIManager& p_ui)
{
    p_ui.Resupply(kOrder);
}

// Keys are held as pointers to members of the settings, not as key codes, so a key that the player
// reassigns works from the next frame on.
struct Shortcut {
    // Any of them gives the command, once.
    std::vector<KeyCode PlayerSettings::*> keys;
    std::function<void(UIManager&)> command;
};

// Keys that go down in the same frame act in this order.
const Shortcut kShortcuts[] = {
    {{&PlayerSettings::ShowBuilding}, &UIManager::ShowHideAllIconsForBuildings},
    {{&PlayerSettings::FocusOnSelectedUnit}, FocusOnSelectedUnit},
    {{&PlayerSettings::Objectives}, &UIManager::ManageObjectivesPanel},
    {{&PlayerSettings::ToggleOrderOfBattle}, &UIManager::ManageOrderOfBattle},
    {{&PlayerSettings::SwitchNATOGraphics}, &UIManager::SwitchNATOrepresentation},
    {{&PlayerSettings::Undo}, &UIManager::Undo},
    {{&PlayerSettings::Quicksave}, &UIManager::QuickSave},
    {{&PlayerSettings::HideAllUnits}, &UIManager::SHowHideAllUnitsButton},
    {{&PlayerSettings::PutUnitToSleep}, PutSelectedUnitToSleep},
    {{&PlayerSettings::NextUnit, &PlayerSettings::NextUnitGround, &PlayerSettings::NextUnitAir,
      &PlayerSettings::NextUnitNaval},
     &UIManager::NextUnit},
    {{&PlayerSettings::PreviousUnit}, &UIManager::PrevUnit},
    {{&PlayerSettings::ManageMinimap}, &UIManager::ManageMinimap},
    {{&PlayerSettings::ResupplyManpower}, Resupply<UnitOrder::ResupplyHP>},
    {{&PlayerSettings::ResupplyAmmo}, Resupply<UnitOrder::ResupplyAmmo>},
    {{&PlayerSettings::ResupplyFuel}, Resupply<UnitOrder::ResupplyFuel>},
    {{&PlayerSettings::ResupplyAmmoAndFuel}, Resupply<UnitOrder::ResupplyAmmoAndFuel>},
    {{&PlayerSettings::ShowHideGroundAirUnit}, &UIManager::SwapAirGroundView},
    {{&PlayerSettings::Disband}, &UIManager::ConfirmDisbandUnit},
    {{&PlayerSettings::SkipUnit}, &UIManager::SkipUnit},
};
} // namespace

// Nothing is served before there is a current player or during the hand-over between players.
// Unselecting and Escape work even while the player types; the other keys would react to letters
// meant for a text field.
void UIManager::OnFrame()
{
    if (!TurnState::currPlayer || IsOpen(BattlePanel::HandOver))
        return;
    if (Input::WasPressed(PlayerSettings::GetInstance().UnselectUnit) && Input::TouchCount() == 0)
        UnselectUnit_Button();
    if (!Input::IsTyping())
        ServeKeysOfAnyMoment();
    if (Input::WasPressed(KeyCode::Escape))
        ServeEscape();
    if (!MapGO::isOver && !Input::IsTyping())
        ServeKeyTable();
}

// These still work once the scenario is over.
void UIManager::ServeKeysOfAnyMoment()
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    if (!IsComputerTurn()) {
        if (Input::WasPressed(keys.Disengage))
            MapGO::ClearTargetedUnits();
        // Runs in each frame while the key is down; letting go returns to the waypoints of the
        // selection.
        if (Input::IsHeld(keys.Waypoints))
            ShowAllWaypoints();
        if (Input::WasReleased(keys.Waypoints))
            ShowSelectedWaypoints();
    }
    // A time scale of 1 means that the game is running, so the key pauses it; at any other scale
    // it resumes. A realtime game can't be paused by this key.
    if (Input::WasPressed(keys.PauseGame) && !StaticClass::IsRealtimeMultiplayer())
        SetPaused(Scheduler::TimeScale() == 1);
}

// The menu comes first and stays shut while a panel is open, so it takes one more press to reach it.
void UIManager::ServeEscape()
{
    using enum BattlePanel;
    ManageInGameMenu();
    HideTooltip();
    StaticClass::CloseConfirmationWindow(StaticClass::activeConfirmationWindow);
    // An open chat takes the press for itself: the other panels stay open and a scenario that
    // hasn't started keeps waiting until Escape is pressed again.
    if (IsOpen(Chat)) {
        Close(Chat);
    } else {
        if (!MapGO::instance->HasStarted())
            MapGO::instance->StartScenario();
        for (const BattlePanel panel : {History, SaveLoad, HeroStats, Diplomacy, TurnSummary, Research, OrderOfBattle,
                                        Policies, Reserve, TileTransfer, Statistics, Forecast})
            Close(panel);
    }
    isUIOpen = false;
}

// The loop goes on after a match, so two shortcuts pressed in one frame both run, while several
// keys of one shortcut still run it once.
void UIManager::ServeKeyTable()
{
    const auto wasPressed = [](KeyCode PlayerSettings::*p_key) {
        return Input::WasPressed(PlayerSettings::GetInstance().*p_key);
    };
    for (const Shortcut& shortcut : kShortcuts) {
        if (std::ranges::any_of(shortcut.keys, wasPressed))
            shortcut.command(*this);
    }
}
