#pragma once

#include "ui/battle/reports/statistics_panel.h"

// The end of a scenario: its result, the campaign's rewards, the figures of the whole game and the ways on.
class EndPanel : public StatisticsPanel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(bool, hasStartedEndOfScenario)
    PANEL_PROPERTY(bool, isVictory)
    PANEL_PROPERTY(QString, title)
    PANEL_PROPERTY(QString, story)
    PANEL_PROPERTY(QString, awards)
    PANEL_PROPERTY(QString, timePlayed)
    PANEL_PROPERTY(bool, canContinue)
    // File names, none to two.
    PANEL_PROPERTY(QStringList, nextScenarios)

public:
    static inline Handle<EndPanel> instance;

    // It watches for the end all through the battle.
    EndPanel() : StatisticsPanel(true) {}

    void OnCreate() override { instance = this; }
    void OnFrame() override;

    static QString FormatTimePlayed(float p_milliseconds);

    Q_INVOKABLE void GenerateEndOfGameStatistics(const QString& p_filter);
    Q_INVOKABLE void LoadNextScenario(const QString& p_campaignScenarioName);
    Q_INVOKABLE void ContinueFinishedGame();

signals:
    // Of a play-by-mail game, whose result is now to be reported.
    void OnlineGameEnded();

private:
    void EndOfScenario();
    void CountTimePlayed();
    void TellResult();
    void ManageNextScenarioButtons();
};
