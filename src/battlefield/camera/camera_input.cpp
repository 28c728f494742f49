/*
 * Turns fingers, mouse, wheel, keys and the screen's edge into changes of the camera's position
 * and size, frame by frame. OnFrame asks CheckTouchInput first and skips the other steps when it
 * returns false. The steps after it add to cam.position without regard to the map's limits, and
 * the SetPosition that follows them clamps the sum. ToWorld uses the position and size of the
 * moment, so a step sees what the steps before it have changed.
 */
#include "battlefield/camera/camera_go.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "model/player_settings.h"

namespace {
constexpr float kScrollPerNotch = 0.2f;
constexpr float kKeyZoomStep = 0.01f;
constexpr float kPinchZoomPerPixel = 0.05f;
constexpr float kFastZoomAboveSize = 45;
constexpr float kFastZoom = 30;
constexpr float kSlowZoom = 6;
constexpr float kZoomAtRest = 0.005f;
constexpr float kPanSpeedPerSize = 2;
constexpr float kEdgeShare = 0.005f;
constexpr int kPanAfterPinchMs = 500;

// The share of the remaining way that is covered in a second's worth of frames.
constexpr float kZoomRate = 15;
constexpr float kTouchPanRate = 15;
constexpr float kTowardsMouseRate = 8;

// At 60 frames a second a rate of 15 gives a quarter of the remaining way. From 15 frames a second
// down the clamp gives 1, so that a slow frame lands on the target and does not overshoot it.
// Unscaled time keeps the camera moving while the game's time stands still.
float Share(float p_rate)
{
    return Clamp(Scheduler::UnscaledDeltaTime() * p_rate, 0, 1);
}

bool IsControlHeld()
{
    return Input::IsHeld(KeyCode::LeftControl);
}
} // namespace

// Needs two touches. A finger's place a frame ago is its position less its delta, so fingers now
// 200 pixels apart that were 180 apart give 20, and closing fingers give a negative number.
float PinchGrowth()
{
    const Touch& first = Input::Touches()[0];
    const Touch& second = Input::Touches()[1];
    return Distance(first.position, second.position) -
           Distance(first.position - first.delta, second.position - second.delta);
}

float WheelScroll()
{
    return Input::WheelDelta() * kScrollPerNotch;
}

// False when the fingers are busy with something else, and the camera keeps still for this frame.
bool CameraGO::CheckTouchInput()
{
    const std::span<const Touch> touches = Input::Touches();
    const bool isPinch = touches.size() == 2;
    const bool wasPinch = std::exchange(_prevTwoFingers, isPinch);
    // A finger that is already down when the camera is created must lift before touch can pan, as
    // this stays false until a frame without touches.
    _isReset |= touches.empty();
    isZooming = false;
    if (touches.empty() || touches.size() > 2)
        return true;

    // With one finger, front and back are the same touch, and the grip is that finger.
    const Vec2 grip = (touches.front().position + touches.back().position) / 2;
    if (touches.front().phase == TouchPhase::Began)
        _isTouchOnMap = !Input::IsPointerOverInterface();
    const bool followsPinch =
        !isPinch && timeElapsedAfterReleasedTwoFingersStopwatch.ElapsedMilliseconds() <= kPanAfterPinchMs;
    // The grip jumps from a finger to the midpoint when a second one lands, and back when it
    // lifts. Taking the anchor anew at such moments keeps the view from leaping by that distance.
    if (touches.back().phase == TouchPhase::Began || wasPinch != isPinch || followsPinch)
        _touchStart = cam.ToWorld(grip);
    if (!_isTouchOnMap || Input::IsPointerOverInterface() || followsPinch)
        return false;

    if (isPinch) {
        isZooming = true;
        // SetSize also moves _targetZoom, or ZoomingPC would pull the size back to the old target.
        // Fingers 20 pixels further apart take 1 off the size.
        SetSize(cam.size - PinchGrowth() * kPinchZoomPerPixel);
    }
    // Measured after the zoom, so a pinch also draws the board point between the fingers back
    // under them. While drawing, a pinch still zooms but nothing pans.
    if (_isReset && !DrawingState::IsErasingOrDrawing())
        cam.position += (_touchStart - cam.ToWorld(grip)) * Share(kTouchPanRate);
    return true;
}

