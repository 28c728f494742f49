/*
 * Checks a loaded game and repairs what it can. Faults that leave no usable game go through
 * Require, which throws; lesser ones are dropped or reset in place. GameData::Validate runs the
 * steps in a fixed order, because later steps follow pointers and positions that earlier ones have
 * established. The Mend functions outside the anonymous namespace also serve single records.
 */
#include "model/game_validation.h"

#include "engine/error.h"
#include "engine/files.h"
#include "model/event.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/map.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/policies.h"
#include "model/tile.h"
#include "model/unit.h"

#include <cmath>
#include <unordered_set>

namespace {
// A tile's position is a 16-bit number.
constexpr int kLongestSide = std::numeric_limits<int16_t>::max();
// The weather takes a step for every round played.
constexpr int kLastRound = 1'000'000;

using UnitSet = std::unordered_set<const Unit*>;

void Require(bool p_condition, const char* p_fault)
{
    if (!p_condition)
        throw Error(QString("This game is damaged: %1.").arg(p_fault));
}

template <class T> void DropNulls(std::vector<std::shared_ptr<T>>& p_list)
{
    std::erase(p_list, nullptr);
}

// Builds a second map and moves it over the first, so nothing is erased while the loop runs over
// it.
template <class Key, class Value> void KeepEntries(OrderedMap<Key, Value>& p_map, auto p_isSound)
{
    OrderedMap<Key, Value> kept;
    for (const auto& [key, value] : p_map) {
        if (p_isSound(key, value))
            kept.insert(key, value);
    }
    p_map = std::move(kept);
}

// Works for enums whose values run without gaps from zero to p_last.
template <class Enum> bool IsUpTo(Enum p_value, Enum p_last)
{
    return p_value >= Enum{} && p_value <= p_last;
}

// Compares addresses: a tile passes only if the grid holds this very object at the position the
// tile claims.
bool IsOnGrid(const Map& p_map, const Tile* p_tile)
{
    return p_tile && p_map.FindTile(p_tile->PosX, p_tile->PosY) == p_tile;
}

void CheckGrid(Map& p_map)
{
    // With sides of at most 32767, the highest index is 32766, so the casts to int16_t below lose
    // nothing.
    Require(p_map.SizeX >= 1 && p_map.SizeY >= 1 && p_map.SizeX <= kLongestSide && p_map.SizeY <= kLongestSide,
            "its map has an impossible size");
    Require(p_map.SizeX == p_map.TilesTable.SizeX() && p_map.SizeY == p_map.TilesTable.SizeY(),
            "its hexes do not fit the size of its map");

    for (int x = 0; x < p_map.SizeX; ++x) {
        for (int y = 0; y < p_map.SizeY; ++y) {
            Tile* tile = p_map.FindTile(x, y);
            Require(tile, "a hex is missing");
            const bool isPlacedHere = tile->PosX == x && tile->PosY == y;
            // Finds a tile stored twice. If one object lies at (2,3) and (5,1), the first visit
            // stamps it with 2,3; at (5,1) its position differs, yet the grid does hold it at
            // (2,3), so the game is refused. A merely outdated position passes and is overwritten.
            Require(isPlacedHere || !IsOnGrid(p_map, tile), "one hex lies in two places");
            tile->PosX = static_cast<int16_t>(x);
            tile->PosY = static_cast<int16_t>(y);
        }
    }
}

void CheckScenario(Map& p_map)
{
    Require(p_map.turnCount >= 0 && p_map.turnCount <= kLastRound, "its turn number is impossible");
    Require(p_map.ID.isEmpty() || Files::IsPlainName(p_map.ID), "its match identifier is not a plain name");

    for (QString* next : {&p_map.NextMap, &p_map.NextMap2, &p_map.NextMapDefeat, &p_map.NextMap2Defeat}) {
        if (!next->isEmpty() && !Files::IsPlainName(*next))
            next->clear();
    }
    for (float* number : {&p_map.timePlayed, &p_map.CreationTotalTime, &p_map.OverlayPosX, &p_map.OverlayPosY,
                          &p_map.OverlayScale, &p_map.OverlayOpacity}) {
        if (!std::isfinite(*number))
            *number = 0;
    }
    if (p_map.WeatherChanceTable.size() != Map::kMonths)
        p_map.GenerateDefaultWeatherTable();
}

// Answers the units that the sides own. A unit listed twice stays where it comes first.
UnitSet CheckSides(GameData& p_game)
{
    // A board cannot be set up for nobody.
    Require(!p_game.listOfPlayers.empty(), "it has no side");
    std::unordered_set<const Player*> sides;
    // Shared by all sides, so a unit listed by two players stays with the earlier one.
    UnitSet owned;
    for (const auto& player : p_game.listOfPlayers) {
        Require(player && sides.insert(player.get()).second, "a side is missing or listed twice");
        // Must run before the units are visited, as it removes the null entries that the loop
        // below would dereference.
        MendSide(*player);
        std::erase_if(player->ListOfUnits, [&](const auto& p_unit) { return !owned.insert(p_unit.get()).second; });
        for (const auto& unit : player->ListOfUnits)
            MendUnit(*unit, *p_game.map);
    }
    return owned;
}

// Leaves every unit on one hex at most, in the slot of its kind, and with a side to answer for it.
void MendSlots(const GameData& p_game, const UnitSet& p_owned)
{
    UnitSet placed;
    for (const auto& tile : p_game.map->TilesTable) {
        if (!tile->GroundUnit && !tile->AirUnit)
            continue;
        // Empties both slots before refilling them, so a plane found in GroundUnit can move to
        // AirUnit. The list holds its own shared pointers, which keep the units alive meanwhile.
        for (const auto& unit : {std::exchange(tile->GroundUnit, {}), std::exchange(tile->AirUnit, {})}) {
            // A unit missing from the players' lists may still stay if its OwnerName matches a
            // player.
            const bool hasSide = unit && (p_owned.contains(unit.get()) || p_game.FindPlayerByName(unit->OwnerName));
            if (!hasSide || !placed.insert(unit.get()).second)
                continue;
            std::shared_ptr<Unit>& slot = unit->IsPlane() ? tile->AirUnit : tile->GroundUnit;
            // Two planes on one tile, for example, both want AirUnit, and the second one ends the
            // load.
            Require(!slot, "two units stand in one place");
            slot = unit;
        }
    }
}

void MendObjectives(Map& p_map)
{
    KeepEntries(p_map.listOfVPThatNeedsToBeHeld,
                [&](const auto& p_tile, const QString&) { return IsOnGrid(p_map, p_tile.get()); });
    KeepEntries(p_map.listOfUnitsThatNeedToBeKilled, [](const auto& p_unit, bool) { return p_unit != nullptr; });
}

} // namespace

