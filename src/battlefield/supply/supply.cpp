/*
 * Works out what share of its supplies reaches a unit, kept in SupplyPercentage up to kFullSupply,
 * and lets a supplier hand ammunition and fuel to a unit alongside. Planes, boats and trains, and
 * every unit when ComplexSupplies is off, are judged where they stand; other land units need a
 * route from FindSupplyRoute. What is sent then shrinks with the enemies around the unit, grows
 * with a policy and, for routed units, shrinks with the weather, before it is capped.
 */
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/movement/mover.h"
#include "battlefield/supply/supply_route.h"
#include "battlefield/unit_sounds.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {

constexpr float kOrganizedLinesBonus = 0.5f;
constexpr float kPoorSupply = 50;
constexpr float kRainFactor = 0.8f;
constexpr float kSnowFactor = 0.7f;

bool IsOpenFlank(const Unit& p_unit, const Tile& p_own, const Tile& p_next)
{
    const TileTypes type = p_next.enumType;
    if (p_unit.IsPlane())
        return true;
    if (p_unit.IsBoat())
        return type == TileTypes::SEA || (type == TileTypes::RIVER && p_unit.CanMoveOnRivers());
    // From a harbour the sea is an open side for a land unit too, which elsewhere it is only when
    // frozen.
    if (p_own.enumType == TileTypes::HARBOUR)
        return type != TileTypes::RIVER && type != TileTypes::MOUNTAIN && (!p_next.Bridge || p_next.IsBridgeDestroyed);
    if (type == TileTypes::RIVER || type == TileTypes::SEA)
        return p_next.isFrozen;
    return p_next.Bridge ? !p_next.IsBridgeDestroyed : type != TileTypes::MOUNTAIN;
}

bool IsHemmedInFrom(const Unit& p_unit, const Tile& p_next)
{
    const Unit* other = OccupantFor(p_unit, p_next);
    if (!other || !AreAtWar(p_unit, *other))
        return false;
    // Planes are hemmed in by fighters that can hit aircraft, other units by enemies that can move
    // and are neither commanders nor trains.
    return p_unit.IsPlane() ? other->AirDamage >= 1 && other->IsFilterFighter() : CanCutSupplies(*other);
}

// The share of its supplies that gets past the enemies around it.
float CalculateSupplyEncirclement(const UnitGO& p_counter)
{
    const Tile& own = *p_counter.tileGO->tile;
    int enemies = 0;
    int open = 0;
    for (const Tile* next : own.neighbours) {
        enemies += IsHemmedInFrom(*p_counter.unit, *next);
        open += IsOpenFlank(*p_counter.unit, own, *next);
    }
    if (enemies == 0)
        return 1;
    // Two enemies and five open flanks leave 1 - 2/5 = 0.6. Enemies on flanks that are not open
    // count as well, so they can outnumber the open ones; the result is then 0, also when nothing
    // is open.
    return enemies >= open ? 0 : 1 - static_cast<float>(enemies) / static_cast<float>(open);
}

bool IsNextToCarrier(const Unit& p_plane, const Tile& p_own)
{
    const auto hasDeck = [&](const Tile* p_tile) {
        const Unit* ship = p_tile->GroundUnit.get();
        // The ship has to stand on a sea tile; one in harbour does not serve. A carrier takes
        // either sort of plane, a catapult ship only catapult planes.
        return ship && p_tile->enumType == TileTypes::SEA && AreAllied(*ship, p_plane) &&
               (ship->IsCarrier || (ship->CanCatapultPlanes && p_plane.IsCatapultPlane));
    };
    return (p_plane.IsCatapultPlane || p_plane.CanBeRefueledOnCarrier) &&
           (hasDeck(&p_own) || std::ranges::any_of(p_own.neighbours, hasDeck));
}

// For the units that need no route.
bool IsSuppliedInPlace(const UnitGO& p_counter)
{
    const Unit& unit = *p_counter.unit;
    const auto isBeside = [&](Facility p_facility) {
        return MapGO::IsThereACertainTileAround(*p_counter.tileGO, p_facility);
    };
    if (unit.IsPlane())
        return IsNextToCarrier(unit, *p_counter.tileGO->tile) || isBeside(Facility::Airport) ||
               isBeside(Facility::Reinforcement);
    if (!PlayerSettings::GetInstance().ComplexSupplies)
        return true;
    if (unit.IsTrain)
        return false;
    // Boats alone come this far, as units that need a route are not sent here.
    return isBeside(Facility::Harbour) || isBeside(Facility::Reinforcement) ||
           (unit.IsPatrolBoat && (isBeside(Facility::City) || isBeside(Facility::Town)));
}

