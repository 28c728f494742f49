#pragma once

#include "engine/key_code.h"
#include "engine/vec2.h"

#include <span>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position;
    // How far it has moved since the last frame.
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
};

// Keys, mouse and touches as they stand during one frame. Positions are in the window's pixels, from its top left.
namespace Input {

bool IsHeld(KeyCode p_key);
bool WasPressed(KeyCode p_key);
bool WasReleased(KeyCode p_key);
// In rising order of their codes.
std::span<const KeyCode> HeldKeys();

// The mouse, or the first finger.
Vec2 PointerPosition();
// Notches turned since the last frame, positive away from the player.
float WheelDelta();
// A finger that was lifted is still listed for one frame, as Ended.
std::span<const Touch> Touches();
int TouchCount();

bool IsPointerOverInterface();
// A text field has the keyboard.
bool IsTyping();
// Something is held or is still to be shown to the game, so frames must keep coming.
bool IsBusy();

// For the window and for tests. What is fed shows from the next frame on. A key or finger changes at most once a frame,
// and what follows it waits its turn: the quickest click is still a frame of pressing and then a frame of releasing.
void FeedKey(KeyCode p_key, bool p_isDown);
void FeedPointer(Vec2 p_position);
void FeedWheel(float p_notches);
void FeedTouch(int p_id, TouchPhase p_phase, Vec2 p_position);
void FeedPointerOverInterface(bool p_isOver);
void SetTyping(bool p_isTyping);
// The window has lost the focus, and will not hear of releases.
void ReleaseAll();

void BeginFrame();
void Reset();

} // namespace Input