void MendUnit(Unit& p_unit, const Map& p_map)
{
    // A value out of range becomes the enum's zero value.
    if (!IsUpTo(p_unit.FacingRotation, FacingRotations::SOUTH_WEST))
        p_unit.FacingRotation = {};
    if (!IsUpTo(p_unit.AllowedRotation, AllowedRotations::NONE))
        p_unit.AllowedRotation = {};
    if (!IsUpTo(p_unit.AsleepState, AsleepStates::SLEEP))
        p_unit.AsleepState = {};
    if (!p_unit.Waypoints.empty())
        std::erase_if(p_unit.Waypoints.Items(),
                      [&](const Waypoint& p_point) { return !p_map.FindTile(p_point[0], p_point[1]); });
}

void MendSide(Player& p_player)
{
    DropNulls(p_player.ListOfUnits);
    std::erase_if(p_player.ListActivePolicies, [](const auto& p_policy) {
        // The null test comes first, since the other two dereference the policy. The last valid
        // type is one below kTypeCount.
        return !p_policy || !IsUpTo(p_policy->Type, Policies::Type{Policies::kTypeCount - 1}) ||
               !IsUpTo(p_policy->Category, Policies::Categories::National_focuses);
    });
    std::erase_if(p_player.LineDatas, [](const auto& p_line) { return !p_line || !p_line->IsWellFormed(); });
    KeepEntries(p_player.Stats, [](uint16_t, const auto& p_statistic) { return p_statistic != nullptr; });
}

void MendEvents(Map& p_map)
{
    DropNulls(p_map.Events);
    for (const auto& event : p_map.Events) {
        DropNulls(event->EventActions);
        for (const auto& action : event->EventActions) {
            if (action->Unit)
                MendUnit(*action->Unit, p_map);
        }
    }
}

void MendNotifications(Map& p_map)
{
    std::erase_if(p_map.Notifications, [](const auto& p_note) {
        // One test covers three numbers: a NaN or infinity in any of them makes the sum
        // non-finite, and opposite infinities add up to NaN.
        return !p_note || !IsUpTo(p_note->Type, NotificationTypes::REINFORCEMENTS_ENEMIES) ||
               !std::isfinite(p_note->PosX + p_note->PosY + p_note->Amount);
    });
}

void GameData::Validate()
{
    Require(map != nullptr, "it has no map");
    // Comes first because MendSlots dereferences tiles without a null test, and MendObjectives
    // relies on their positions.
    CheckGrid(*map);
    CheckScenario(*map);
    // CheckSides is an argument, so it finishes before MendSlots starts.
    MendSlots(*this, CheckSides(*this));
    MendObjectives(*map);
    MendEvents(*map);
    MendNotifications(*map);
}
