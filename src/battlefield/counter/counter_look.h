#pragma once

#include "engine/color.h"

#include <QString>

#include <optional>
#include <vector>

class UnitGO;

// All that a counter shows. Pictures are references as in model/media_lookup.h; whatever is empty is not drawn.
struct CounterLook {
    // False in fog, under the other unit of its hex, and for an undetected mine. Nothing else is filled in then.
    bool isVisible = false;

    QString background;
    QString picture;
    QString coreOutline;
    Color tint{255, 255, 255}; // of those three
    float pictureDegrees = 0;  // anticlockwise, for a picture that faces west
    bool isMirrored = false;   // likewise: it then faces east
    float scale = 1;

    QString hp;
    Color hpColor;
    QString range;
    QString movement;
    QString softAttack;
    QString hardAttack;
    QString airAttack;
    QString number; // "3rd", in place of those five

    QString rankBadge;
    QString heroBadge;
    QString politicalBadge;
    QString otherUnitMarker;
    std::vector<QString> traitBadges;
    // On the editor's board only: a unit that the computer keeps on the defensive, and one that is to be destroyed.
    bool isMarkedDefensive = false;
    bool isMarkedGoal = false;

    std::optional<Color> morale;
    std::optional<Color> canMove;
    std::optional<Color> canAttack;
    std::optional<Color> fuel;
    std::optional<Color> ammo;

    bool operator==(const CounterLook&) const = default;
};

// Ask again after BoardEvents::CounterChanged, and after FogChanged of its hex.
CounterLook DescribeCounter(const UnitGO& p_counter);
