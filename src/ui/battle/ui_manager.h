#pragma once

#include "battlefield/battle_state.h"
#include "ui/panel.h"

#include <array>

class Unit;
class UnitGO;
enum class UnitOrder;

// The panels that have a button or a key, or take part in stacking, in the Escape chain or in keeping the menu shut.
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
    Objectives,
    Forecast,
    Statistics,
    Chat,
    // While it is up, neither Escape nor any other key reaches the battle.
    HandOver,
    Count
};

// Orders whose rules are with the store and the order of battle. A class that QML knows cannot have signals that pass
// records by reference, so these stand apart.
class UnitRequests : public Panel {
    Q_OBJECT

protected:
    UnitRequests() : Panel(true) {}

signals:
    void UpgradeRequested(Unit& p_unit);
    void DisbandRequested(Unit& p_unit);
    void RedeployRequested(Unit& p_unit);
};

// The battle's interface: its top bar, its keys, its menu, and what its panels must know of each other.
class UIManager : public UnitRequests, public InterfaceState {
    Q_OBJECT
    QML_PANEL

    // The top bar
    PANEL_PROPERTY(QString, flag)
    PANEL_PROPERTY(QString, country)
    PANEL_PROPERTY(QString, money)
    PANEL_PROPERTY(QString, income)
    PANEL_PROPERTY(bool, isIncomeNegative)
    PANEL_PROPERTY(bool, hasManpower)
    PANEL_PROPERTY(QString, manpower)
    PANEL_PROPERTY(QString, victoryPoints)
    PANEL_PROPERTY(bool, isCampaign)
    PANEL_PROPERTY(bool, isCoreCountShown)
    PANEL_PROPERTY(QString, coreUnits)
    PANEL_PROPERTY(QString, weather)
    PANEL_PROPERTY(QString, turnNumber)
    PANEL_PROPERTY(QString, date)

    // The buttons
    PANEL_PROPERTY(bool, isOwnTurn)
    PANEL_PROPERTY(bool, isSpectating)
    PANEL_PROPERTY(bool, isHourglassTurning)
    PANEL_PROPERTY(bool, hasResearch)
    PANEL_PROPERTY(bool, hasPolicies)
    PANEL_PROPERTY(bool, hasResearchBadge)
    PANEL_PROPERTY(QString, readyReserve)
    PANEL_PROPERTY(bool, hasProductionBadge)
    PANEL_PROPERTY(bool, isAirView)
    PANEL_PROPERTY(bool, isNATOView)
    PANEL_PROPERTY(bool, areUnitsHidden)
    PANEL_PROPERTY(bool, areBuildingsShown)

    // The menu
    PANEL_PROPERTY(bool, isMenuShown)
    PANEL_PROPERTY(bool, isSoundPanelOpen)
    PANEL_PROPERTY(bool, isPaused)
    PANEL_PROPERTY(bool, canSurrender)
    // The game is a playtest, which may go back to the editor.
    PANEL_PROPERTY(bool, isFromMapEditor)

public:
    static inline Handle<UIManager> instance;

    UIManager() = default;

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnRemove() override;
    int BeginOrder() const override { return 1; }

    // For a panel's OnCreate. Escape and stacking shut it with p_close, and its button and key run p_press. Without
    // them it is simply hidden, or toggled.
    static void Register(BattlePanel p_role, Panel* p_panel, std::function<void()> p_close = {},
                         std::function<void()> p_press = {});
    static bool IsOpen(BattlePanel p_role);
    static void Close(BattlePanel p_role);
    // Closes the other strategic panels, unless it is the store that opens.
    static void HandleMenuStacking(BattlePanel p_menuOpen);

    static int ShowMessage(const QString& p_text, float p_timeOverride = 2);
    static void ReceivedNewHero(UnitGO* p_unitGO);
    static void HideTooltip();
    // A human plays, and sits at this device.
    static bool IsLocalHumanTurn();

    // The top bar
    void RefreshCurrentPlayerFlag();
    void RefreshMoneyAmountUI();
    void RefreshManpower();
    void UpdateVPtext();
    void RefreshCoreUnits();
    void RefreshTechTreeNotification();

