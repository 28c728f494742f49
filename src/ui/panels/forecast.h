#pragma once

#include "ui/panel.h"

struct WeatherSlot {
    Q_GADGET
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, turn)
    ROW_FIELD(QString, accuracy)

    bool operator==(const WeatherSlot&) const = default;
};

// This turn's weather and the forecast. It follows the pointer over the weather icon; a press on the icon pins it.
class WeatherTooltipGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(WeatherSlot, turns)

public:
    void OnCreate() override;

    Q_INVOKABLE void Refresh();
};
