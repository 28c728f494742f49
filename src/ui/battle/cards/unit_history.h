#pragma once

#include "ui/battle/cards/unit_cards.h"

#include <QStringList>

// A unit's experience, kills and log, and its hero with his bonuses.
class UnitStatsPanelUI : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(UnitFace, face)
    PANEL_PROPERTY(QString, kind)
    PANEL_PROPERTY(int, experience)
    PANEL_PROPERTY(int, level)
    PANEL_PROPERTY(QStringList, log)
    PANEL_PROPERTY(bool, hasHero)
    PANEL_PROPERTY(QString, heroName)
    PANEL_PROPERTY(QString, heroPicture)
    // Their icons are whole picture paths.
    PANEL_ROWS(CardFigure, kills)
    PANEL_ROWS(CardFigure, heroBonuses)

public:
    void OnCreate() override;

    void Open(UnitGO& p_unitGO);
    Q_INVOKABLE void ManageStatsPanel();
};
