/*
 * Declares the panel that sets up a single scenario, together with the row that shows one side of
 * it. QML calls the invokable methods, which change the loaded game or the panel's own options,
 * and reads the outcome from the properties. A SideRow is only a copy of a player's state, so
 * edits go through the panel by side number.
 */
#pragma once

#include "menus/file_list_panel.h"

class Player;

struct SideRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, flag)
    ROW_FIELD(bool, isComputer)
    ROW_FIELD(bool, playsFirst)
    // In tenths.
    ROW_FIELD(int, income)

    bool operator==(const SideRow&) const = default;
};

// Sets up one scenario outside a campaign: against the computer, hot-seat or by mail.
class TwoPlayers : public FileListPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(bool, isLoading)
    PANEL_PROPERTY(QString, title)
    PANEL_PROPERTY(QString, mapSize)
    PANEL_PROPERTY(QString, preview)
    PANEL_PROPERTY(QString, briefing)
    // What the set-up still lacks.
    PANEL_PROPERTY(QString, hint)
    PANEL_PROPERTY(bool, canStart)
    PANEL_PROPERTY(bool, isFreeForAll)
    PANEL_PROPERTY(bool, isLocked)
    PANEL_PROPERTY(bool, isByMail)
    PANEL_ROWS(SideRow, sides)
    Q_PROPERTY(int highestIncome MEMBER kHighestIncome CONSTANT)

public:
    // In tenths, like SideRow::income, so 50 stands for 5.0.
    static constexpr int kHighestIncome = 50;

    TwoPlayers();

    void OnShow() override;
    void OnHide() override;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void SetSearch(const QString& p_text);
    Q_INVOKABLE void MapChoice(int p_row);
    Q_INVOKABLE void ChangeConfiguration(int p_side, bool p_isComputer);
    Q_INVOKABLE void ChangePlayerIncome(int p_side, int p_tenths);
    Q_INVOKABLE void SetPlaysFirst(int p_side);
    // The three toggles change only the panel. They reach the game in Start2PlayersGame and
    // outlast a change of scenario, since ForgetChoice leaves them alone.
    Q_INVOKABLE void ToggleFreeForAll() { isFreeForAll = !isFreeForAll; }
    Q_INVOKABLE void ToggleLock() { isLocked = !isLocked; }
    Q_INVOKABLE void ToggleByMail() { isByMail = !isByMail; }
    Q_INVOKABLE void Start2PlayersGame();

private:
    void RefreshList() override;
    void RefreshListOfMaps();
    Routine CR_LoadMap(QString p_path);
    void ForgetChoice();
    void ChangeSide(int p_side, const std::function<void(Player&)>& p_change);
    void ShowSides();

    // Kept so that ForgetChoice can stop a load that has not finished its wait.
    Routine _mapLoading;
};