void CameraGO::CheckMouseInput()
{
    const bool dragsWithLeft = PlayerSettings::GetInstance().MoveCameraWithLeftClick;
    const KeyCode button = dragsWithLeft ? KeyCode::Mouse0 : KeyCode::Mouse2;
    if (dragsWithLeft && DrawingState::IsErasingOrDrawing()) {
        _panning = false;
        return;
    }
    if (!IsControlHeld()) {
        const Vec2 underMouse = cam.ToWorld(Input::PointerPosition());
        if (Input::WasPressed(button) && !Input::IsPointerOverInterface()) {
            _mouseClickPos = underMouse;
            _panning = true;
        }
        // This puts the board point that was grabbed back under the mouse, so the next frame
        // measures only new movement and the drag does not add up.
        if (_panning)
            cam.position -= underMouse - _mouseClickPos;
    }
    // Outside the Control check, so that letting go of the button ends the drag even while Control
    // is held.
    _panning &= Input::IsHeld(button);
}

void CameraGO::ZoomingPC()
{
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    const auto isHeld = [](KeyCode p_key) { return Input::IsHeld(p_key) && !Input::IsTyping(); };
    float step = settings.InvertedMouseSroll ? -WheelScroll() : WheelScroll();
    if (isHeld(settings.ZoomOutCamera))
        step = -kKeyZoomStep;
    else if (isHeld(settings.ZoomInCamera))
        step = kKeyZoomStep;
    // Without a step the size still glides on to the target set earlier.
    if (IsControlHeld() || (Input::IsPointerOverInterface() && Scheduler::TimeScale() != 0))
        step = 0;

    // With a ZoomFactor of 1, a wheel delta of 1 gives a step of 0.2, which moves the target by 6
    // above size 45 and by 1.2 up to it.
    const float zoomFactor = settings.ZoomFactor * (cam.size > kFastZoomAboveSize ? kFastZoom : kSlowZoom);
    _targetZoom = Clamp(_targetZoom - step * zoomFactor, minZoom, maxZoom);
    // Lerp alone would only creep nearer, so the last 0.005 is taken at once and the size comes to
    // rest.
    cam.size =
        std::abs(_targetZoom - cam.size) < kZoomAtRest ? _targetZoom : Lerp(cam.size, _targetZoom, Share(kZoomRate));
    if (step != 0 && settings.MoveCameraToMousePosWhenZooming)
        cam.position = Lerp(cam.position, cam.ToWorld(Input::PointerPosition()), Share(kTowardsMouseRate));
}

void CameraGO::CheckKeyboardInput()
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    if (!IsControlHeld() && !Input::IsTyping())
        Pan(Input::IsHeld(keys.MoveCameraUp), Input::IsHeld(keys.MoveCameraDown), Input::IsHeld(keys.MoveCameraLeft),
            Input::IsHeld(keys.MoveCameraRight));
}

// Only on a full screen: a pointer that has left a window is last seen on its edge.
void CameraGO::MoveCameraWithEdge()
{
    const Vec2 pointer = Input::PointerPosition();
    // Pointer movement with a finger down does not count as the mouse, so a touch near the edge
    // does not start a pan.
    if (std::exchange(_lastPointer, pointer) != pointer)
        _isMouseInUse = Input::TouchCount() == 0;
    const PlayerSettings& settings = PlayerSettings::GetInstance();
    if (!settings.MoveCameraWithMouseOnEdge || !settings.Fullscreen || !_isMouseInUse || _panning)
        return;
    // Shares of the view, from 0 at the left and top to 1 at the right and bottom. On 1280 pixels
    // the edge strip is 6.4 wide.
    const float x = (pointer.x - cam.corner.x) / cam.pixels.x;
    const float y = (pointer.y - cam.corner.y) / cam.pixels.y;
    Pan(y <= kEdgeShare, y >= 1 - kEdgeShare, x <= kEdgeShare, x >= 1 - kEdgeShare);
}

// The speed grows with the size, so the view moves by its own height each second at every zoom: at
// size 20 that is 40 units. Opposite directions cancel out.
void CameraGO::Pan(bool p_up, bool p_down, bool p_left, bool p_right)
{
    const Vec2 direction{float(p_right - p_left), float(p_up - p_down)};
    cam.position += direction * (cam.size * kPanSpeedPerSize * Scheduler::UnscaledDeltaTime());
}
