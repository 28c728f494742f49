#pragma once

#include "menus/file_list_panel.h"
#include "menus/quick_game.h"

class Player;

// The host tab of the multiplayer panel: a map from the scenarios and campaigns, and for each side a computer or a
// human, who plays first and its income. Two humans and a first side make a game that can be hosted by mail.
class HostPanel : public FileListPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, search)
    PANEL_PROPERTY(QString, title)
    PANEL_PROPERTY(bool, isMapLoaded)
    PANEL_PROPERTY(bool, canHostByMail)
    // Why it cannot be hosted by mail yet, as a text key; empty when it can.
    PANEL_PROPERTY(QString, hostByMailReasonKey)
    PANEL_PROPERTY(bool, isFreeForAll)
    PANEL_ROWS(SideRow, sides)
    Q_PROPERTY(int highestIncome MEMBER kHighestIncome CONSTANT)

public:
    static inline Handle<HostPanel> instance;
    static constexpr int kHighestIncome = TwoPlayers::kHighestIncome;

    HostPanel();

    void OnCreate() override { instance = this; }

    Q_INVOKABLE void SetSearch(const QString& p_text);
    Q_INVOKABLE void MapChoice(int p_row);
    Q_INVOKABLE void SetPlaysFirst(int p_side);
    Q_INVOKABLE void ChangeConfiguration(int p_side, bool p_isComputer);
    Q_INVOKABLE void ChangePlayerIncome(int p_side, int p_tenths);
    Q_INVOKABLE void ToggleFreeForAll() { isFreeForAll = !isFreeForAll; }

    void RefreshListOfMaps();
    // Exactly two humans, and a side that plays first, on a map whose texts are not one side's lessons.
    void CheckIfCanHost();

private:
    void RefreshList() override { RefreshListOfMaps(); }
    void ShowSides();
    Player* SideAt(int p_side) const;
};
