/*
 * Turns the state of mouse and touches into hover and release calls on hexes and counters, once
 * per frame. OnFrame first settles where the press began and how long the fingers have been down,
 * then finds the hex under the pointer, and only then passes on a release, so that it goes to what
 * lies there now. The press time and the stopwatches are shared state, set back on creation.
 */
#include "battlefield/pointer/board_pointer.h"

#include "battlefield/map_go.h"
#include "engine/input.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/turn_state.h"

#include <algorithm>

namespace {

constexpr float kLongestClickSeconds = 0.2f;
constexpr KeyCode kMouseButtons[] = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};

UnitGO* ShownCounterOn(const TileGO* p_hex)
{
    if (!p_hex || !MapGO::areUnitsShown)
        return nullptr;
    // The air unit comes first, so when shown it hides a ground unit on the same hex from the
    // pointer.
    for (UnitGO* counter : {p_hex->airUnitGO.Get(), p_hex->groundUnitGO.Get()}) {
        if (counter && counter->IsShown())
            return counter;
    }
    return nullptr;
}

bool IsAnyTouch(TouchPhase p_phase)
{
    return std::ranges::count(Input::Touches(), p_phase, &Touch::phase) > 0;
}

// The frame of the press does not count: the game may have slept for long before it.
void TimeLeftButton()
{
    if (!Input::IsHeld(KeyCode::Mouse0))
        InterfaceState::LeftClickTime = 0;
    else if (!Input::WasPressed(KeyCode::Mouse0))
        InterfaceState::LeftClickTime += Scheduler::DeltaTime();
}

} // namespace

void BoardPointer::OnCreate()
{
    instance = this;
    _isPressOnInterface = false;
    InterfaceState::LeftClickTime = 0;
    MenuState::stopwatchAttackMovement.Restart();
    GestureState::lastAttackStopwatch.Restart();
    GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.Restart();
    GestureState::oneFingerOnScreenStopwatch.Reset();
    GestureState::twoFingerOnScreenStopwatch.Reset();
}

void BoardPointer::OnRemove()
{
    instance = nullptr;
}

void BoardPointer::OnFrame()
{
    NotePresses();
    TimeTouches();
    Hover(findHex ? findHex(Input::PointerPosition()) : nullptr);
    if (_hex && IsAnyTouch(TouchPhase::Ended)) {
        if (_counter)
            _counter->OnRelease();
        _hex->OnRelease();
    }
    // Comes last because it zeroes the press time once the button is up; a release handled above
    // still finds the length of the press.
    TimeLeftButton();
}

bool BoardPointer::IsClick()
{
    if (_isPressOnInterface)
        return false;
    // When the left button also moves the camera, a press of 0.15 seconds is a click and one of
    // 0.3 is not.
    return !PlayerSettings::GetInstance().MoveCameraWithLeftClick ||
           InterfaceState::LeftClickTime < kLongestClickSeconds;
}

bool BoardPointer::CanGiveOrders()
{
    return !TurnState::currPlayer->IsComputer;
}

// Kept from a button's press until the frame after it is let go.
void BoardPointer::NotePresses()
{
    if (std::ranges::any_of(kMouseButtons, [](KeyCode p_button) { return Input::WasPressed(p_button); }))
        _isPressOnInterface = Input::IsPointerOverInterface();
    else if (std::ranges::none_of(kMouseButtons, [](KeyCode p_button) {
                 // The frame of the release still belongs to the press, so IsClick can tell even
                 // then where it began.
                 return Input::IsHeld(p_button) || Input::WasReleased(p_button);
             }))
        _isPressOnInterface = false;
}

void BoardPointer::TimeTouches()
{
    const int count = Input::TouchCount();
    // The count alone would miss one finger lifted and another put down within the same frame.
    const bool isNewContact = std::exchange(_touchCount, count) != count || IsAnyTouch(TouchPhase::Began);
    if (count != 1)
        GestureState::oneFingerOnScreenStopwatch.Reset();
    else if (isNewContact)
        GestureState::oneFingerOnScreenStopwatch.Restart();

    if (count == 2 && isNewContact) {
        GestureState::twoFingerOnScreenStopwatch.Restart();
        GestureState::timeElapsedAfterReleasedTwoFingersStopwatch.Restart();
    }
}

void BoardPointer::Hover(TileGO* p_hex)
{
    UnitGO* counter = ShownCounterOn(p_hex);
    // _wasOnCounter remembers that an exit is owed even when _counter has become null in the
    // meantime, which comparing the two pointers would miss if no counter is there now.
    if (_wasOnCounter && (!_counter || _counter != counter))
        UnitGO::OnHoverExit();
    _counter = counter;
    _wasOnCounter = counter;

    if (std::exchange(_hex, p_hex) != p_hex && p_hex)
        p_hex->OnHoverEnter();
    if (counter)
        counter->OnHover();
    if (p_hex)
        p_hex->OnHover();
}
