#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/hex_grid.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/room.h"
#include "model/turn_state.h"
#include "turns/turns.h"

namespace {

constexpr int kCarrierRadarRadius = 5;
constexpr int kLeastShipRadarRadius = 3;
constexpr float kImprovedRadarGain = 0.5f;
constexpr int kSonarRadius = 3;
constexpr int kImprovedSonarRadius = 5;

bool IsStranger(const Unit* p_other, const Player& p_side)
{
    return p_other && !p_side.IsAlliedWith(*p_other->OwnerPlayer);
}

bool IsEnemy(const Unit* p_other, const Player& p_side)
{
    return p_other && p_side.IsAtWarWith(*p_other->OwnerPlayer);
}

int RadarRadius(const Unit& p_unit)
{
    const int radius = p_unit.IsCarrier        ? kCarrierRadarRadius
                       : p_unit.IsFilterBoat() ? std::max<int>(p_unit.Range, kLeastShipRadarRadius)
                                               : p_unit.Range;
    const bool isImproved = p_unit.OwnerHasPolicy(Policies::Improved_radars);
    return isImproved ? radius + RoundHalfAway(float(radius) * kImprovedRadarGain) : radius;
}

void Sweep(Tile& p_from, int p_radius, OrderedSet<TileGO*>& o_detections, OrderedSet<TileGO*>& o_markers, auto p_echoes)
{
    const Player* human = TurnState::humanPlayer;
    const bool isWatched = MapGO::IsAIOnly || (human && human->IsAlliedWith(*TurnState::currPlayer));
    for (const Tile* tile : StaticClass::GetAllTilesInRadiusAround(p_from, p_radius)) {
        if (tile == &p_from || !p_echoes(*tile) || !o_detections.insert(tile->tileGO))
            continue;
        if (isWatched && tile->tileGO->isInFogOfWar && o_markers.insert(tile->tileGO))
            emit BoardEvents::Get().OverlayChanged(BoardOverlay::Detections);
    }
}

void UseRadarAndSonar(const Unit& p_unit, Tile& p_from)
{
    const Player& owner = *p_unit.OwnerPlayer;
    if (p_unit.IsRADAR || p_unit.IsCarrier) {
        Sweep(p_from, RadarRadius(p_unit), MapGO::radarDetections, MapGO::radarMarkers,
              [&](const Tile& p_tile) { return IsStranger(p_tile.AirUnit.get(), owner); });
    }
    if (p_unit.HasSonar) {
        const int radius = p_unit.OwnerHasPolicy(Policies::Improved_radars) ? kImprovedSonarRadius : kSonarRadius;
        Sweep(p_from, radius, MapGO::sonarDetections, MapGO::sonarMarkers, [&](const Tile& p_tile) {
            const Unit* ship = p_tile.GroundUnit.get();
            return IsStranger(ship, owner) && !ship->IsSubmerged && !ship->IsMine && p_tile.Type == TileType::kSea;
        });
    }
}

void ForgetDetectionsAt(TileGO* p_hex)
{
    const bool hadRadarMarker = MapGO::radarDetections.erase(p_hex) && MapGO::radarMarkers.erase(p_hex);
    const bool hadSonarMarker = MapGO::sonarDetections.erase(p_hex) && MapGO::sonarMarkers.erase(p_hex);
    if (hadRadarMarker || hadSonarMarker)
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::Detections);
}

int SightRadius(const Unit& p_unit, const Tile& p_from)
{
    const bool isRaining = TurnState::isRaining;
    if (isRaining && (p_unit.IsPlane() || p_unit.IsDropable))
        return 0;
    if (p_unit.IsSubmerged || p_unit.IsOnBoat)
        return 1;

    int radius = p_unit.BaseVisibility + (p_unit.Hero ? p_unit.Hero->VisibilityBonus : 0);
    if (isRaining && p_unit.Visibility > 1)
        --radius;
    if (!isRaining && p_from.enumType == TileTypes::HILL && !p_unit.IsRecon && !p_unit.IsPlane() && !p_unit.IsMine)
        ++radius;
    return radius;
}

