#pragma once

#include <QString>
#include <optional>

class Event;
class GameData;
class Map;

enum class MapSide { Left, Right, Up, Down };

// Coordinates are 16-bit, so no side of a map may hold more tiles.
inline constexpr int kLongestMapSide = 32'767;
// Past this the editor would not hold the map in memory.
inline constexpr qint64 kMostTilesOnAMap = 4'000'000;

// The count typed for a resize; none for what is no whole number.
std::optional<int> ParseResizeCount(const QString& p_text);

// The columns or rows to add or remove, once checked: on the left side the count grows to the next even number, so
// that every column keeps its parity. None when the count is refused.
std::optional<int> AcceptedResizeCount(const Map& p_map, MapSide p_side, bool p_adds, int p_count);

// Adds or removes whole columns or rows on one side. Every remaining tile keeps its record, units, owner and city;
// victory points to hold and kill goals on dropped tiles are forgotten, and so are the units there. Events follow
// their tiles: their coordinates move with the grid, and those of dropped tiles are taken out of lists of VPs; a
// single hex that its trigger or action needs is put off the map for good, where no later growth brings it back.
void ResizeMap(GameData& o_game, MapSide p_side, bool p_adds, int p_count);

// Whether the event's trigger or one of its actions needs a hex that is not on the map.
bool HasHexOffTheMap(const Event& p_event, const Map& p_map);

// "North.sav" resized to 40 x 30 becomes "North_resized_40x30".
QString ResizedMapName(const QString& p_stem, const Map& p_map);
