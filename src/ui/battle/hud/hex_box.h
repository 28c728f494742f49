/*
 * Declares the panel that describes a hovered hex; its properties are plain texts and a flag, so
 * the interface needs no access to the tile itself.
 */
#pragma once

#include "ui/panel.h"

class TileGO;

// Describes the hex that the pointer was last on.
class HexBox : public Panel {
    Q_OBJECT
    QML_PANEL
    PANEL_PROPERTY(QString, picture)
    PANEL_PROPERTY(QString, ownerFlag)
    PANEL_PROPERTY(bool, isFrozen)
    PANEL_PROPERTY(QString, type)
    PANEL_PROPERTY(QString, movementCost)
    PANEL_PROPERTY(QString, damageModifier)
    PANEL_PROPERTY(QString, coordinates)
    PANEL_PROPERTY(QString, production)

public:
    void OnCreate() override;

private:
    void Describe(TileGO& p_hex);
};
