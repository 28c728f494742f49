#pragma once

#include "battlefield/battle_state.h"
#include "ui/panel.h"

#include <array>

class Unit;
class UnitGO;

// The panels that take part in stacking, in the Escape chain or in keeping the menu shut.
enum class BattlePanel {
    History,
    SaveLoad,
    HeroStats,
    Diplomacy,
    TurnSummary,
    Research,
    OrderOfBattle,
    Policies,
    Reserve,
    TileTransfer,
    Store,
    Chat,
    Menu,
    // While it is up, neither Escape nor any other key reaches the battle.
    HandOver,
    Count
};

// The battle's interface: its top bar, its keys, and what its panels must know of each other.
class UIManager : public Panel, public InterfaceState {
    Q_OBJECT
    QML_PANEL

public:
    static inline Handle<UIManager> instance;

    UIManager() : Panel(true) {}

    void OnCreate() override;

    // For a panel's OnCreate. Escape and stacking shut it with p_close, or else simply hide it.
    static void Register(BattlePanel p_role, Panel* p_panel, std::function<void()> p_close = {});
    static bool IsOpen(BattlePanel p_role);
    // Closes the other strategic panels, unless it is the store that opens.
    static void HandleMenuStacking(BattlePanel p_menuOpen);

    static int ShowMessage(const QString& p_text, float p_timeOverride = 2);
    static void HideTooltip();
    // A human plays, and sits at this device.
    static bool IsLocalHumanTurn();

private:
    struct Registration {
        Handle<Panel> panel;
        std::function<void()> close;
    };

    static void Close(BattlePanel p_role);

    std::array<Registration, size_t(BattlePanel::Count)> _panels;
};
