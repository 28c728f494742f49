#pragma once

#include "ui/panel.h"

class Player;

struct ReceiverRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, country)
    ROW_FIELD(QString, flag)

    bool operator==(const ReceiverRow&) const = default;
};

// The pop-up that asks to whom a unit or a hex should go: any other side that is not at war with the current player.
class ReceiverChoice : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(ReceiverRow, receivers)

public:
    static inline Handle<ReceiverChoice> instance;

    void OnCreate() override;
    void OnHide() override { _give = nullptr; }

    // With nobody to choose from it stays hidden.
    void Ask(std::function<void(Player&)> p_give);
    Q_INVOKABLE void Choose(int p_row);
    Q_INVOKABLE void Close() { SetShown(false); }

private:
    std::function<void(Player&)> _give;
};
