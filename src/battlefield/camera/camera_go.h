#pragma once

#include "battlefield/battle_state.h"
#include "battlefield/camera/lens.h"
#include "engine/scene_object.h"

#include <QObject>

class Unit;

// Pans and zooms the view of the map. No rule depends on it, and a battle without a screen may have none.
class CameraGO : public QObject, public SceneObject, public GestureState {
public:
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float minZoom = 5;
    static constexpr float maxZoom = 100;
    // Zoomed out further, small figures over the counters would only be noise.
    static constexpr float kFineDetailUpToSize = 70;

    static inline CameraGO* instance = nullptr;
    static inline bool isZooming = false;

    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnRemove() override;

    Vec2 Position() const { return cam.position; }
    void SetPosition(Vec2 p_position);
    float Size() const { return cam.size; }
    void SetSize(float p_size);
    bool IsWithinFOV(Vec2 p_worldPoint) const { return cam.Shows(p_worldPoint); }
    void MoveCameraToPosition(Vec2 p_target, float p_seconds = kGlideSeconds);

    // Seen from afar, the counters that can still act fade out and in.
    bool IsBlinking() const { return _blink.IsRunning(); }
    float BlinkAlpha() const;
    double SecondsToNextBlinkStep() const;
    static bool CanStillAct(const Unit& p_unit);

    Lens cam;

private:
    bool CheckTouchInput();
    void CheckMouseInput();
    void ZoomingPC();
    void CheckKeyboardInput();
    void MoveCameraWithEdge();
    void Pan(bool p_up, bool p_down, bool p_left, bool p_right);
    void ControlBlink();
    void OpenOnOwnSide();
    Routine CR_LerpFromTo(Vec2 p_from, Vec2 p_to, float p_seconds);

    Lens _announced;
    Vec2 _limit;
    float _targetZoom = cam.size;
    Routine _glide;
    Stopwatch _blink;

    Vec2 _mouseClickPos;
    Vec2 _lastPointer;
    bool _isMouseInUse = false;
    bool _panning = false;

    Vec2 _touchStart;
    bool _isReset = false;
    bool _prevTwoFingers = false;
    bool _isTouchOnMap = false;
};

// How much further apart the two fingers are than a frame ago, in pixels.
float PinchGrowth();
// The wheel's turn in this frame, on the scale that the zoom factors are tuned to.
float WheelScroll();