    // The panels' buttons
    Q_INVOKABLE void OpenStorePanel();
    Q_INVOKABLE void ManageDiplomacyPanel();
    Q_INVOKABLE void ManageReservePanel() { Press(BattlePanel::Reserve); }
    Q_INVOKABLE void ManageResearchPanel() { Press(BattlePanel::Research); }
    Q_INVOKABLE void ManagePoliciesPanel() { Press(BattlePanel::Policies); }
    Q_INVOKABLE void ManageOrderOfBattle() { Press(BattlePanel::OrderOfBattle); }
    Q_INVOKABLE void ManageObjectivesPanel() { Press(BattlePanel::Objectives); }
    Q_INVOKABLE void ManageTurnSummary() { Press(BattlePanel::TurnSummary); }
    Q_INVOKABLE void ManageForecast() { Press(BattlePanel::Forecast); }
    Q_INVOKABLE void OpenSaveLoadMenu() { Press(BattlePanel::SaveLoad); }
    Q_INVOKABLE void EndTurn();

    // Orders for the selected unit. Each does nothing unless IsOrderAllowed.
    void Undo();
    void Resupply(UnitOrder p_order);
    void EmbarkDisembark();
    void BlowUpRepairBridge();
    void DiveGoToSurface();
    void DropParatroopers();
    void ManageUnitSleep();
    void SkipUnit();
    void DisbandSelectedUnit();
    void ConfirmDisbandUnit();
    void SendSelectedUnitBackToReserve();
    void OpenUpgradePanel_Button();
    void OpenUnitStatsPanel();
    // Answers the name that the field is to show.
    Q_INVOKABLE QString RenameUnit(const QString& p_name);
    Q_INVOKABLE void UnselectUnit_Button();

    // Cycling and the map's views
    Q_INVOKABLE void NextUnit() { CycleUnits(+1); }
    Q_INVOKABLE void PrevUnit() { CycleUnits(-1); }
    Q_INVOKABLE void SwapAirGroundView();
    Q_INVOKABLE void SHowHideAllUnitsButton();
    Q_INVOKABLE void SwitchNATOrepresentation();
    Q_INVOKABLE void ManageMinimap();
    Q_INVOKABLE void ShowHideAllIconsForBuildings();
    static void CenterCameraOnUnit();

    // The menu and the ways out
    Q_INVOKABLE void ManageInGameMenu();
    Q_INVOKABLE void ManageInGameMenuFromWaitScreen();
    void EnableInGameMenu();
    Q_INVOKABLE void DisableInGameMenu();
    Q_INVOKABLE void ManageSoundPanel();
    Q_INVOKABLE void QuickSave();
    Q_INVOKABLE void ResignMultiplayerGame();
    // The end of a surrendered game: defeat, at normal speed, with the menus closed.
    void Concede();
    Q_INVOKABLE void GoToMainMenu();
    Q_INVOKABLE void QuitToMapEditor();
    Q_INVOKABLE void QuitGame();

    // The class of units that the open order of battle lists, and that cycling keeps to. Empty for all.
    QString orderOfBattleFilter;

private:
    struct Registration {
        Handle<Panel> panel;
        std::function<void()> close;
        std::function<void()> press;
    };

    static void Press(BattlePanel p_role);

    void ListenToBattle();
    static void CloseForEndOfTurn();
    void RefreshTopBar();
    void RefreshIncome();
    void RefreshTurnAndDate();
    void RefreshWeather();
    void RefreshReserveBadges();

    void ServeKeysOfAnyMoment();
    void ServeEscape();
    void ServeKeyTable();

    void CycleUnits(int p_step);
    void ShowAllWaypoints();
    void ShowSelectedWaypoints();
    void SetPaused(bool p_isPaused);
    void Surrender();
    void LeaveForMainMenu();

    std::array<Registration, size_t(BattlePanel::Count)> _panels;
    // Where cycling stands among the units that can still act.
    int _count = 0;
    bool _isShowingAllWaypoints = false;
    bool _quittingToMainMenu = false;
};
