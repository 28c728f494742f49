/*
 * Grows or shrinks a map in place by whole columns or rows and carries over what refers to its
 * tiles. ParseResizeCount and AcceptedResizeCount turn typed text into a usable count, and
 * ResizeMap takes that count as already accepted. It expresses the change as one Shift, applies it
 * to the events, then to the grid, and last rebuilds the goals and the players' unit lists from
 * the new grid. The order matters, since events are looked up on the old grid and the lists on the
 * new one.
 */
#include "editor/map_resize.h"

#include "model/event.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/tile.h"
#include "model/unit.h"

#include <QRegularExpression>

namespace {

// No map reaches negative coordinates, whatever is added to it later.
constexpr int kOffTheMap = -1;

bool NeedsHex(const Event& p_event)
{
    return p_event.CheckType == CheckTypes::VP_LOSS;
}

// Actions of other kinds have their coordinates shifted too, but losing the tile does not make
// HasHexOffTheMap report them.
bool NeedsHex(const EventAction& p_action)
{
    using enum ActionTypes;
    constexpr ActionTypes kKinds[] = {SPAWN_UNIT, CHANGE_VP_OWNERSHIP, DESTROY_TILE, SET_TILE,
                                      ADD_VP,     REMOVE_VP,           SET_TILE_NAME};
    return std::ranges::find(kKinds, p_action.Type) != std::end(kKinds);
}

std::shared_ptr<Tile> NewSeaTile(int p_x, int p_y)
{
    auto tile = std::make_shared<Tile>();
    tile->Name = TileNames::kSea;
    tile->Type = TileType::kSea;
    tile->Season = Seasons::kSummer;
    tile->MPCost = 1;
    tile->DamageModificator = 0;
    // The casts lose nothing while the size respects kLongestMapSide: the largest index is then
    // 32766.
    tile->PosX = static_cast<int16_t>(p_x);
    tile->PosY = static_cast<int16_t>(p_y);
    return tile;
}

// dx and dy are added to an old coordinate to get the new one; width and height are the new size.
// Removing two columns on the left of a map 40 wide gives dx = -2 and width = 38: old column 2
// becomes 0, and old column 1 becomes -1, off the grid.
struct Shift {
    int dx = 0;
    int dy = 0;
    int width = 0;
    int height = 0;

    bool IsOnGrid(int p_x, int p_y) const { return p_x >= 0 && p_x < width && p_y >= 0 && p_y < height; }
};

Shift ShiftOf(const Map& p_map, MapSide p_side, bool p_adds, int p_count)
{
    const int change = p_adds ? p_count : -p_count;
    Shift shift{.width = p_map.SizeX, .height = p_map.SizeY};
    // Coordinates count from the left and from below, so changes on those sides move the remaining
    // tiles, while Right and Up change only the size.
    switch (p_side) {
    case MapSide::Left:
        shift.dx = change;
        shift.width += change;
        break;
    case MapSide::Right: shift.width += change; break;
    case MapSide::Down:
        shift.dy = change;
        shift.height += change;
        break;
    case MapSide::Up: shift.height += change; break;
    }
    return shift;
}

void RebuildGrid(Map& o_map, const Shift& p_shift)
{
    Grid<std::shared_ptr<Tile>> grid(p_shift.width, p_shift.height);
    for (int x = 0; x < p_shift.width; ++x) {
        for (int y = 0; y < p_shift.height; ++y) {
            // Applies the shift backwards. With dx = 2, new column 0 asks for old column -2, finds
            // none and becomes sea, while new column 2 gets old column 0. The Tile object itself
            // is reused, so lookups keyed by tile still find it.
            Tile* old = o_map.FindTile(x - p_shift.dx, y - p_shift.dy);
            grid(x, y) = old ? old->shared_from_this() : NewSeaTile(x, y);
            grid(x, y)->PosX = static_cast<int16_t>(x);
            grid(x, y)->PosY = static_cast<int16_t>(y);
        }
    }
    // Replaced only after the loop, which reads the old grid through FindTile.
    o_map.TilesTable = std::move(grid);
    o_map.SizeX = p_shift.width;
    o_map.SizeY = p_shift.height;
}

// Events name tiles by their numbers, which move with the grid. A hex that an event needs on a dropped tile is put off
// the map for good, so that the check can name the event and no later growth puts it on a new tile.
void ShiftEvents(const Map& p_map, const Shift& p_shift)
{
    // Coordinates that were not on the old map stay as they are, so a hex put at -1 by an earlier
    // resize does not drift back.
    const auto move = [&](auto& o_x, auto& o_y, bool p_isNeeded) {
        if (!p_map.FindTile(o_x, o_y))
            return;
        using Coordinate = std::remove_reference_t<decltype(o_x)>;
        o_x = static_cast<Coordinate>(o_x + p_shift.dx);
        o_y = static_cast<Coordinate>(o_y + p_shift.dy);
        // Example: a map 10 wide loses two columns on the right. A needed hex at column 9 would
        // keep its 9 and land on a new sea tile if the columns were added again, so it goes to -1.
        if (p_isNeeded && !p_shift.IsOnGrid(o_x, o_y))
            o_x = o_y = static_cast<Coordinate>(kOffTheMap);
    };
    for (const auto& event : p_map.Events) {
        move(event->CheckTileCoordinateX, event->CheckTileCoordinateY, NeedsHex(*event));
        if (!event->VPsToBeLost.IsNull()) {
            for (Coordinates& place : event->VPsToBeLost)
                move(place.posX, place.posY, false);
            // Runs after the moves, because it compares the new coordinates with the new size.
            std::erase_if(event->VPsToBeLost,
                          [&](const Coordinates& p_place) { return !p_shift.IsOnGrid(p_place.posX, p_place.posY); });
        }
        for (const auto& action : event->EventActions) {
            if (action)
                move(action->PosX, action->PosY, NeedsHex(*action));
        }
    }
}

void KeepWhatIsStillOnTheGrid(GameData& o_game)
{
    Map& map = *o_game.map;
    // The old lists are held on to because the loops below look up entries in them while the map's
    // own lists are filled anew.
    const auto heldBefore = map.listOfVPThatNeedsToBeHeld;
    const auto killGoalsBefore = map.listOfUnitsThatNeedToBeKilled;
    map.IsOfficial = false;
    map.listOfVPThatNeedsToBeHeld = {};
    map.listOfVPThatNeedsToBeHeld.Create();
    map.listOfUnitsThatNeedToBeKilled = {};
    map.listOfUnitsThatNeedToBeKilled.Create();

    for (const auto& tile : map.TilesTable) {
        // Found by the tile object, which RebuildGrid kept; new sea tiles have no entry.
        if (const QString* faction = heldBefore.Find(tile))
            map.listOfVPThatNeedsToBeHeld.insert(tile, *faction);
        for (const auto* unit : {&tile->AirUnit, &tile->GroundUnit}) {
            // On the grid the unit's own flag decides, without a look at the old list.
            if (*unit && (*unit)->IsKillGoal)
                map.listOfUnitsThatNeedToBeKilled.insert(*unit, false);
        }
    }

    // Each list is built anew from the grid, so units on dropped tiles fall out by not being
    // found. Its order becomes that of the grid, ground unit before air unit, with the reserve
    // last.
    for (const auto& player : o_game.listOfPlayers) {
        std::vector<std::shared_ptr<Unit>> units;
        for (const auto& tile : map.TilesTable) {
            for (const auto* unit : {&tile->GroundUnit, &tile->AirUnit}) {
                if (*unit && (*unit)->OwnerName == player->Name)
                    units.push_back(*unit);
            }
        }
        // The reserve is carried over from the player's old list, not searched for on the grid.
        for (const auto& unit : player->ListOfUnits) {
            if (!unit->IsReserve)
                continue;
            units.push_back(unit);
            // A kill goal waiting in the reserve is still one.
            if (unit->IsKillGoal && killGoalsBefore.Find(unit))
                map.listOfUnitsThatNeedToBeKilled.insert(unit, false);
        }
        // Units from the grid already carry this name; the write matters for reserve units, whose
        // owner was not compared.
        for (const auto& unit : units)
            unit->OwnerName = player->Name;
        player->ListOfUnits = std::move(units);
    }
}

} // namespace

