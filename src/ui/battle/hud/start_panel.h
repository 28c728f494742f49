#pragma once

#include "ui/panel.h"

// The briefing that a battle opens with.
class StartPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, scenarioName)
    PANEL_PROPERTY(QString, flag)
    PANEL_PROPERTY(QString, country)
    // That the description is in English only; mostly empty.
    PANEL_PROPERTY(QString, warning)
    PANEL_PROPERTY(QString, description)
    PANEL_PROPERTY(bool, isResuming)

public:
    StartPanel() : Panel(true) {}

    void OnCreate() override;
    void OnBegin() override;

    Q_INVOKABLE void Start();
};