// What reaches the unit of the supplies that are sent, before the weather. It may be more than it can use.
float Delivered(const UnitGO& p_counter, float p_sent)
{
    const float level = p_sent * CalculateSupplyEncirclement(p_counter);
    if (!p_counter.unit->OwnerHasPolicy(Policies::Organized_supplyLines))
        return level;
    // The bonus is rounded before it is added: 90 sent past half-blocked flanks is 45, the bonus
    // of 22.5 goes to the even 22, and 67 arrives.
    return level + static_cast<float>(RoundHalfEven(level * kOrganizedLinesBonus));
}

float WeatherFactor()
{
    if (!TurnState::isRaining)
        return 1;
    return CurrentMap().IsWinter && CurrentMap().AllowSnowInWinter ? kSnowFactor : kRainFactor;
}

void HandOver(int16_t& o_store, int16_t& o_needy, int p_amount)
{
    o_store = Narrow<int16_t>(o_store - p_amount);
    o_needy = Narrow<int16_t>(o_needy + p_amount);
}

void AnnounceDelivery(const QString& p_sound, FloatingText p_kind, TileGO& p_hex, int p_amount)
{
    emit BoardEvents::Get().UnitSoundRequested(UnitSound::Interface, p_sound);
    emit BoardEvents::Get().TextFloats(p_kind, p_hex, u'+' + QString::number(p_amount));
}

} // namespace

void UnitGO::CalculateSupplyRoute(bool p_drawSupplyLine)
{
    if (unit->IsPlane() || unit->IsBoat() || unit->IsTrain || !PlayerSettings::GetInstance().ComplexSupplies) {
        unit->SupplyPercentage = IsSuppliedInPlace(*this) ? std::min(Delivered(*this, kFullSupply), kFullSupply) : 0;
        return;
    }

    std::optional<SupplyRoute> route = FindSupplyRoute(*this);
    if (!route) {
        unit->SupplyPercentage = 0;
        return;
    }
    if (route->level < kPoorSupply && unit->OwnerPlayer->IsComputer)
        AIState::supplyDepotNeeded = true;
    // The cap comes last, so a surplus from the policy can make up for the weather: 80 with the
    // bonus is 120, and rain leaves 96.
    unit->SupplyPercentage = std::min(Delivered(*this, route->level) * WeatherFactor(), kFullSupply);

    supplyLine = std::move(route->line);
    if (p_drawSupplyLine) {
        MapGO::shownSupplyLine = supplyLine;
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::SupplyLine);
    }
}

void UnitGO::ResupplyAlly(UnitGO& p_supplyTargetUnitGO)
{
    Unit& target = *p_supplyTargetUnitGO.unit;
    TileGO& hex = *p_supplyTargetUnitGO.tileGO;
    const bool isAlongside = &hex == tileGO || Contains(tileGO->tile->neighbours, hex.tile);
    if (unit->HasAttacked || unit->ActionPoints == 0 || target.IsSubmerged || !isAlongside)
        return;

    MenuState::stopwatchAttackMovement.Restart();
    canUndo = false;
    if (const int ammo = std::min<int>(target.MaxAmmo - target.CurrAmmo, unit->CurrAmmo); ammo > 0) {
        HandOver(unit->CurrAmmo, target.CurrAmmo, ammo);
        AnnounceDelivery("Supply ammo", FloatingText::AmmoDelivered, hex, ammo);
    }
    // The supplier keeps enough for one move of its own.
    const int spareFuel = unit->CurrAutonomy - unit->MaxMP;
    // With 30 fuel and a MaxMP of 8, 22 can be spared, so a target short of 25 gets 22. With 5
    // fuel the spare is -3 and nothing is handed over.
    if (const int fuel = std::min(target.MaxAutonomy - target.CurrAutonomy, spareFuel); fuel > 0) {
        HandOver(unit->CurrAutonomy, target.CurrAutonomy, fuel);
        AnnounceDelivery("Supply fuel", FloatingText::FuelDelivered, hex, fuel);
    }

    // The action is spent even if the target was full and nothing changed hands.
    unit->HasAttacked = true;
    unit->AddRemoveActionPoints(-1);
    unit->Sync();
    target.Sync();
    emit BoardEvents::Get().CounterChanged(*this);
    p_supplyTargetUnitGO.UpdateAllUnitsInfo();
    MapGO::ClearTargetedUnits();
}
