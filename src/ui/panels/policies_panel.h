/*
 * Defines the rows that QML draws for policies and their categories, and the panel whose invokable
 * methods receive the clicks. RefreshPolicies fills both lists and the text of the HQ points.
 */
#pragma once

#include "model/policies.h"
#include "ui/panel.h"

// The type field carries the enum value as an int, which ClickOnPolicy takes back.
struct PolicySlot {
    Q_GADGET
    ROW_FIELD(int, type)
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, description)
    ROW_FIELD(QString, picture)
    ROW_FIELD(int, cost)
    ROW_FIELD(bool, isActive)
    ROW_FIELD(bool, isTooExpensive)

    bool operator==(const PolicySlot&) const = default;
};

struct PolicyCategoryRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    // The policy in force in it, if any.
    ROW_FIELD(QString, active)

    bool operator==(const PolicyCategoryRow&) const = default;
};

// Spends the current player's HQ points on policies, one to a category.
class PoliciesGO : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, highCommandPoints)
    PANEL_ROWS(PolicyCategoryRow, categories)
    PANEL_PROPERTY(int, category)
    PANEL_ROWS(PolicySlot, policies)

public:
    static inline Handle<PoliciesGO> instance;

    void OnCreate() override;
    void OnShow() override;

    // Toggles the panel, whereas OpenPoliciesPanel never closes it.
    Q_INVOKABLE void ManagePoliciesPanel();
    Q_INVOKABLE void OpenPoliciesPanel();
    Q_INVOKABLE void ClosePoliciesPanel();
    Q_INVOKABLE void SelectCategory(int p_row);
    Q_INVOKABLE void ClickOnPolicy(int p_type);

private:
    void RefreshPolicies();
    // p_adopts is settled when the question is asked, not when it is answered.
    void ChangePolicy(Policies::Type p_type, bool p_adopts);
};
