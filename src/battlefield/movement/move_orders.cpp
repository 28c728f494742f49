/*
 * Carries out move orders, from a clicked hex or a stored waypoint, and keeps the board in step as
 * a counter arrives. Both kinds of order have GetPathToTile fill currentPath and then hand over to
 * the walk, but a direct order accepts only hexes in listOfpotentialTiles, while a waypoint route
 * is cut down to one turn first. AssignUnitToTile enters the unit in its new hex and ticks off
 * waypoints. DeliverConvoy ends a convoy's journey by turning it into money for an allied port.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/aftermath.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/movement/route.h"
#include "battlefield/movement/walk.h"
#include "engine/numerics.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kMarchSpeed = 25;
constexpr float kEngineSpeed = 30;
constexpr float kFlightSpeed = 35;
constexpr float kRailSpeed = 50;

// True when the hex was one of its waypoints.
bool TickOffWaypoint(UnitGO& p_counter, const Tile& p_tile)
{
    // The whole list is searched, not just its front, so passing over a later waypoint ticks it
    // off early. A position listed twice loses one entry per visit.
    const Waypoint reached{p_tile.PosX, p_tile.PosY};
    if (!Contains(p_counter.unit->Waypoints, reached))
        return false;

    std::vector<Waypoint>& waypoints = p_counter.unit->Waypoints.Items();
    waypoints.erase(std::ranges::find(waypoints, reached));
    if (waypoints.empty())
        NotifyOwner(p_counter, NotificationTypes::UNIT_REACHED_DESTINATION, true);
    if (MapGO::selectedUnitGO == &p_counter)
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::Waypoints);
    return true;
}

// This turn's share of a long route, reckoned in plain terrain costs, without the hexes that other units stand on.
void TrimToOneTurn(std::vector<TileGO*>& o_route, const Unit& p_unit)
{
    int left = p_unit.CurrMP;
    size_t kept = 0;
    // With 5 points and costs of 2, 2 and 3, what is left runs 3, 1, -2, so two hexes are kept.
    // The hex that overdraws is dropped, and everything after it.
    while (kept < o_route.size() && (left -= o_route[kept]->tile->MPCost) >= 0)
        ++kept;
    o_route.resize(kept);
    // This comes after the count, so occupied hexes have already used up their share of the
    // points. They are taken out anywhere in the route, not only at its end.
    std::erase_if(o_route, [&](const TileGO* p_hex) { return OccupantFor(p_unit, *p_hex->tile) != nullptr; });
}

} // namespace

void UnitGO::MoveUnitToTile(TileGO& p_targetTileGO)
{
    // The exchange clears the quick-move request even when the order is refused below, so it never
    // carries over to a later order.
    const bool isQuick = std::exchange(isQuickMove, false) || PlayerSettings::GetInstance().IsQuickMovement;
    if (Scheduler::TimeScale() == 0 || &p_targetTileGO == tileGO || !Contains(listOfpotentialTiles, &p_targetTileGO) ||
        Contains(MapGO::listOfTargetedUnit, &p_targetTileGO))
        return;

    HideMovementPath();
    SetShown(true);
    GetPathToTile(*p_targetTileGO.tile, false, false);
    CR_MoveUnitToAllTilesOfItsPath(*this, p_targetTileGO, isQuick);
}

void UnitGO::MoveToWayPoint()
{
    if (unit->Waypoints.empty() || !MayMoveOn(*unit))
        return;
    SelectUnit(true);
    // Until ShowPotentialPaths fills this list again, MoveUnitToTile refuses every target.
    listOfpotentialTiles.clear();
    if (HasLeftBoard(*this))
        return;

    const auto [x, y] = unit->Waypoints.front();
    TileGO* target = MapGO::FindHex(x, y);
    if (target)
        GetPathToTile(*target->tile, true, false);
    if (!target || currentPath.empty()) {
        NotifyOwner(*this, NotificationTypes::UNIT_CANNOT_FIND_PATH, true);
        return;
    }

    TrimToOneTurn(currentPath, *unit);
    // If nothing is left after trimming, the unit waits with its waypoint kept and no message,
    // unlike the case without a path above.
    if (!currentPath.empty())
        CR_MoveUnitToAllTilesOfItsPath(*this, *target, true);
}

void UnitGO::AssignUnitToTile(TileGO& p_tileGO)
{
    // The model's slot and the counter's slot are written as a pair, which VacateSlot relies on
    // when it compares one and clears both. The hex left behind is not touched here.
    const bool isPlane = unit->IsPlane();
    (isPlane ? p_tileGO.tile->AirUnit : p_tileGO.tile->GroundUnit) = unit;
    (isPlane ? p_tileGO.airUnitGO : p_tileGO.groundUnitGO) = this;
    if (TickOffWaypoint(*this, *p_tileGO.tile))
        return;

    // The attacker's area changes with the place that its victim has fled to.
    UnitGO* selected = MapGO::selectedUnitGO;
    if (isRetreating && IsHuman(TurnState::currPlayer) && selected && !selected->isMoving)
        selected->ShowPotentialPaths();
}

float UnitGO::GetUnitMovementSpeed() const
{
    // Comes first so that slow mode also holds back computer-run planes, boats and trains. A unit
    // without an owner counts as computer-run.
    if (!IsHuman(unit->OwnerPlayer) && PlayerSettings::GetInstance().IsAISlowMode)
        return kMarchSpeed;
    if (unit->IsPlane())
        return kFlightSpeed;
    if (unit->IsBoat())
        return kEngineSpeed;
    if (unit->IsTrain || unit->IsArmouredTrain)
        return kRailSpeed;
    // A tank with a maximum of one movement point keeps to marching speed.
    return unit->IsTank() && unit->MaxMP > 1 ? kEngineSpeed : kMarchSpeed;
}

void DeliverConvoy(UnitGO& p_counter)
{
    Unit& convoy = *p_counter.unit;
    const Neighbours& neighbours = p_counter.tileGO->tile->neighbours;
    // Takes the first match in neighbour order. The port must belong to another side, so a convoy
    // does not pay out at its own ports.
    const auto port = std::ranges::find_if(neighbours, [&](const Tile* p_tile) {
        return p_tile->IsVictoryPoint && p_tile->OwnerName != convoy.OwnerName && p_tile->ownerPlayer &&
               p_tile->ownerPlayer->IsAlliedWith(*convoy.OwnerPlayer);
    });
    if (port == neighbours.end())
        return;

    // Payment follows the strength that is left: 25 of 40 with a CustomCost of 100 gives 62.5,
    // rounded to 63. The cap keeps a convoy above its base strength from paying more than its full
    // cost.
    const float intactShare = std::min(static_cast<float>(convoy.CurrHP) / static_cast<float>(convoy.BaseMaxHP), 1.f);
    const int amount = RoundHalfAway(intactShare * static_cast<float>(convoy.CustomCost));
    Player& receiver = *(*port)->ownerPlayer;
    receiver.AddMoney(amount, true);

    const Vec2 place = (*port)->tileGO->position;
    const auto receipt =
        Notification::Post(NotificationTypes::MONEY_TRANSFER, receiver.Name, place.x, place.y, "", true);
    receipt->Amount = static_cast<float>(amount);
    receipt->SenderName = convoy.OwnerName;
    emit BoardEvents::Get().TextFloats(FloatingText::Gain, *p_counter.tileGO, u'+' + QString::number(amount));

    // Set ahead of KillUnit, so the arrival is already on record while the counter is being
    // removed.
    p_counter.convoyArrived = true;
    convoy.CurrHP = 0;
    p_counter.KillUnit(true, false);
}
