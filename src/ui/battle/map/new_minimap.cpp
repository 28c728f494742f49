/*
 * Keeps a second lens over the map, and the rectangle that marks the main camera's view in it.
 * Resize fits the lens to the whole map; OnFrame then lets the pointer zoom or drag it while
 * hovering, and emits Moved only if it changed. The rectangle is placed anew when either lens
 * moves. A short press sends the main camera to the spot.
 */
#include "ui/battle/map/new_minimap.h"

#include "battlefield/board_events.h"
#include "battlefield/camera/camera_go.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "model/game_data.h"
#include "model/hex_grid.h"
#include "model/map.h"

namespace {
constexpr double kLongestClick = 0.25;
constexpr float kFarSize = 40;
constexpr float kNearSize = 20;
constexpr float kFastWheelAboveSize = 45;
constexpr float kClosestPinch = 5;
constexpr float kWidestPinch = 300;
constexpr float kClosestWheel = 15;
constexpr float kWidestWheel = 500;

Vec2 MapExtent()
{
    // Counts the gaps between hexes, so 10 columns span 9 pitches.
    return {float(CurrentMap().SizeX - 1) * kColumnPitch, float(CurrentMap().SizeY - 1) * kRowPitch + kEvenColumnRise};
}
} // namespace

void NewMinimap::OnCreate()
{
    instance = this;
    connect(&BoardEvents::Get(), &BoardEvents::CameraMoved, this, &NewMinimap::PlaceRectangle);
}

void NewMinimap::Resize(float p_width, float p_height)
{
    // A panel without a size yet would lead to a division by zero below.
    if (p_width <= 0 || p_height <= 0)
        return;
    const Vec2 half = (MapExtent() + Vec2{kColumnPitch, kRowPitch}) / 2;
    // The lens size is half the visible height, so the width is converted by the panel's shape.
    // Halves of 60 by 20 in a 200 by 100 panel give max(20, 30) = 30.
    _wholeMapSize = std::max(half.y, half.x * p_height / p_width);
    minimapCamera = {.position = MapExtent() / 2, .size = _wholeMapSize, .corner = {}, .pixels = {p_width, p_height}};
    PlaceRectangle();
    emit Moved();
}

void NewMinimap::OnFrame()
{
    // Recorded even when not hovering, so that entering the minimap brings no jump from an old
    // position.
    const Vec2 movement = Input::PointerPosition() - std::exchange(_lastPointer, Input::PointerPosition());
    if (!_isMouseOverMiniMap)
        return;
    const Lens before = minimapCamera;
    FollowPointer(movement);
    if (minimapCamera == before)
        return;
    PlaceRectangle();
    emit Moved();
}

void NewMinimap::FollowPointer(Vec2 p_mouseMovement)
{
    const float size = minimapCamera.size;
    const bool isFar = size > kFarSize;
    if (Input::TouchCount() == 2)
        return Zoom(PinchGrowth() * (isFar ? 0.1f : 0.05f), kClosestPinch, kWidestPinch);
    if (Input::TouchCount() == 1)
        return Drag(Input::Touches()[0].delta, isFar ? 0.25f : 0.05f);
    if (WheelScroll() != 0)
        Zoom(Input::WheelDelta() * (size > kFastWheelAboveSize ? 15 : 5), kClosestWheel, kWidestWheel);
    // The frame of the press is left out, since its movement came before the drag.
    if (_dragging && !Input::WasPressed(KeyCode::Mouse0))
        Drag(p_mouseMovement, isFar ? 1 : size > kNearSize ? 0.5f : 0.2f);
}

void NewMinimap::Zoom(float p_change, float p_closest, float p_widest)
{
    // A map too large for the fixed limit can still be zoomed out until it is whole.
    minimapCamera.size = Clamp(minimapCamera.size - p_change, p_closest, std::max(p_widest, _wholeMapSize));
}

void NewMinimap::Drag(Vec2 p_pixels, float p_unitsPerPixel)
{
    // Pixels count downwards and the map upwards, hence the negated y. Subtracting makes the map
    // follow the pointer.
    const Vec2 moved = minimapCamera.position - Vec2{p_pixels.x, -p_pixels.y} * p_unitsPerPixel;
    minimapCamera.position = {Clamp(moved.x, 0, MapExtent().x), Clamp(moved.y, 0, MapExtent().y)};
}

void NewMinimap::OnPress()
{
    _dragging = true;
    _clickDownTime = Scheduler::Time();
}

void NewMinimap::OnRelease(float p_x, float p_y)
{
    _dragging = false;
    const Vec2 target = minimapCamera.ToWorld({p_x, p_y});
    // Only time tells a click from a drag, so a quick drag also moves the main camera.
    if (Scheduler::Time() - _clickDownTime < kLongestClick && minimapCamera.Shows(target))
        CameraGO::instance->MoveCameraToPosition(target);
}

void NewMinimap::PlaceRectangle()
{
    const Lens& main = CameraGO::instance->cam;
    const Vec2 corner = minimapCamera.ToPixel(main.ToWorld(main.corner));
    const Vec2 extent = main.HalfExtent() * (2 * minimapCamera.PixelsPerUnit());
    rectangle = QRectF(corner.x, corner.y, extent.x, extent.y);
}
