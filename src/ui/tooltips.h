#pragma once

#include "ui/panel.h"

// What all tooltips of a scene share. When and where one shows is the business of Tooltip.qml.
class Tooltips : public Panel {
    Q_OBJECT
    QML_PANEL

public:
    void OnCreate() override;

    Q_INVOKABLE bool AreEnabled() const;
    Q_INVOKABLE QString DescribeGameSpeed() const;

signals:
    void dismissed();
};
