#pragma once

class Map;
class Player;
class Unit;

// The parts of GameData::Validate, for records that arrive on their own. Each drops or resets what cannot be used.
void MendUnit(Unit& p_unit, const Map& p_map);
void MendSide(Player& p_player);
void MendEvents(Map& p_map);
void MendNotifications(Map& p_map);
