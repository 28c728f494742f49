#pragma once

#include "engine/scene_object.h"

#include <QObject>

class SceneEvents : public QObject {
    Q_OBJECT

public:
    static SceneEvents& Get();

signals:
    // The scene's objects are all still there.
    void Unloading();
    // The scene's objects are created, and have not begun yet.
    void Loaded(const QString& p_name);
    void QuitRequested();
};

namespace SceneNames {

inline constexpr QLatin1StringView kMainMenu{"MainMenu"};
inline constexpr QLatin1StringView kGame{"Game"};
inline constexpr QLatin1StringView kMapEditor{"MapEditor"};

} // namespace SceneNames

namespace Scenes {

// p_build creates the scene's objects. Registering a name again replaces it.
void Register(int p_index, const QString& p_name, std::function<void()> p_build);

// The change waits until the frame is over, so the caller's own objects stay good. p_between runs once the old scene is
// gone and before the new one is built.
void Load(const QString& p_name, std::function<void()> p_between = {});
void Load(int p_index, std::function<void()> p_between = {});
bool IsLoadPending();
// Empty and -1 while there is no scene.
QString ActiveName();
int ActiveIndex();

// The living objects in the order of their creation.
std::vector<SceneObject*> Objects();

// Asks the window to close, which then calls NotifyAppQuit.
void Quit();
void NotifyAppQuit();
void NotifyAppFocus(bool p_hasFocus);

struct Handlers {
    bool begin;
    bool frame;
    bool lateFrame;
};
void Adopt(std::unique_ptr<SceneObject> p_object, Handlers p_handlers);

// Only objects that override a frame handler are visited each frame, so thousands of counters cost nothing.
template <std::derived_from<SceneObject> T, class... Arguments> T* Create(Arguments&&... p_arguments)
{
    using Inherited = void (SceneObject::*)();
    auto object = std::make_unique<T>(std::forward<Arguments>(p_arguments)...);
    T* created = object.get();
    Adopt(std::move(object), {.begin = !std::is_same_v<decltype(&T::OnBegin), Inherited>,
                              .frame = !std::is_same_v<decltype(&T::OnFrame), Inherited>,
                              .lateFrame = !std::is_same_v<decltype(&T::OnLateFrame), Inherited>});
    return created;
}

// For the scheduler and for SceneObject.
void RunFrameHandlers();
void RunLateFrameHandlers();
void SettleBetweenFrames();
void NoteDestroyed();
void Unload();

} // namespace Scenes
