#pragma once

#include "model/notification.h"

class TileGO;
class Unit;
class UnitGO;

// What the several kinds of fire have in common once the shot is taken.

// In world units: a little more than the distance between two hexes.
inline constexpr float kReachPerHexOfRange = 5.2f;

// Tells the unit's owner, at the unit's hex.
void NotifyOwner(const UnitGO& p_counter, NotificationTypes p_type, bool p_isImportant);
// Adds " (city)." to a line of a service record, when the hex has a name.
QString WithPlace(const QString& p_deed, const TileGO& p_hex);
// Under the optional rule, a plane that has attacked may fly one more hex.
void LetPlaneFlyOn(Unit& p_unit);
// Fire in answer to another unit's action does not use up the turn.
void RefundReactionFire(Unit& p_unit);
// The others hear of a unit that has fired in another side's turn, and of what its own side has earned by it.
void SyncAfterReaction(const Unit& p_unit);
// For the other members of a realtime game, who no longer know a unit that has died.
void SyncIfAlive(const UnitGO& p_counter);

void DisplayAmmoLoss(UnitGO& p_counter, const QString& p_text);
void DisplayFuelLoss(UnitGO& p_counter, const QString& p_text);
// "Retreat!" and the like, over the hex of one side of a fight and seen by whoever sees either side.
void Proclaim(const QString& p_key, TileGO& p_hex, const TileGO& p_seenFrom);

// What may follow an attack.
void OfferOverrun(UnitGO& p_attacker);
void Retreat(UnitGO& p_defender, UnitGO& p_attacker);
