#pragma once

#include "ui/panel.h"

struct RelationshipRow {
    Q_GADGET
    ROW_FIELD(QString, flag1)
    // Empty when the news is of one country.
    ROW_FIELD(QString, flag2)
    ROW_FIELD(QString, text)

    bool operator==(const RelationshipRow&) const = default;
};

// News of wars, peace, alliances and changes of side, newest first. Each stays until it is closed.
class RelationshipWindows : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_ROWS(RelationshipRow, rows)

public:
    RelationshipWindows() : Panel(true) {}

    void OnCreate() override;

    void ShowRelationshipChangeMessage(const QString& p_country1, const QString& p_country2, const QString& p_text);
    Q_INVOKABLE void CloseRelationShipMessage(int p_row);
};
