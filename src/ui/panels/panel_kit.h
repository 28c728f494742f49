#pragma once

#include "engine/vec2.h"
#include "ui/battle/ui_manager.h"

class Player;
class Unit;

// What the panels in which the current player gives orders have in common.

QString Text(const QString& p_key);
void Toast(const QString& p_key, const QString& p_suffix = {});
void PlayUISound(const QString& p_name);
// As the player reads it.
QString CountryOf(const Player& p_side);

// False, with a toast, for a member of a realtime game who is waiting for another.
bool CheckLocalTurn();
// A human is current, or none takes part.
bool IsHumanInCharge();
// Both, in silence: the test of every command.
bool MayGiveOrders();

// After wars, alliances or factions have changed.
void RefreshSightAfterRelations();
void RefreshManpowerAndIncome();
// After the current player has gained or lost a unit.
void AnnounceArmyChanged();

// "HQ points: 40 / 100"
QString DescribeHQPoints(const Player& p_side);
// False, with a toast, if a core unit would be one too many for the receiver.
bool CheckRoomForTransfer(const Unit& p_unit, const Player& p_receiver);
// From the current player, with word to the receiver. The place is (0, 0) for a unit of the reserve.
void GiveUnit(const std::shared_ptr<Unit>& p_unit, Player& p_receiver, Vec2 p_place);
// The current player's purchase limit counts one fewer of the kind.
void ForgetPurchase(const QString& p_kindName);
