/*
 * Describes the marks drawn over the hexes a unit can reach or be deployed on. ListReachMarks
 * builds them from MapGO's shared hex list, the selected unit and the deployment flag; the two
 * MapGO methods change that state first and then signal the change.
 */
#include "battlefield/movement/reach_overlay.h"

#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "model/player.h"

namespace {

constexpr float kAdjacentDistance = 5.2f;
constexpr float kFlightPerPoint = 4.8f;
constexpr QLatin1StringView kAntitankType{"AT"};
// PictureName uses ReachMark::Kind as an index here, so the words have to follow the order of that
// enum.
constexpr const char* kKindWords[] = {"deploy", "move", "move horse", "move motorized", "move mechanized"};

ReachMark::Kind MoveKind(const UnitGO& p_counter, const TileGO& p_hex)
{
    const Unit& unit = *p_counter.unit;
    const bool isGun = unit.IsArtillery() || unit.IsAA() || unit.Type == kAntitankType;
    // A gun moving to a hex closer than this distance gets the plain mark, whatever transport it
    // has.
    const bool isManhandled = isGun && Distance(*p_counter.tileGO, p_hex) < kAdjacentDistance;
    if (isManhandled || unit.IsOnBoat || unit.IsTrain)
        return ReachMark::Kind::Move;
    if (unit.IsHorsed)
        return ReachMark::Kind::MoveHorse;
    if (unit.IsMotorized)
        return ReachMark::Kind::MoveMotorized;
    return unit.IsMechanized ? ReachMark::Kind::MoveMechanized : ReachMark::Kind::Move;
}

const TileGO* FindNearestAirBase(const UnitGO& p_plane)
{
    const Player* owner = p_plane.unit->OwnerPlayer;
    const TileGO* nearest = nullptr;
    for (const TileGO* hex : MapGO::listOfAllVps) {
        const Tile& tile = *hex->tile;
        const bool isBase = tile.IsReinforcementTile || tile.enumType == TileTypes::AIRPORT;
        if (!isBase || !owner || !tile.ownerPlayer || !tile.ownerPlayer->IsAlliedWith(*owner))
            continue;
        // Measured from where the plane is now, not from the hex being marked. On a tie the base
        // listed first stays.
        if (!nearest || Distance(*p_plane.tileGO, *hex) < Distance(*p_plane.tileGO, *nearest))
            nearest = hex;
    }
    return nearest;
}

bool IsBeyondReturn(const Unit& p_plane, const TileGO& p_hex, const TileGO& p_base)
{
    const float range = static_cast<float>(p_plane.CurrAutonomy + p_plane.CurrMP) * kFlightPerPoint;
    // Allows for one more point of flight than the way home. With 3 fuel and 2 movement points the
    // range is 24, so a base 18 away is within it (22.8) and one 20 away is not (24.8).
    return Distance(p_hex, p_base) + kFlightPerPoint > range;
}

} // namespace

QString ReachMark::PictureName() const
{
    return (isWinter ? Seasons::kWinter : Seasons::kSummer) + u' ' +
           QLatin1StringView(kKindWords[static_cast<int>(kind)]);
}

std::vector<ReachMark> ListReachMarks()
{
    const UnitGO* selected = MapGO::selectedUnitGO;
    // Past this point a missing selection implies deployment, which is why MoveKind can
    // dereference the selected unit below.
    if (!selected && !MapGO::isOverlayForDeployment)
        return {};
    // Without a base, or for a unit that is not a plane, no hex is marked as beyond return.
    const TileGO* base = selected && selected->unit->IsPlane() ? FindNearestAirBase(*selected) : nullptr;

    std::vector<ReachMark> marks;
    for (TileGO* hex : MapGO::listOfPotentialTilesAboveTheMap) {
        const Tile& tile = *hex->tile;
        // Open sea keeps its summer picture in winter; only frozen sea changes.
        const bool isOpenSea = tile.enumType == TileTypes::SEA && !tile.isFrozen;
        marks.push_back({
            .hex = hex,
            .kind = MapGO::isOverlayForDeployment ? ReachMark::Kind::Deploy : MoveKind(*selected, *hex),
            .isWinter = tile.enumSeason == TileSeason::WINTER && !isOpenSea,
            .isBeyondReturn = base && IsBeyondReturn(*selected->unit, *hex, *base),
        });
    }
    return marks;
}

void MapGO::ShowPotentialtileColor(bool p_isDeployment)
{
    // Set before the signal, because ListReachMarks reads the flag to choose the kind of mark.
    isOverlayForDeployment = p_isDeployment;
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Reach);
}

void MapGO::DestroyPotentialTilesAboveMap()
{
    // An empty deployment zone may still show its countdowns.
    if (listOfPotentialTilesAboveTheMap.empty() && !isOverlayForDeployment)
        return;
    listOfPotentialTilesAboveTheMap.clear();
    isOverlayForDeployment = false;
    emit BoardEvents::Get().OverlayChanged(BoardOverlay::Reach);
}
