#pragma once

#include "battlefield/unit_go.h"
#include "engine/numerics.h"

#include <algorithm>

// A unit as the damage formula sees it. Its kind and its side's policies are looked up once, because the computer
// weighs thousands of attacks in a turn.
struct Combatant {
    enum class Type : uint8_t { Other, Infantry, Tank, Artillery, AA, Plane, Boat };
    enum class Filter : uint8_t {
        Other,
        Infantry,
        Tank,
        Artillery,
        Antitank,
        AA,
        Fighter,
        CAS,
        Bomber,
        Boat,
        Building
    };

    explicit Combatant(const UnitGO& p_counter);

    const Unit* operator->() const { return &unit; }
    template <class... Kinds> bool Is(Kinds... p_kinds) const { return (IsOfKind(p_kinds) || ...); }
    bool Has(Policies::Type p_policy) const { return policies.Has(p_policy); }

    const UnitGO& counter;
    const Unit& unit;
    const Tile& tile;
    const Type type;
    const Filter filter;
    const PolicySet policies;

private:
    bool IsOfKind(Type p_type) const { return type == p_type; }
    bool IsOfKind(Filter p_filter) const { return filter == p_filter; }
};

template <class... Types> bool IsTerrain(const Tile& p_tile, Types... p_types)
{
    return ((p_tile.enumType == p_types) || ...);
}

inline int OfKind(DamageTypes p_kind, int p_soft, int p_hard, int p_air)
{
    switch (p_kind) {
    case DamageTypes::SOFT: return p_soft;
    case DamageTypes::HARD: return p_hard;
    case DamageTypes::AIR: return p_air;
    case DamageTypes::NONE: break;
    }
    return 0;
}

// One unit firing at another, while the damage is being worked out.
struct Exchange {
    using Part = int32_t DamageBreakdown::*;

    // The hex of the unit that was attacked first.
    const Tile& BattleHex() const { return isRetaliation ? dealer.tile : target.tile; }

    int OfBase(float p_share) const { return RoundHalfEven(static_cast<float>(base) * p_share); }
    // The same, for what a weakened unit does less well.
    int OfBaseByStrength(float p_share) const
    {
        return RoundHalfEven(static_cast<float>(base) * p_share * std::min(strength, 1.f));
    }
    int OfDamage(float p_share) const { return RoundHalfEven(static_cast<float>(damage) * p_share); }

    void Add(Part p_part, int p_amount)
    {
        breakdown.*p_part += p_amount;
        damage += p_amount;
    }

    const Combatant dealer;
    const Combatant target;
    const bool isRetaliation;
    const bool isSupportiveFire;
    DamageBreakdown& breakdown;

    DamageTypes kind = DamageTypes::NONE;
    float strength = 0; // 1 for a fresh unit at full health
    int base = 0;
    int damage = 0;
};

bool CanHarm(const Exchange& p_fire);
void ApplyArmour(Exchange& p_fire);
void ApplyPolicies(Exchange& p_fire);
