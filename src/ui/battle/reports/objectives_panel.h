#pragma once

#include "ui/panel.h"

// How the viewer wins or loses, as it stood when the panel was opened. The hexes concerned are marked meanwhile.
class ObjectivesPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, scenarioName)
    PANEL_PROPERTY(QString, description)

public:
    void OnCreate() override;

    Q_INVOKABLE void ManageObjectivesPanel();

private:
    void Open();
    void Close();
};
