/*
 * Turns a stream of input events into a picture that holds still for a whole frame. The feeding
 * functions queue closures in one shared state, and BeginFrame clears the last frame's changes and
 * then runs the queue from the front until a closure answers false. That closure stays in front
 * and whatever is behind it waits too, so events keep their order. Typing is the exception and is
 * set directly.
 */
#include "engine/input.h"

#include "engine/containers.h"

#include <deque>

namespace {

// Applies one thing that the player did, or answers false if it has to wait for the next frame.
using Change = std::function<bool()>;

struct State {
    std::deque<Change> pending;
    // Kept sorted and free of duplicates, since ApplyKey inserts at the lower bound and skips keys
    // that are already held.
    std::vector<KeyCode> held;
    std::vector<KeyCode> changed;
    std::vector<Touch> touches;
    Vec2 pointer;
    float wheel = 0;
    bool isOverInterface = false;
    bool isTyping = false;
} state;

bool IsEdge(const Touch& p_touch)
{
    return p_touch.phase == TouchPhase::Began || p_touch.phase == TouchPhase::Ended;
}

// A press or a release must be seen at the place where it happened.
bool IsPointerPinned()
{
    // Mouse buttons have the highest key codes, so one comparison picks them out.
    return std::ranges::any_of(state.changed, [](KeyCode p_key) { return p_key >= KeyCode::Mouse0; }) ||
           std::ranges::any_of(state.touches, IsEdge);
}

// Presses can share a frame, but a release needs one in which no key has changed yet. Control
// down, C down, C up, Control up, queued together, take three frames: both presses, then C's
// release, then Control's.
bool ApplyKey(KeyCode p_key, bool p_isDown)
{
    if (p_key == KeyCode::None || Input::IsHeld(p_key) == p_isDown)
        return true;
    // A modifier must outlast the click that it modifies.
    if (Contains(state.changed, p_key) || (!p_isDown && !state.changed.empty()))
        return false;
    state.changed.push_back(p_key);
    if (p_isDown)
        state.held.insert(std::ranges::lower_bound(state.held, p_key), p_key);
    else
        std::erase(state.held, p_key);
    return true;
}

bool ApplyTouch(int p_id, TouchPhase p_phase, Vec2 p_position)
{
    const auto touch = std::ranges::find(state.touches, p_id, &Touch::id);
    // An unknown finger is added by Began alone; its other phases are dropped and count as done.
    if (touch == state.touches.end()) {
        if (p_phase == TouchPhase::Began)
            state.touches.push_back({.id = p_id, .position = p_position});
    } else if (IsEdge(*touch)) {
        return false;
    } else {
        // Several moves in one frame add up: x going from 10 to 14 and then to 20 gives a delta of
        // 4 + 6 = 10.
        touch->delta += p_position - touch->position;
        touch->position = p_position;
        touch->phase = p_phase;
    }
    if (!state.touches.empty())
        state.pointer = state.touches.front().position;
    return true;
}

template <class T> void FeedPointerState(T& o_target, T p_value)
{
    // The closure keeps a reference, so the target must outlive the queue, as the fields of state
    // do.
    state.pending.push_back([&o_target, p_value] {
        if (o_target != p_value && IsPointerPinned())
            return false;
        o_target = p_value;
        return true;
    });
}

} // namespace

bool Input::IsHeld(KeyCode p_key)
{
    return Contains(state.held, p_key);
}

bool Input::WasPressed(KeyCode p_key)
{
    return Contains(state.changed, p_key) && IsHeld(p_key);
}

bool Input::WasReleased(KeyCode p_key)
{
    return Contains(state.changed, p_key) && !IsHeld(p_key);
}

std::span<const KeyCode> Input::HeldKeys()
{
    return state.held;
}

Vec2 Input::PointerPosition()
{
    return state.pointer;
}

float Input::WheelDelta()
{
    return state.wheel;
}

std::span<const Touch> Input::Touches()
{
    return state.touches;
}

int Input::TouchCount()
{
    return int(state.touches.size());
}

bool Input::IsPointerOverInterface()
{
    return state.isOverInterface;
}

bool Input::IsTyping()
{
    return state.isTyping;
}

bool Input::IsBusy()
{
    return !state.pending.empty() || !state.held.empty() || !state.changed.empty() || !state.touches.empty();
}

void Input::FeedKey(KeyCode p_key, bool p_isDown)
{
    state.pending.push_back([=] { return ApplyKey(p_key, p_isDown); });
}

void Input::FeedPointer(Vec2 p_position)
{
    FeedPointerState(state.pointer, p_position);
}

void Input::FeedPointerOverInterface(bool p_isOver)
{
    FeedPointerState(state.isOverInterface, p_isOver);
}

void Input::FeedWheel(float p_notches)
{
    state.pending.push_back([=] {
        state.wheel += p_notches;
        return true;
    });
}

void Input::FeedTouch(int p_id, TouchPhase p_phase, Vec2 p_position)
{
    if (p_phase != TouchPhase::Stationary)
        state.pending.push_back([=] { return ApplyTouch(p_id, p_phase, p_position); });
}

void Input::SetTyping(bool p_isTyping)
{
    state.isTyping = p_isTyping;
}

void Input::ReleaseAll()
{
    // Presses still waiting are forgotten, and need no release because they never reached the held
    // keys.
    state.pending.clear();
    for (KeyCode key : state.held)
        FeedKey(key, false);
    for (const Touch& touch : state.touches)
        FeedTouch(touch.id, TouchPhase::Ended, touch.position);
}

void Input::BeginFrame()
{
    state.changed.clear();
    state.wheel = 0;
    std::erase_if(state.touches, [](const Touch& p_touch) { return p_touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    // The first change in the queue always applies, because nothing has changed yet in this frame,
    // so the queue cannot get stuck.
    while (!state.pending.empty() && state.pending.front()())
        state.pending.pop_front();
}

void Input::Reset()
{
    state = {};
}
