/*
 * Shows, hides and destroys a scene object, calling its handlers on the way.
 */
#include "engine/scene_object.h"

#include "engine/scenes.h"

void SceneObject::SetShown(bool p_isShown)
{
    if (_isShown == p_isShown || IsDestroyed())
        return;
    _isShown = p_isShown;
    Scheduler::RequestFrame();
    OnShownChanged();
    if (p_isShown)
        OnShow();
    else
        OnHide();
}

void SceneObject::Destroy()
{
    // A second call, even from OnHide or OnRemove, does nothing.
    if (std::exchange(_isRemoving, true))
        return;
    // Comes before MarkDestroyed, because SetShown ignores a destroyed object.
    SetShown(false);
    OnRemove();
    MarkDestroyed();
    Scenes::NoteDestroyed();
}

void SceneObject::DestroyAfter(float p_seconds)
{
    Invoke(p_seconds, [this] { Destroy(); });
}
