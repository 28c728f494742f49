#pragma once

#include <memory>

class Player;

// The place is held within the list.
void InsertSide(std::shared_ptr<Player> p_side, int p_place);
// Its units and hexes stay. A turn or a round that it would have opened passes to a neighbour in the order.
void RemoveSide(Player& p_side);
