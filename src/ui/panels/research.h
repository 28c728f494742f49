#pragma once

#include "ui/panel.h"

class Unit;

struct ResearchSlot {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, picture)
    ROW_FIELD(QString, background)
    ROW_FIELD(bool, isResearched)
    ROW_FIELD(bool, isRunning)
    ROW_FIELD(float, progress)
    ROW_FIELD(QString, progressText)

    bool operator==(const ResearchSlot&) const = default;
};

struct ResearchYear {
    Q_GADGET
    ROW_FIELD(int, year)
    ROW_FIELD(bool, isCurrent)
    // Of ResearchSlot.
    ROW_FIELD(QVariantList, kinds)

    bool operator==(const ResearchYear&) const = default;
};

// The tech tree: starts and cancels the current player's researches. The turn engine advances them.
class TechTreeGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, points)
    PANEL_PROPERTY(QStringList, filterNames)
    PANEL_PROPERTY(QStringList, filterPictures)
    PANEL_PROPERTY(int, filter)
    PANEL_ROWS(ResearchYear, years)

public:
    static inline Handle<TechTreeGO> instance;

    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { years.Clear(); }

    Q_INVOKABLE void ManageTechTreePanel();
    Q_INVOKABLE void SelectFilter(int p_filter);
    Q_INVOKABLE void SelectResearch(const QString& p_name);

    // For the card of a kind. The estimate is empty once it is researched.
    Q_INVOKABLE QVariantList FiguresOf(const QString& p_name) const;
    Q_INVOKABLE QString ResearchTimeOf(const QString& p_name) const;

private:
    void RefreshAllSlots();
    // The current player's kinds of the chosen class, commanders aside.
    std::vector<Unit*> Kinds() const;
    Unit* FindKind(const QString& p_name) const;
};
