#pragma once

#include "engine/vec2.h"

#include <QString>

#include <vector>

struct DamageBreakdown;

// One rule's share in a damage figure, ready to be shown.
struct BreakdownLine {
    enum class Tone { Plain, Gain, Loss };

    QString label;
    QString value;
    Tone tone = Tone::Plain;

    bool operator==(const BreakdownLine&) const = default;
};

// What an attack on the unit under the pointer would come to.
struct BattlePreview {
    struct Side {
        QString flag;
        QString damageDealt;                  // "-12", or "0"
        std::vector<BreakdownLine> breakdown; // empty unless the player asks for it

        bool operator==(const Side&) const = default;
    };

    // The panel stands above the pointer by this share of the window's height.
    static constexpr float kRise = 0.125f;

    Side attacker;
    Side defender;
    Vec2 pointer;

    bool operator==(const BattlePreview&) const = default;
};

std::vector<BreakdownLine> ListBreakdown(const DamageBreakdown& p_damage);
