#pragma once

#include "ui/panel.h"

class Player;

struct LedgerRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, value)
    ROW_FIELD(bool, isLoss)
    ROW_FIELD(bool, isTotal)

    bool operator==(const LedgerRow&) const = default;
};

// Explains a figure of the top bar for the current player: a summary, and its parts by kind of unit.
class LedgerCard : public Panel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    // The computer's books stay closed to its human opponents.
    PANEL_PROPERTY(bool, isOffered)
    PANEL_ROWS(LedgerRow, summary)
    PANEL_ROWS(LedgerRow, details)

public:
    void OnLateFrame() override;

    Q_INVOKABLE void Refresh();

protected:
    LedgerCard() : Panel(true) {}

    virtual void Describe(Player& p_player) = 0;
};

class MoneyTooltipGO : public LedgerCard {
    Q_OBJECT
    QML_PANEL

    void Describe(Player& p_player) override;
};

class ManpowerTooltipGO : public LedgerCard {
    Q_OBJECT
    QML_PANEL

    void Describe(Player& p_player) override;
};
