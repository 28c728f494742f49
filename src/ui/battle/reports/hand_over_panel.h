#pragma once

#include "ui/panel.h"

// Covers the board while one human makes way for the next. The turn engine decides when, and checks the password.
class HandOverPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, text)
    PANEL_PROPERTY(QString, flag)
    PANEL_PROPERTY(bool, hasPasswordField)
    PANEL_PROPERTY(bool, hasPassword)
    PANEL_PROPERTY(bool, hasStartButton)

public:
    void OnCreate() override;

    Q_INVOKABLE void StartMyTurn(const QString& p_password);

private:
    void Refresh();
};