std::optional<int> ParseResizeCount(const QString& p_text)
{
    bool isNumber = false;
    // Surrounding blanks are allowed, while "1.5" or a number too big for int gives none. Zero and
    // negative numbers pass here and are refused by AcceptedResizeCount.
    const int count = p_text.trimmed().toInt(&isNumber);
    return isNumber ? std::optional(count) : std::nullopt;
}

std::optional<int> AcceptedResizeCount(const Map& p_map, MapSide p_side, bool p_adds, int p_count)
{
    const bool isColumns = p_side == MapSide::Left || p_side == MapSide::Right;
    const int side = isColumns ? p_map.SizeX : p_map.SizeY;
    if (p_count < 1 || (!p_adds && p_count >= side))
        return std::nullopt;
    if (p_side == MapSide::Left && p_count % 2 != 0) {
        // Rounding the largest int up would overflow.
        if (p_count == std::numeric_limits<int>::max())
            return std::nullopt;
        ++p_count;
    }
    // Tested again because rounding may have reached the whole width: removing 5 of 6 columns on
    // the left becomes 6, which would leave no map.
    if (!p_adds && p_count >= side)
        return std::nullopt;
    if (p_adds) {
        // 64-bit sums keep a huge typed count from overflowing. Growing 2000 x 1999 by one row
        // gives exactly 4,000,000 tiles and is accepted; two rows give 4,002,000 and are refused.
        const qint64 longer = qint64(side) + p_count;
        const qint64 other = isColumns ? p_map.SizeY : p_map.SizeX;
        if (longer > kLongestMapSide || longer * other > kMostTilesOnAMap)
            return std::nullopt;
    }
    return p_count;
}

void ResizeMap(GameData& o_game, MapSide p_side, bool p_adds, int p_count)
{
    Map& map = *o_game.map;
    const Shift shift = ShiftOf(map, p_side, p_adds, p_count);
    ShiftEvents(map, shift);
    RebuildGrid(map, shift);
    KeepWhatIsStillOnTheGrid(o_game);
}

bool HasHexOffTheMap(const Event& p_event, const Map& p_map)
{
    if (NeedsHex(p_event) && !p_map.FindTile(p_event.CheckTileCoordinateX, p_event.CheckTileCoordinateY))
        return true;
    // Empty action entries are skipped, as in ShiftEvents.
    return std::ranges::any_of(p_event.EventActions, [&](const auto& p_action) {
        return p_action && NeedsHex(*p_action) && !p_map.FindTile(p_action->PosX, p_action->PosY);
    });
}

// Reads the map's current size, so it has to be called after ResizeMap to name the new one.
QString ResizedMapName(const QString& p_stem, const Map& p_map)
{
    return QString("%1_resized_%2x%3").arg(p_stem).arg(p_map.SizeX).arg(p_map.SizeY);
}
