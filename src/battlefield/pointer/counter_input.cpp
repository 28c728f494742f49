/*
 * Turns the mouse and the finger over a counter into orders: select, attack, resupply, swap and
 * sleep. OnHover serves the mouse, trying the attack key before the selecting click, while
 * OnRelease serves taps, which have no attack key and so tell the order from who owns the counter
 * and what is targeted. Both work on the one selection in MapGO::selectedUnitGO. Several helpers
 * dereference it unchecked, so their callers must have tested Selected() first.
 */
#include "battlefield/board_events.h"
#include "battlefield/combat/sides.h"
#include "battlefield/map_go.h"
#include "battlefield/pointer/board_pointer.h"
#include "engine/input.h"
#include "localisation/localization_manager.h"
#include "model/desktop.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

// A step that answers true has used up the click or the tap.
namespace {

constexpr int kLongPressMs = 500;
constexpr int kLongestTapMs = 125;
constexpr int kQuietAfterPinchMs = 500;

// Null while nothing is selected. It is read afresh at each call, so a step sees a selection that
// the step before it has changed.
UnitGO* Selected()
{
    return MapGO::selectedUnitGO;
}

// Targets are listed by hex, so both counters stacked on a hex count as targeted, the friend above
// an enemy as well. IsFightAcrossLayers builds on that.
bool IsTargeted(const UnitGO& p_counter)
{
    return Contains(MapGO::listOfTargetedUnit, p_counter.tileGO);
}

// Narrower than being allied: an ally's unit can be resupplied, but it cannot be selected or put
// to sleep.
bool IsOwn(const UnitGO& p_counter)
{
    return p_counter.unit->OwnerName == TurnState::currPlayer->Name;
}

bool IsWithinReach(const UnitGO& p_counter)
{
    return Contains(Selected()->listOfpotentialTiles, p_counter.tileGO);
}

// A selected plane leaves the card to the unit beneath it.
UnitGO& CardUnit(UnitGO& p_counter)
{
    // With a plane selected over a tank, hovering the plane describes the tank. Without a ground
    // unit beneath, the plane describes itself.
    UnitGO* ground = p_counter.tileGO->groundUnitGO;
    return Selected() == &p_counter && p_counter.unit->IsPlane() && ground ? *ground : p_counter;
}

void HoverThroughInterface(UnitGO& p_counter)
{
    // While the game's time stands still, the card and the radius still follow the pointer under a
    // panel. Otherwise the hover ends there.
    if (Scheduler::TimeScale() == 0) {
        emit BoardEvents::Get().UnitHovered(CardUnit(p_counter));
        p_counter.ShowRangedRadius();
    } else {
        emit BoardEvents::Get().UnitHoverEnded();
    }
    emit BoardEvents::Get().BattlePreviewHidden();
}

// The offer is made once a press, and only while the finger is down.
void OfferSwapOnLongPress(UnitGO& p_counter)
{
    Stopwatch& press = p_counter.pressStopwatch;
    if (Input::TouchCount() != 1)
        return press.Reset();
    if (Input::Touches().front().phase == TouchPhase::Began)
        press.Restart();
    if (press.ElapsedMilliseconds() < kLongPressMs)
        return;

    // Reset before the checks, so that a press which fails them is not tried again in the next
    // frame.
    press.Reset();
    // Both clocks must agree. A finger that began here, slid off and lifted leaves this counter's
    // clock running. If a new touch then slides on, that clock may say 700 ms although the finger
    // has been down for only 200, and no offer is made.
    const bool isSamePress = GestureState::oneFingerOnScreenStopwatch.ElapsedMilliseconds() >= kLongPressMs;
    if (!isSamePress || !Selected() || !BoardPointer::CanGiveOrders() || !p_counter.CanSwapUnits(*Selected()))
        return;
    emit BoardEvents::Get().ConfirmationRequested(LocalizationManager::Translate("info-swapping confirmation"),
                                                  [counter = Handle(&p_counter)] {
                                                      // The answer comes later, when the counter may be
                                                      // gone, so the handle is tested first.
                                                      if (counter)
                                                          counter->ConfirmationSwap();
                                                  });
}

void AdvanceSleep(UnitGO& p_counter)
{
    using enum AsleepStates;
    AsleepStates& state = p_counter.unit->AsleepState;
    // Each press goes one step round: NONE, SKIP, SLEEP and back to NONE. The state is a reference
    // into the unit, so the counters are refreshed only after it is written.
    state = state == NONE ? SKIP : state == SKIP ? SLEEP : NONE;
    p_counter.UpdateAllUnitsInfo();
}

bool ResupplyFromSelected(const TileGO& p_hex)
{
    // The ship fills the ground slot of its own hex, so a click there must not make it resupply
    // itself.
    if (!Selected()->unit->IsSupplyShip || !p_hex.groundUnitGO || p_hex.groundUnitGO == Selected())
        return false;
    // The click may have been on a friendly plane above an enemy.
    if (!AreAllied(*Selected()->unit, *p_hex.groundUnitGO->unit))
        return false;
    Selected()->ResupplyAlly(*p_hex.groundUnitGO);
    return true;
}

// A supply ship alongside that can still act keeps the selection.
bool ResupplyAndStay(const TileGO& p_hex)
{
    if (!ResupplyFromSelected(p_hex))
        return false;
    const Unit& ship = *Selected()->unit;
    // This can be false after a resupply too, when the ship is spent or not next to the hex.
    // SelectByMouse then goes on and may pass the selection to the clicked unit.
    return !ship.HasAttacked && ship.ActionPoints > 0 && Contains(Selected()->tileGO->tile->neighbours, p_hex.tile);
}

void OrderAttack(UnitGO* p_target, TileGO& p_hex, bool p_canBeAnswered)
{
    Selected()->targetedUnitGO = p_target;
    Selected()->AttackUnit(p_hex, p_canBeAnswered, p_canBeAnswered, false);
    // AttackUnit may have left nothing selected, and the second step needs an attacker.
    if (Selected())
        Selected()->AttackTile(p_hex);
}

// Planes and anti-aircraft guns fight within their own hex, where the counter that gets the click is a friend's.
bool IsFightAcrossLayers(const UnitGO& p_clicked)
{
    const Unit& attacker = *Selected()->unit;
    return (attacker.IsPlane() || attacker.IsFilterAA()) && IsTargeted(p_clicked);
}

void AttackAcrossLayers(TileGO& p_hex)
{
    const TileGO& home = *Selected()->tileGO;
    // The target comes from the attacker's own hex, not from the click: a plane takes the ground
    // slot, a gun the air slot.
    OrderAttack(Selected()->unit->IsPlane() ? home.groundUnitGO : home.airUnitGO, p_hex, true);
}

// Needs a selected unit. False leaves the same click to SelectByMouse.
bool AttackByMouse(UnitGO& p_clicked)
{
    TileGO& hex = *p_clicked.tileGO;
    if (p_clicked.unit->OwnerPlayer->IsAlliedWith(*TurnState::currPlayer)) {
        ResupplyFromSelected(hex);
        if (!IsFightAcrossLayers(p_clicked))
            return false;
        if (!ResupplyAndStay(hex))
            AttackAcrossLayers(hex);
        return true;
    }
    if (!IsTargeted(p_clicked))
        return false;
    // TileGO::OnHover reads this stopwatch and orders no move until more than 100 ms have passed.
    MenuState::stopwatchAttackMovement.Restart();
    OrderAttack(&p_clicked, hex, true);
    return true;
}

bool UnselectIfSelected(const UnitGO& p_clicked)
{
    // With a target in its own hex the unit stays selected, because a tap on it then means the
    // fight within the hex.
    if (Selected() != &p_clicked || IsTargeted(p_clicked))
        return false;
    MapGO::UnselectUnit();
    return true;
}

void PassSelectionTo(UnitGO& p_clicked)
{
    // The unit that loses the selection gives up its undo. This has to come before SelectUnit,
    // after which Selected() may be another unit.
    if (Selected())
        Selected()->canUndo = false;
    p_clicked.SelectUnit(true);
}

// Otherwise the click is the hex's, which moves the selected unit over or under this one.
bool TakesSelection(const UnitGO& p_clicked)
{
    const Unit& selected = *Selected()->unit;
    // A selected plane with 3 movement points leaves a tank within reach unselected, and the hex
    // moves the plane above it. With 0 points, or with the tank out of reach, the click selects
    // the tank.
    return selected.Type == p_clicked.unit->Type || selected.CurrMP == 0 || !IsWithinReach(p_clicked);
}

bool SelectByMouse(UnitGO& p_clicked)
{
    if (UnselectIfSelected(p_clicked))
        return true;
    const bool isAnotherSelected = Selected() && Selected() != &p_clicked;
    if (isAnotherSelected && Input::IsHeld(KeyCode::LeftShift) && p_clicked.CanSwapUnits(*Selected())) {
        p_clicked.SwapUnits(*Selected());
        return true;
    }
    if (!IsOwn(p_clicked))
        return false;

    if (!isAnotherSelected)
        p_clicked.SelectUnit(true);
    else if (ResupplyAndStay(*p_clicked.tileGO))
        return true;
    else if (TakesSelection(p_clicked))
        PassSelectionTo(p_clicked);
    // False even when a unit was just selected, so that OnHover still goes on to the history key
    // and the damage preview in this frame.
    return false;
}

bool HandleMouseButtons(UnitGO& p_counter)
{
    if (!BoardPointer::IsClick() || !BoardPointer::CanGiveOrders())
        return false;
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    // Attack comes first, as it may be bound to the same button as selection. Only when it
    // declines may that release select.
    if (Selected() && Input::WasReleased(keys.AttackUnit) && !Input::IsHeld(keys.Waypoints) && AttackByMouse(p_counter))
        return true;
    return Input::WasReleased(KeyCode::Mouse0) && !DrawingState::IsErasingOrDrawing() && SelectByMouse(p_counter);
}

bool IsTap()
{
    // The last finger lifted from a pinch is no tap: a touch of 100 ms counts only if more than
    // 500 ms have passed since the two fingers were released.
    return Input::TouchCount() == 1 && !Input::IsPointerOverInterface() &&
           GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.ElapsedMilliseconds() > kQuietAfterPinchMs &&
           GestureState::oneFingerOnScreenStopwatch.ElapsedMilliseconds() <= kLongestTapMs;
}

void TapOwnUnit(UnitGO& p_tapped)
{
    TileGO& hex = *p_tapped.tileGO;
    // The fight within the hex is tested before selection. Otherwise a tap on the selected plane
    // would only select it again.
    if (Selected() && IsFightAcrossLayers(p_tapped)) {
        if (!ResupplyFromSelected(hex))
            AttackAcrossLayers(hex);
    } else if (!Selected() || Selected() == &p_tapped) {
        p_tapped.SelectUnit(true);
    } else if (!ResupplyAndStay(hex) && TakesSelection(p_tapped)) {
        PassSelectionTo(p_tapped);
    }
}

} // namespace

