/*
 * Turns the pointer over a hex into path previews, waypoints, spawns and moves, or into the choice
 * of a hex while a tile transfer is open. OnHover takes the mouse and OnRelease the finger, and
 * both end in the same helpers. A counter on the hex may have used the same click for an attack,
 * so moves are held back for a short time after one.
 */
#include "battlefield/board_events.h"
#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "engine/input.h"
#include "model/menu_state.h"
#include "model/player_settings.h"

namespace {

// Longer than the limit for counters: a touch of 140 ms is a tap for the hex but not for the unit
// on it.
constexpr int kLongestTapMs = 149;
constexpr int kQuietAfterPinchMs = 1000;
// The click or tap that ordered an attack must not also order a move.
constexpr int kQuietAfterMouseAttackMs = 100;
constexpr int kQuietAfterAttackMs = 50;

void PreviewPathTo(TileGO& p_hex)
{
    UnitGO* selected = MapGO::selectedUnitGO;
    if (!selected || selected->isMoving || !BoardPointer::CanGiveOrders() || Input::IsPointerOverInterface())
        return;
    // Outside the unit's reach the old path is removed, and the overlay is announced only if there
    // was a path to remove.
    if (Contains(selected->listOfpotentialTiles, &p_hex)) {
        selected->GetPathToTile(*p_hex.tile, false, true);
    } else if (!MapGO::unitMovePath.empty()) {
        MapGO::unitMovePath.clear();
        emit BoardEvents::Get().OverlayChanged(BoardOverlay::MovePath);
    }
}

void ManageWaypoints(const Tile& p_tile)
{
    Unit& unit = *MapGO::selectedUnitGO->unit;
    std::vector<Waypoint>& waypoints = unit.Waypoints.Items();
    const Waypoint here{p_tile.PosX, p_tile.PosY};
    // A second click on the same hex takes its waypoint away. New ones go to the end, so the list
    // keeps the order of the clicks. Callers make sure that a unit is selected.
    if (const auto found = std::ranges::find(waypoints, here); found != waypoints.end())
        waypoints.erase(found);
    else
        waypoints.push_back(here);
    emit BoardEvents::Get().WaypointsShown(unit);
}

// The hex also gets the click that has just selected the unit on it.
void OrderMoveTo(TileGO& p_hex)
{
    UnitGO* selected = MapGO::selectedUnitGO;
    if (selected && !selected->isMoving && selected->tileGO != &p_hex && !InterfaceState::isUIOpen)
        selected->MoveUnitToTile(p_hex);
}

bool IsTap()
{
    return GestureState::oneFingerOnScreenStopwatch.ElapsedMilliseconds() <= kLongestTapMs &&
           GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.ElapsedMilliseconds() > kQuietAfterPinchMs;
}

} // namespace

void TileGO::OnHoverEnter()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (settings.ShowInfoTile)
        emit BoardEvents::Get().HexHovered(*this);
    if (settings.ShowUnitMovePath)
        PreviewPathTo(*this);
}

void TileGO::OnHover()
{
    if (Input::TouchCount() > 0 || Input::IsPointerOverInterface())
        return;
    // Stands before the test for orders, so a hex can be chosen even when the player may give
    // none.
    if (TileTransferState::isOpen) {
        if (Input::WasPressed(KeyCode::Mouse0))
            emit BoardEvents::Get().HexChosenForTransfer(*this);
        return;
    }
    if (!BoardPointer::CanGiveOrders())
        return;

    const PlayerSettings& keys = PlayerSettings::GetInstance();
    // While this key is held the move button sets waypoints on the press, and its release orders
    // no move.
    if (Input::IsHeld(keys.Waypoints)) {
        if (Input::WasPressed(keys.MoveUnit) && MapGO::selectedUnitGO)
            ManageWaypoints(*tile);
    } else if (Input::WasReleased(keys.MoveUnit) && BoardPointer::IsClick()) {
        if (MenuState::stopwatchAttackMovement.ElapsedMilliseconds() > kQuietAfterMouseAttackMs)
            OrderMoveTo(*this);
        // The quiet time after an attack holds back the move only, not this.
        SpawnUnit(true, true, true);
    }
}

void TileGO::OnRelease()
{
    if (Input::TouchCount() != 1 || Input::IsPointerOverInterface())
        return;
    if (TileTransferState::isOpen) {
        emit BoardEvents::Get().HexChosenForTransfer(*this);
        return;
    }
    if (!IsTap() || !BoardPointer::CanGiveOrders())
        return;
    if (Input::IsHeld(KeyCode::LeftControl) && MapGO::selectedUnitGO)
        return ManageWaypoints(*tile);

    SpawnUnit(true, true, false);
    // A tap on a targeted hex is meant for the attack. The stopwatch also covers a tap whose
    // attack has already changed that list.
    if (!Contains(MapGO::listOfTargetedUnit, this) &&
        GestureState::lastAttackStopwatch.ElapsedMilliseconds() > kQuietAfterAttackMs)
        OrderMoveTo(*this);
}
