#pragma once

#include <memory>

class Player;
class Unit;

// A reserve unit of a catalogue entry, at the entry's present price. It has no options and no ID yet, and is in no
// list.
std::shared_ptr<Unit> MakeRecruit(const Unit& p_kind, Player& p_owner);