// Once a move has brought news, it stands.
bool IsNews(const Tile& p_tile, const Player& p_side)
{
    return IsStranger(p_tile.AirUnit.get(), p_side) || IsStranger(p_tile.GroundUnit.get(), p_side) ||
           (p_tile.IsVictoryPoint && p_tile.ownerPlayer && !p_side.IsAlliedWith(*p_tile.ownerPlayer));
}

bool ShowsAirUnit(const UnitGO& p_air, const UnitGO& p_ground)
{
    if (MapGO::selectedUnitGO == &p_air || MapGO::selectedUnitGO == &p_ground)
        return MapGO::selectedUnitGO == &p_air;
    return InterfaceState::showAirUnit ||
           (p_ground.unit->IsMine && IsStranger(p_air.unit.get(), *p_ground.unit->OwnerPlayer));
}

void RefreshCounters(TileGO& p_hex)
{
    UnitGO* air = p_hex.airUnitGO;
    UnitGO* ground = p_hex.groundUnitGO;
    const UnitGO* covered = !air || !ground ? nullptr : ShowsAirUnit(*air, *ground) ? ground : air;
    for (UnitGO* counter : {air, ground}) {
        if (!counter)
            continue;
        if (counter != covered || !counter->isMoving)
            counter->SetShown(counter != covered);
        counter->UpdateAllUnitsInfo();
    }
}

// The member who plays the side on turn; the host plays the computer's, and a side whose member is away.
bool PlaysSideOnTurn()
{
    return Turns::IsLocalMembersTurn() || (Room::IsLocalHost() && TurnState::currPlayer->IsComputer) ||
           Turns::IsHostsToPlayForAMember();
}

// Each member looks around the units at moments of its own, so the member who plays tells the others whom it woke.
// Not at once: the step of the turn that looked around may change the unit further, on every member alike. As the
// board is set up, every member looks around alike.
void WakeUp(UnitGO& o_counter)
{
    o_counter.unit->AsleepState = AsleepStates::NONE;
    if (TurnState::IsSending() && MapGO::instance->HasStarted() && PlaysSideOnTurn())
        o_counter.Invoke(0, [&o_counter] {
            if (!o_counter.isDying)
                o_counter.unit->Sync();
        });
}

} // namespace

void UnitGO::RemoveFogOfWarAroundUnit()
{
    const Player& owner = *unit->OwnerPlayer;
    const Player& current = *TurnState::currPlayer;
    const Player* viewer = MapGO::IsAIOnly ? &current : TurnState::humanPlayer;
    const bool seesForRules = current.IsAlliedWith(owner);
    const bool seesForScreen = viewer && viewer->IsAlliedWith(owner);
    Tile& here = *tileGO->tile;

    if (&owner == &current)
        MapGO::DestroyPotentialTilesAboveMap();
    if (seesForRules)
        UseRadarAndSonar(*unit, here);

    for (Tile* tile : StaticClass::GetAllTilesInRadiusAround(here, SightRadius(*unit, here))) {
        TileGO& hex = *tile->tileGO;
        if (seesForRules && !std::exchange(tile->isVisible, true)) {
            listOfNewlyDiscoveredTiles.push_back(&hex);
            canUndo = canUndo && !IsNews(*tile, owner);
        }
        if (seesForScreen)
            hex.RemoveFogOfWar();
        // The host's running game comes with its units woken where the host's own sight woke them.
        if (unit->AsleepState == AsleepStates::SLEEP && !MenuState::isHostsRunningGame &&
            (IsEnemy(tile->GroundUnit.get(), owner) || IsEnemy(tile->AirUnit.get(), owner)))
            WakeUp(*this);
        RefreshCounters(hex);
        if (here.isVisible)
            ForgetDetectionsAt(&hex);
    }
    UpdateAllUnitsInfo();
}

void MapGO::ClearDetections()
{
    for (auto* set : {&radarDetections, &sonarDetections, &radarMarkers, &sonarMarkers})
        set->clear();
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Detections);
}
