#pragma once

#include "ui/battle/cards/card_figure.h"
#include "ui/panel.h"

class Unit;
class UnitGO;

// What a card shows of a unit besides its figures.
struct UnitFace {
    Q_GADGET
    Q_CLASSINFO("QML.Element", "anonymous")
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, counter)
    ROW_FIELD(QString, flag)
    ROW_FIELD(QString, rank)
    ROW_FIELD(QString, typeIcon)
    ROW_FIELD(float, health)

    bool operator==(const UnitFace&) const = default;
};

UnitFace FaceOf(const Unit& p_unit);

// The unit under the pointer.
class HoverUnitUI : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(UnitFace, face)
    PANEL_ROWS(CardFigure, figures)

public:
    void OnCreate() override;

    void Show(UnitGO& p_unitGO);
    void Close();

private:
    Handle<UnitGO> _prevUnit;
};

// The selected unit, and the further figures that slide out of its card.
class SelectedUnitUI : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(UnitFace, face)
    PANEL_PROPERTY(bool, canRename)
    PANEL_PROPERTY(bool, isExtraOpen)
    PANEL_ROWS(CardFigure, figures)
    PANEL_ROWS(CardFigure, extraFigures)

public:
    void OnCreate() override;
    void OnLateFrame() override;

    void Show(UnitGO& p_unitGO);
    void Close();
    void RefreshInfos();
    void RefreshIfIsSelectedUnit(const Unit& p_unit);
    bool IsUnitShown(const Unit& p_unit) const;

    Q_INVOKABLE void ManageMoreStatsPanel();

private:
    void Describe();

    Handle<UnitGO> _unitGO;
};
