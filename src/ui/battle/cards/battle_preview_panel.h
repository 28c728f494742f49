/*
 * Declares the preview panel and the rows of its two breakdowns. Board events drive its private
 * methods, and the interface reads the outcome through properties.
 */
#pragma once

#include "battlefield/combat/battle_preview.h"
#include "ui/panel.h"

#include <QPointF>

// One line of a breakdown. Two rows are equal when all four fields are.
struct BreakdownRow {
    Q_GADGET
    ROW_FIELD(QString, label)
    ROW_FIELD(QString, value)
    ROW_FIELD(bool, isGain)
    ROW_FIELD(bool, isLoss)

    bool operator==(const BreakdownRow&) const = default;
};

// What an attack on the unit under the pointer would do to either side.
class BattlePreviewPanel : public Panel {
    Q_OBJECT
    QML_PANEL
    Q_PROPERTY(float rise READ Rise CONSTANT)
    PANEL_PROPERTY(QString, attackerFlag)
    PANEL_PROPERTY(QString, defenderFlag)
    PANEL_PROPERTY(QString, damageDealt)
    PANEL_PROPERTY(QString, damageTaken)
    PANEL_PROPERTY(QPointF, pointer)
    PANEL_ROWS(BreakdownRow, attackerBreakdown)
    PANEL_ROWS(BreakdownRow, defenderBreakdown)

public:
    void OnCreate() override;

    // Backs a property declared CONSTANT, so the value must not change while the panel lives.
    static float Rise() { return BattlePreview::kRise; }

private:
    void Show(const BattlePreview& p_preview);
    void Close() { SetShown(false); }
};
