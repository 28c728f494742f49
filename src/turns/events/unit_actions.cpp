/*
 * Creates the units that an event grants, either on a hex or in a side's reserve. Both actions
 * build the unit, check the purchase limit, raise it to the wanted level, enlist it with the side
 * and notify the players concerned. Everything that can fail is tested before Enlist, so a Failed
 * or Waived result leaves the side's units and purchase counts unchanged.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "content/unit_instancing.h"
#include "model/game_data.h"
#include "model/notification.h"
#include "model/player.h"
#include "turns/events/actions.h"
#include "turns/postings.h"

namespace {

using enum ActionResult;

// Null when the action names a kind that this game does not have.
std::shared_ptr<Unit> MakeUnit(const EventAction& p_action)
{
    std::shared_ptr<Unit> unit;
    if (p_action.Unit) {
        // The template is cloned and not handed out itself, so an event that runs again makes
        // another unit.
        unit = StaticClass::CloneUnit(*p_action.Unit, true);
    } else {
        unit = std::make_shared<Unit>();
        unit->OwnerName = p_action.TargetPlayerName1;
        unit->Country = p_action.UnitCountry;
        unit->Name = p_action.UnitName;
        StaticClass::GenerateNewUnit(*unit, MapGO::instance->listOfAllUnits);
    }
    if (unit->MaxPurchaseTime >= 1 && unit->IsCommander)
        unit->IsWinterSpecialized = true;
    // The type is filled in from the list of known units; still empty, it shows that nothing
    // matched.
    return unit->Type.isEmpty() ? nullptr : unit;
}

bool IsOverLimit(const Unit& p_unit, const Player& p_side)
{
    // A MaxPurchaseTime below 1 stands for no limit at all.
    return p_unit.MaxPurchaseTime >= 1 && p_side.HasReachedMaxPurchaseLimit(p_unit);
}

void MakeAirborne(Unit& p_unit)
{
    p_unit.IsDropable = true;
    StaticClass::GenerateNewUnit(p_unit, MapGO::instance->listOfAllUnits);
    // Set a second time because generating the unit fills it from the list again and may reset the
    // flag.
    p_unit.IsDropable = true;
}

void RaiseToLevel(Unit& p_unit, int p_level)
{
    // A wish for level 0 or 1 adds nothing, and one above kMaxLevel is cut down to it. Experience
    // goes in one point at a time, so a unit of level 1 that should reach 3 stops at the first
    // point that brings it there.
    const int level = std::min(p_level, Unit::kMaxLevel);
    while (level >= 2 && p_unit.Lvl < level) {
        const int before = p_unit.XP;
        p_unit.AddXP(1, false, false);
        // Some kinds gain no experience.
        if (p_unit.XP == before)
            return;
    }
}

bool HasRoomFor(const Tile& p_tile, const Unit& p_unit)
{
    // Planes have a slot of their own, so a ground unit on the hex does not block them. Boats need
    // a free ground slot and sea.
    if (p_unit.IsPlane())
        return !p_tile.tileGO->airUnitGO;
    return !p_tile.tileGO->groundUnitGO && (!p_unit.IsBoat() || p_tile.enumType == TileTypes::SEA);
}

void Enlist(const std::shared_ptr<Unit>& p_unit, Player& p_side)
{
    p_side.AddUnit(p_unit, true);
    // What a side has of a kind limits what it may buy, on every member's board.
    if (p_unit->MaxPurchaseTime >= 1) {
        ++p_side.PurchasedUnits[p_unit->Name];
        p_side.Sync();
    }
}

void NotifyOfReinforcements(const Player& p_side, Vec2 p_position)
{
    using enum NotificationTypes;
    for (const auto& reader : GameData::GetInstance().listOfPlayers) {
        // The first match counts, and a reader who is neither ally nor enemy gets DEFAULT, which
        // posts nothing.
        const NotificationTypes type = reader.get() == &p_side        ? REINFORCEMENTS_PLAYER
                                       : reader->IsAlliedWith(p_side) ? REINFORCEMENTS_ALLIES
                                       : reader->IsAtWarWith(p_side)  ? REINFORCEMENTS_ENEMIES
                                                                      : DEFAULT;
        if (type != DEFAULT)
            Notification::Post(type, reader->Name, p_position.x, p_position.y, "", type == REINFORCEMENTS_ENEMIES);
    }
}

} // namespace

ActionResult SpawnUnit(const EventAction& p_action, Player& p_side, Tile& p_tile)
{
    const auto unit = MakeUnit(p_action);
    if (!unit)
        return Failed;
    if (IsOverLimit(*unit, p_side))
        return Waived;
    // Done before any level is gained, since generating the unit again afterwards could overwrite
    // it.
    if (unit->IsParatrooper)
        MakeAirborne(*unit);
    RaiseToLevel(*unit, p_action.UnitLevel);
    if (!HasRoomFor(p_tile, *unit))
        return Failed;

    Enlist(unit, p_side);
    DeployAt(unit, *p_tile.tileGO);
    NotifyOfReinforcements(p_side, p_tile.tileGO->position);
    return Done;
}

ActionResult AddUnitToReserve(const EventAction& p_action, Player& p_side)
{
    const auto unit = MakeUnit(p_action);
    if (!unit)
        return Failed;
    if (IsOverLimit(*unit, p_side))
        return Waived;

    // Set before Enlist, so the side receives the unit as a reserve from the start.
    unit->IsReserve = true;
    RaiseToLevel(*unit, p_action.UnitLevel);
    unit->TurnToProduce = 0;
    Enlist(unit, p_side);
    NotifyOfReinforcements(p_side, {});
    emit BoardEvents::Get().ReserveChanged();
    return Done;
}
