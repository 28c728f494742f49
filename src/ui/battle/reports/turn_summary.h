#pragma once

#include "ui/battle/reports/statistics_panel.h"

// What every side destroyed, lost, built, spent and earned in its last turn and since.
class TurnSummary : public StatisticsPanel {
    Q_OBJECT
    QML_PANEL

public:
    void OnCreate() override;

    // Closes it when it is open.
    Q_INVOKABLE void ShowPreviousTurnSummary(bool p_makeClickSound);
    Q_INVOKABLE void SortEndTurnSummary(const QString& p_dataType);
    Q_INVOKABLE void Close();
};
