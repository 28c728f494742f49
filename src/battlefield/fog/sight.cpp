/*
 * Lets units see: it works out how far a unit looks, reveals those hexes, updates the counters on
 * them, and records radar and sonar detections. LookAround does this for one counter, either alone
 * through RemoveFogOfWarAroundUnit or as part of a pass over every hex with counters. Detections
 * gather in sets shared across the board, with a second pair of sets for those marked on screen,
 * and are dropped as the hexes come into plain sight. The same look can wake a sleeping unit and
 * decides whether a move may still be undone.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "engine/numerics.h"
#include "model/game_data.h"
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
    // Neutral units are strangers too, whereas IsEnemy asks for an actual war.
    return p_other && !p_side.IsAlliedWith(*p_other->OwnerPlayer);
}

bool IsEnemy(const Unit* p_other, const Player& p_side)
{
    return p_other && p_side.IsAtWarWith(*p_other->OwnerPlayer);
}

int RadarRadius(const Unit& p_unit)
{
    // A carrier uses its fixed radius whatever its range, and a boat with range 2 is raised to 3.
    // With improved radars, a radius of 4 gains 2 and becomes 6.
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
        // The insertion comes last in the test, so only a real echo is recorded, and a hex
        // detected before is not handled again.
        if (tile == &p_from || !p_echoes(*tile) || !o_detections.insert(tile->tileGO))
            continue;
        // Every detection counts, but a marker is added only while a human's ally or a game of
        // computers alone is on turn, and only for a hex still in the fog.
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
    // A marker is added only after its detection, so it is looked for only where a detection was
    // erased. The overlay is redrawn only if a marker went.
    const bool hadRadarMarker = MapGO::radarDetections.erase(p_hex) && MapGO::radarMarkers.erase(p_hex);
    const bool hadSonarMarker = MapGO::sonarDetections.erase(p_hex) && MapGO::sonarMarkers.erase(p_hex);
    if (hadRadarMarker || hadSonarMarker)
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::Detections);
}

int SightRadius(const Unit& p_unit, const Tile& p_from)
{
    const bool isRaining = TurnState::isRaining;
    // A radius of 0 means that the unit sees just its own hex.
    if (isRaining && (p_unit.IsPlane() || p_unit.IsDropable))
        return 0;
    if (p_unit.IsSubmerged || p_unit.IsOnBoat)
        return 1;

    // A base of 2 with a hero's bonus of 1 gives 3. Rain lowers that to 2 if the unit's Visibility
    // is above 1, and a hill in dry weather raises it to 4 for an ordinary ground unit.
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
    // A selected counter always lies on top; the general setting and the rule for mines apply only
    // when neither is selected.
    if (MapGO::selectedUnitGO == &p_air || MapGO::selectedUnitGO == &p_ground)
        return MapGO::selectedUnitGO == &p_air;
    return InterfaceState::showAirUnit ||
           (p_ground.unit->IsMine && IsStranger(p_air.unit.get(), *p_ground.unit->OwnerPlayer));
}

void RefreshCounters(TileGO& p_hex)
{
    UnitGO* air = p_hex.airUnitGO;
    UnitGO* ground = p_hex.groundUnitGO;
    // Nothing is covered unless the hex holds both counters.
    const UnitGO* covered = !air || !ground ? nullptr : ShowsAirUnit(*air, *ground) ? ground : air;
    for (UnitGO* counter : {air, ground}) {
        if (!counter)
            continue;
        // A covered counter that is still moving is left as it is, so it does not vanish on its
        // way.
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
            // The call runs later, and the counter may have begun to die by then.
            if (!o_counter.isDying)
                o_counter.unit->Sync();
        });
}

// A unit looks around from its hex. In the pass over every counter, each hex with a counter refreshes its own
// counters, so what a unit sees counts for nobody but itself when neither side that looks is its ally: it may wake, and
// once seen from its hex it ends detections around it.
void LookAround(UnitGO& o_counter, bool p_isEveryCounterLooking)
{
    Unit* const unit = o_counter.unit.get();
    std::vector<TileGO*>& listOfNewlyDiscoveredTiles = o_counter.listOfNewlyDiscoveredTiles;
    bool& canUndo = o_counter.canUndo;
    const Player& owner = *unit->OwnerPlayer;
    const Player& current = *TurnState::currPlayer;
    const Player* viewer = MapGO::IsAIOnly ? &current : TurnState::humanPlayer;
    const bool seesForRules = current.IsAlliedWith(owner);
    const bool seesForScreen = viewer && viewer->IsAlliedWith(owner);
    Tile& here = *o_counter.tileGO->tile;

    if (&owner == &current)
        MapGO::DestroyPotentialTilesAboveMap();
    if (seesForRules)
        UseRadarAndSonar(*unit, here);

    // Read once before the loop; the state itself is tested again at each hex, so the unit is
    // woken no more than once.
    const bool isAsleep = unit->AsleepState == AsleepStates::SLEEP && !MenuState::isHostsRunningGame;
    // Within the loop, this hex can turn visible only through seesForRules, which makes the unit
    // look further in any case. Reading the mark beforehand therefore misses nothing.
    const bool endsDetections = here.isVisible && (!MapGO::radarDetections.empty() || !MapGO::sonarDetections.empty());
    const bool looksFurther = !p_isEveryCounterLooking || seesForRules || seesForScreen || isAsleep || endsDetections;
    const int radius = looksFurther ? SightRadius(*unit, here) : 0;

    // Most counters look only at their own hex.
    Tile* const alone[] = {&here};
    const std::vector<Tile*> around =
        radius > 0 ? StaticClass::GetAllTilesInRadiusAround(here, radius) : std::vector<Tile*>();
    // The spans only refer to their hexes, so both the array and the vector are named locals that
    // outlive the loop.
    for (Tile* tile : radius > 0 ? std::span<Tile* const>(around) : std::span<Tile* const>(alone)) {
        TileGO& hex = *tile->tileGO;
        if (seesForRules && hex.MakeVisible()) {
            listOfNewlyDiscoveredTiles.push_back(&hex);
            // Undo can only be lost here, never regained. Just the hexes that became visible with
            // this look are judged, so a stranger already in view does not spoil it.
            canUndo = canUndo && !IsNews(*tile, owner);
        }
        if (seesForScreen)
            hex.RemoveFogOfWar();
        // The host's running game comes with its units woken where the host's own sight woke them.
        if (isAsleep && unit->AsleepState == AsleepStates::SLEEP &&
            (IsEnemy(tile->GroundUnit.get(), owner) || IsEnemy(tile->AirUnit.get(), owner)))
            WakeUp(o_counter);
        RefreshCounters(hex);
        // Once the unit's own hex is visible, what it sees needs no detection any more.
        if (here.isVisible)
            ForgetDetectionsAt(&hex);
    }
    o_counter.UpdateAllUnitsInfo();
}

void ShowCountersAndLookAround(TileGO& p_hex, const Player& p_viewer)
{
    UnitGO* air = p_hex.airUnitGO;
    UnitGO* ground = p_hex.groundUnitGO;
    const auto isOurs = [&](const UnitGO* p_counter) {
        return p_counter->unit->OwnerPlayer->Faction == p_viewer.Faction;
    };

    if (air && ground) {
        // Both lines ask about the plane, so exactly one counter is shown: the plane if it is
        // ours, otherwise the ground unit.
        air->SetShown(isOurs(air));
        ground->SetShown(!isOurs(air));
    } else if (air && isOurs(air)) {
        air->SetShown(true);
    } else if (ground && (MapGO::IsAIOnly || isOurs(ground))) {
        ground->SetShown(true);
    }

    for (UnitGO* counter : {air, ground}) {
        if (!counter)
            continue;
        // The pass starts each counter's discoveries anew. RemoveFogOfWarAroundUnit does not clear
        // them, so they add up over successive looks.
        counter->listOfNewlyDiscoveredTiles.clear();
        LookAround(*counter, true);
    }
}

} // namespace

std::vector<TileGO*> MapGO::HexesOfCounters()
{
    std::vector<TileGO*> hexes;
    for (const auto& side : GameData::GetInstance().listOfPlayers) {
        for (const auto& unit : side->ListOfUnits) {
            if (const UnitGO* counter = unit->unitGO; counter && counter->tileGO)
                hexes.push_back(counter->tileGO);
        }
    }
    const TileGO* first = &*instance->hexes.begin();
    // Sorting puts the hexes in the board's order instead of that of the sides, and brings
    // together the two entries of a hex with both an air and a ground unit, so that unique can
    // drop one.
    std::ranges::sort(hexes, {}, [first](const TileGO* p_hex) { return p_hex - first; });
    const auto [end, last] = std::ranges::unique(hexes);
    hexes.erase(end, last);
    return hexes;
}

void UnitGO::RemoveFogOfWarAroundUnit()
{
    LookAround(*this, false);
}

void MapGO::RemoveFogOfWarAroundUnits()
{
    const Player& viewer = IsAIOnly ? *TurnState::currPlayer : *Viewer();
    for (TileGO* hex : HexesOfCounters()) {
        // The hex's own slots decide here, so a hex that a counter points to is passed over while
        // both are empty.
        if (hex->airUnitGO || hex->groundUnitGO)
            ShowCountersAndLookAround(*hex, viewer);
    }
}

void MapGO::ClearDetections()
{
    // Detections and markers go together, so that no marker is left without its detection.
    for (auto* set : {&radarDetections, &sonarDetections, &radarMarkers, &sonarMarkers})
        set->clear();
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Detections);
}
