#pragma once

#include "battlefield/unit_go.h"
#include "model/player.h"

// A unit without an owner is nobody's friend and nobody's foe, and neither is an empty slot.

inline bool AreAllied(const Unit& p_a, const Unit& p_b)
{
    return p_a.OwnerPlayer && p_b.OwnerPlayer &&
           (p_a.OwnerPlayer == p_b.OwnerPlayer || p_a.OwnerPlayer->IsAlliedWith(*p_b.OwnerPlayer));
}

inline bool AreAtWar(const Unit& p_a, const Unit& p_b)
{
    return p_a.OwnerPlayer && p_b.OwnerPlayer && p_a.OwnerPlayer != p_b.OwnerPlayer &&
           p_a.OwnerPlayer->IsAtWarWith(*p_b.OwnerPlayer);
}

inline const Unit* AllyIn(const std::shared_ptr<Unit>& p_slot, const Unit& p_of)
{
    return p_slot && AreAllied(*p_slot, p_of) ? p_slot.get() : nullptr;
}

inline const Unit* EnemyIn(const std::shared_ptr<Unit>& p_slot, const Unit& p_of)
{
    return p_slot && AreAtWar(*p_slot, p_of) ? p_slot.get() : nullptr;
}
