#pragma once

#include "engine/routine.h"
#include "engine/scheduler.h"

// Something that lives in a scene, which makes it (Scenes::Create), calls its handlers and frees it between frames.
// A hidden object gets no frames, but its routines and delayed calls go on.
class SceneObject : public Tracked {
public:
    virtual ~SceneObject() = default;

    virtual void OnCreate() {}
    // Before the first frame in which it is shown.
    virtual void OnBegin() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    // Also right after OnCreate, unless it starts hidden.
    virtual void OnShow() {}
    // Also right before OnRemove, if it is shown.
    virtual void OnHide() {}
    virtual void OnRemove() {}
    virtual void OnAppQuit() {}
    virtual void OnAppFocus(bool /*p_hasFocus*/) {}

    // Objects that begin in the same frame do so lowest first, and otherwise in the order of their creation.
    virtual int BeginOrder() const { return 0; }

    bool IsShown() const { return _isShown; }
    void SetShown(bool p_isShown);

    void Invoke(float p_seconds, std::function<void()> p_call) { Scheduler::After(p_seconds, this, std::move(p_call)); }

    // Handles read null and its routines end at once; plain pointers to it stay good until the frame is over.
    void Destroy();
    void DestroyAfter(float p_seconds);

protected:
    explicit SceneObject(bool p_isShown = true) : _isShown(p_isShown) {}

    // Comes before OnShow or OnHide, for a base class that has to know whatever its heirs override.
    virtual void OnShownChanged() {}
    // Hidden because its scene goes, rather than closed by the player.
    bool IsRemoving() const { return _isRemoving; }

private:
    bool _isShown;
    bool _isRemoving = false;
};
