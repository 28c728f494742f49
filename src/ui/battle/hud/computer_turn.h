#pragma once

#include "ui/panel.h"

// Says which computer player plays, and how far it has come.
class ComputerTurn : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, label)
    PANEL_PROPERTY(float, progress)

public:
    void OnCreate() override;
};