void UnitGO::OnHover()
{
    if (InterfaceState::isUIOpen || tileGO->isInFogOfWar || IsUndetectedMine())
        return;
    if (Input::IsPointerOverInterface())
        return HoverThroughInterface(*this);

    const PlayerSettings& keys = PlayerSettings::GetInstance();
    ShowRangedRadius();
    OfferSwapOnLongPress(*this);
    if (Input::WasPressed(keys.PutUnitToSleep) && IsOwn(*this) && BoardPointer::CanGiveOrders())
        AdvanceSleep(*this);
    emit BoardEvents::Get().UnitHovered(CardUnit(*this));

    // Touches give their orders in OnRelease. Handling them here as well could carry out one tap
    // twice.
    if (Input::TouchCount() == 0) {
        if (HandleMouseButtons(*this))
            return;
        if (Input::WasPressed(keys.ShowUnitHistory) && !DrawingState::IsErasingOrDrawing())
            OpenStatsMenu();
    }
    if (Input::TouchCount() <= 1)
        ShowPotentialDamage();
}

void UnitGO::OnRelease()
{
    // UnselectIfSelected acts as well as answers, so it must stay last, behind the tests that can
    // still reject the tap.
    if (!IsTap() || InterfaceState::isUIOpen || !BoardPointer::CanGiveOrders() || UnselectIfSelected(*this))
        return;
    if (IsOwn(*this)) {
        TapOwnUnit(*this);
    } else if (Selected() && IsTargeted(*this)) {
        const Unit& attacker = *Selected()->unit;
        OrderAttack(this, *tileGO, !attacker.IsFilterArtillery() && !attacker.CoastalBattery);
    }
}

void UnitGO::OnHoverExit()
{
    MapGO::ClearCommanderTiles();
    StaticClass::HideToolTip();
    emit BoardEvents::Get().UnitHoverEnded();
    emit BoardEvents::Get().BattlePreviewHidden();
}
