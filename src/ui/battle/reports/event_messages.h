#pragma once

#include "ui/panel.h"

// What the scenario's events have to say, read in the order in which it came. Each message stays until it is closed.
class EventMessages : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QStringList, messages)

public:
    void OnCreate() override;

    void ShowEventMessageWindow(const QString& p_text);
    Q_INVOKABLE void CloseFirst();
};
