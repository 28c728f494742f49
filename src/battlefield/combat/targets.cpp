/*
 * Finds the hexes that a unit can act on and publishes them in MapGO::listOfTargetedUnit, the list
 * shared by the whole board. ShowPotentialTargets walks the hexes in range, and CountTargets sends
 * each to the rules for supply ships, flak, planes or surface units. The count is how often the
 * hex is listed. Last come the marks and the signal that redraws the overlay, which must follow
 * the filling of the list.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/sides.h"
#include "battlefield/combat/submarines.h"
#include "battlefield/map_go.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/hex_grid.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

namespace {
bool IsReadyToFire(const Unit& p_unit)
{
    return !p_unit.HasAttacked && p_unit.ActionPoints > 0 && p_unit.CurrAmmo != 0 && !p_unit.IsTrain &&
           !p_unit.IsDropable && !p_unit.IsCommander;
}

bool IsKeptOutOfAction(const Unit& p_unit)
{
    const Player& owner = *p_unit.OwnerPlayer;
    // A neutral player's units take no action, except supply ships run by a human.
    if (owner.Faction == Factions::kNeutral && (owner.IsComputer || !p_unit.IsSupplyShip))
        return true;
    return TurnState::isRaining && !CurrentMap().DisableWeather && p_unit.IsPlane() &&
           !owner.HasActivePolicy(Policies::All_weather);
}

const Unit* GroundTargetOn(const Tile& p_tile, const Unit& p_unit)
{
    const Unit* enemy = EnemyIn(p_tile.GroundUnit, p_unit);
    // Mines are enemies too, but cannot be picked as targets.
    return enemy && !enemy->IsMine ? enemy : nullptr;
}

bool HasAirTarget(const Tile& p_tile, const Unit& p_unit)
{
    const Unit* enemy = EnemyIn(p_tile.AirUnit, p_unit);
    return enemy && enemy->Name != UnitNames::kV2;
}

bool IsAtTheQuay(const Unit& p_unit, const Tile& p_tile)
{
    return p_unit.IsOnBoat && p_tile.Type == TileType::kHarbour;
}

bool NeedsSupplies(const Tile& p_tile, const Unit& p_supplyShip)
{
    const Unit* ally = AllyIn(p_tile.GroundUnit, p_supplyShip);
    // Being short of either ammunition or autonomy is enough. The ship does not supply itself or a
    // submerged unit.
    return ally && ally != &p_supplyShip && !ally->IsSubmerged &&
           (ally->CurrAmmo < ally->MaxAmmo || ally->CurrAutonomy < ally->MaxAutonomy);
}

// Of a friend and a foe on one hex, the foe comes to the front.
void BringEnemyToFront(const TileGO& p_hex, const Unit& p_unit)
{
    const Tile& tile = *p_hex.tile;
    // Both tests fail when the two units are on the same side, and the view is then left as it
    // was. Otherwise both slots are filled, so the two counters can be used unchecked.
    const bool isGroundFoe = EnemyIn(tile.GroundUnit, p_unit) && AllyIn(tile.AirUnit, p_unit);
    const bool isAirFoe = AllyIn(tile.GroundUnit, p_unit) && EnemyIn(tile.AirUnit, p_unit);
    if (isGroundFoe || isAirFoe) {
        p_hex.groundUnitGO->SetShown(isGroundFoe);
        p_hex.airUnitGO->SetShown(isAirFoe);
    }
}

int CountFlakTargets(const UnitGO& p_gun, const Tile& p_tile)
{
    const Unit& gun = *p_gun.unit;
    const TileGO& hex = *p_tile.tileGO;
    const bool isAdjacent = Contains(p_gun.tileGO->tile->neighbours, &p_tile);
    if (hex.groundUnitGO && hex.airUnitGO) {
        // Comes before the IsShown test, which depends on the unit just brought forward.
        BringEnemyToFront(hex, gun);
        if (hex.groundUnitGO->IsShown() && !isAdjacent)
            return 0;
    }
    // Flak reaches planes over its whole range but ground units only on neighbouring hexes. An
    // adjacent hex with an enemy in each layer gives 1 + 1 = 2 in dry weather.
    const Unit* onGround = isAdjacent ? GroundTargetOn(p_tile, gun) : nullptr;
    return (!TurnState::isRaining && HasAirTarget(p_tile, gun)) +
           (onGround && (!onGround->IsBoat() || IsAtTheQuay(*onGround, p_tile)));
}

bool HasSurfaceTarget(const Unit& p_unit, const Tile& p_tile)
{
    const Unit* target = GroundTargetOn(p_tile, p_unit);
    if (!target)
        return false;
    if (target->IsBoat() && p_unit.CanAttackShips) {
        // From 1950 a submarine may fire at any boat from any depth. Before that it must be on the
        // surface, and a submerged submarine is out of its reach.
        if (p_unit.IsSubmarine)
            return CanFightUnderWater() || (!p_unit.IsSubmerged && !(target->IsSubmarine && target->IsSubmerged));
        return !target->IsSubmerged || p_unit.IsDestroyer;
    }
    if (target->IsBoat() && !IsAtTheQuay(*target, p_tile))
        return false;
    if (p_unit.IsSubmarine)
        return target->IsOnBoat || target->IsBoat();
    // Troops at sea can be hit only by artillery and boats. In a harbour they count as ashore.
    return !target->IsOnBoat || IsAtTheQuay(*target, p_tile) || p_unit.IsFilterArtillery() || p_unit.IsFilterBoat();
}

bool CanStrafe(const Unit& p_plane, const Unit& p_target)
{
    const bool canSinkSubmarines =
        p_plane.IsFilterBomber() || p_plane.IsFilterCAS() || p_plane.HasBombs || p_plane.HasRockets || p_plane.HasABomb;
    // A surfaced submarine takes bombs, rockets or a plane of the bomber or CAS class; a submerged
    // one is out of reach for every plane.
    return !p_target.IsSubmerged && (!p_target.IsSubmarine || canSinkSubmarines);
}

bool IsBombingTarget(const Tile& p_tile, const Player& p_bomberOwner)
{
    const bool isOfValue = (p_tile.MoneyProductionPerTurn >= 1 && p_tile.enumType != TileTypes::SEA) ||
                           p_tile.enumType == TileTypes::AIRPORT;
    if (!isOfValue && (!p_tile.Bridge || p_tile.IsBridgeDestroyed))
        return false;
    // A human may bomb a bridge whoever holds it. Otherwise the hex must belong to an enemy and
    // not be at low production already, so the same damage is not sought twice.
    if (p_tile.Bridge && !p_bomberOwner.IsComputer)
        return true;
    return p_tile.ownerPlayer && p_tile.ownerPlayer->IsAtWarWith(p_bomberOwner) && p_tile.NumberOfTurnsAtLowProd == 0;
}

int CountPlaneTargets(const UnitGO& p_plane, const Tile& p_tile)
{
    const Unit& plane = *p_plane.unit;
    const bool isBelow = &p_tile == p_plane.tileGO->tile;
    // A plane of range below 2 strikes only the hex under it, but a fighter still finds air
    // targets over its whole range.
    const Unit* onGround = isBelow || plane.Range >= 2 ? GroundTargetOn(p_tile, plane) : nullptr;
    const bool strikesGround = (onGround && CanStrafe(plane, *onGround)) ||
                               (isBelow && plane.IsFilterBomber() && IsBombingTarget(p_tile, *plane.OwnerPlayer));
    return (plane.IsFilterFighter() && HasAirTarget(p_tile, plane)) + strikesGround;
}

// A hex is listed once for a target on the ground and once for one in the air.
int CountTargets(const UnitGO& p_counter, const Tile& p_tile)
{
    const Unit& unit = *p_counter.unit;
    // Hidden hexes are never listed, which would give away what stands there. An embarked unit can
    // act only towards land.
    if (!p_tile.isVisible || (unit.IsOnBoat && p_tile.enumType == TileTypes::SEA))
        return 0;
    if (unit.IsSupplyShip)
        return NeedsSupplies(p_tile, unit);
    if (unit.IsFilterAA())
        return CountFlakTargets(p_counter, p_tile);
    return unit.IsPlane() ? CountPlaneTargets(p_counter, p_tile) : HasSurfaceTarget(unit, p_tile);
}

TargetMarks MarksFor(const Unit& p_unit)
{
    const Player& owner = *p_unit.OwnerPlayer;
    const bool isRemote =
        StaticClass::IsRealtimeMultiplayer() && owner.Nickname != PlayerSettings::GetInstance().Username;
    // Only the marks are withheld for computer and remote players; the list is filled all the
    // same.
    if (owner.IsComputer || TurnState::currPlayer->IsComputer || isRemote)
        return TargetMarks::None;
    return p_unit.IsSupplyShip ? TargetMarks::Supply : TargetMarks::Attack;
}
} // namespace

void UnitGO::ShowPotentialTargets()
{
    // Leaves before the list is touched, so targets listed earlier stay in place and no signal is
    // sent.
    if (!IsReadyToFire(*unit))
        return;

    std::vector<TileGO*>& targets = MapGO::listOfTargetedUnit;
    targets.clear();
    if (!IsKeptOutOfAction(*unit)) {
        // Inserts as many copies of the hex as it has targets, and none for a count of 0. Embarked
        // units look one hex around, whatever their range.
        for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(*tileGO->tile, unit->IsOnBoat ? 1 : unit->Range))
            targets.insert(targets.end(), CountTargets(*this, *tile), tile->tileGO);
    }
    MapGO::targetMarks = MarksFor(*unit);
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Targets);
}
