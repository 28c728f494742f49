#pragma once

#include <QString>

class Tile;

// What the hex information panel says beside the hex's picture.
struct HexInfo {
    bool isFrozen = false;
    QString damageModifier;
    QString movementCost;
    QString type;
    QString coordinates;
    QString production; // "7 (15)" when it yields other than its base income
    QString ownerFlag;
};

HexInfo DescribeHex(const Tile& p_tile);
