#pragma once

#include "engine/date_time.h"

#include <memory>
#include <span>
#include <string_view>

class Player;
class Tile;
class Unit;

// What the generator's garrisons and the editor's have alike.
namespace GarrisonUnits {

// Made by the date and not yet out of use. A month of 0 counts as January; the content is left as it is.
bool IsInService(const Unit& p_kind, DateTime p_date);
// Airfields and works are guarded against the air.
bool NeedsAirDefence(const Tile& p_tile);
// A unit of the kind for the side: the kind's figures and the fields named, full of health, movement, fuel and
// ammunition, at the first level, priced, and holding its ground. It has no ID yet.
std::shared_ptr<Unit> Make(const Unit& p_kind, Player& o_side, std::span<const std::string_view> p_ownFields);

} // namespace GarrisonUnits
