/*
 * Keeps the registered scenes and the objects of the active one, and drives those objects through
 * each frame. Adopt takes ownership of an object and lists it for the handlers it wants.
 * RunFrameHandlers begins new objects before it gives out frames, and RunLateFrameHandlers serves
 * the late ones. Destroying and loading merely leave a note for SettleBetweenFrames, which frees
 * objects and so must not be called from inside a handler.
 */
#include "engine/scenes.h"

#include "engine/containers.h"
#include "engine/error.h"

#include <map>

namespace {

struct Scene {
    QString name;
    std::function<void()> build;
};

std::map<int, Scene> registered;

struct State {
    int activeIndex = -1;
    std::optional<int> pendingIndex;
    std::function<void()> betweenScenes;
    std::vector<std::unique_ptr<SceneObject>> objects;
    // This list and the two below hold plain pointers into objects, so FreeDestroyed must prune
    // them before it frees anything.
    std::vector<SceneObject*> notBegun;
    std::vector<SceneObject*> framed;
    std::vector<SceneObject*> lateFramed;
    bool hasDestroyed = false;
} state;

void BeginNewObjects()
{
    for (;;) {
        // Rebuilt on every round, because OnBegin may create, show or hide objects. Hidden ones
        // stay listed until they are shown.
        auto ready = state.notBegun | std::views::filter(&SceneObject::IsShown);
        if (ready.empty())
            return;
        SceneObject* object = *std::ranges::min_element(ready, {}, &SceneObject::BeginOrder);
        // Taken off before the call, so that a failing OnBegin is not repeated.
        std::erase(state.notBegun, object);
        Scheduler::RunGuarded([object] { object->OnBegin(); });
    }
}

// By index, because a handler may create objects. A scene that is about to be replaced gets no more frames: the game
// under it may already be another one.
void RunHandlers(const std::vector<SceneObject*>& p_objects, void (SceneObject::*p_handler)())
{
    for (size_t i = 0; i < p_objects.size() && !state.pendingIndex; ++i) {
        SceneObject* object = p_objects[i];
        // An object that a handler creates in this frame, if it has a begin handler, has to wait
        // for the next one.
        if (object->IsShown() && !Contains(state.notBegun, object))
            Scheduler::RunGuarded([object, &p_handler] { (object->*p_handler)(); });
    }
}

// Routines go first, since their locals may refer to their owners; then objects, the youngest first.
void FreeDestroyed()
{
    Routine::FreeAbandoned();
    if (!std::exchange(state.hasDestroyed, false))
        return;
    for (auto* list : {&state.notBegun, &state.framed, &state.lateFramed})
        std::erase_if(*list, std::mem_fn(&SceneObject::IsDestroyed));
    // Resetting leaves nulls in place, so the vector keeps its shape while destructors run.
    for (auto& object : state.objects | std::views::reverse)
        if (object->IsDestroyed())
            object.reset();
    std::erase(state.objects, nullptr);
}

} // namespace

SceneEvents& SceneEvents::Get()
{
    static SceneEvents events;
    return events;
}

void Scenes::Register(int p_index, const QString& p_name, std::function<void()> p_build)
{
    // Together with the assignment below this keeps both names and indices unique.
    std::erase_if(registered, [&](const auto& p_entry) { return p_entry.second.name == p_name; });
    registered[p_index] = {p_name, std::move(p_build)};
}

void Scenes::Load(const QString& p_name, std::function<void()> p_between)
{
    for (const auto& [index, scene] : registered)
        if (scene.name == p_name)
            return Load(index, std::move(p_between));
    throw Error(QString("There is no scene \"%1\"").arg(p_name));
}

void Scenes::Load(int p_index, std::function<void()> p_between)
{
    if (!registered.contains(p_index))
        throw Error(QString("There is no scene %1").arg(p_index));
    // Another call before SettleBetweenFrames replaces both the scene and its in-between step.
    state.pendingIndex = p_index;
    state.betweenScenes = std::move(p_between);
    Scheduler::RequestFrame();
}

bool Scenes::IsLoadPending()
{
    return state.pendingIndex.has_value();
}

QString Scenes::ActiveName()
{
    const auto active = registered.find(state.activeIndex);
    return active == registered.end() ? QString() : active->second.name;
}

int Scenes::ActiveIndex()
{
    return state.activeIndex;
}

std::vector<SceneObject*> Scenes::Objects()
{
    // A copy, so that callers can go through it while handlers create objects.
    std::vector<SceneObject*> living;
    for (const auto& object : state.objects)
        if (object && !object->IsDestroyed())
            living.push_back(object.get());
    return living;
}

void Scenes::Quit()
{
    emit SceneEvents::Get().QuitRequested();
}

void Scenes::NotifyAppQuit()
{
    for (SceneObject* object : Objects())
        Scheduler::RunGuarded([object] { object->OnAppQuit(); });
}

void Scenes::NotifyAppFocus(bool p_hasFocus)
{
    for (SceneObject* object : Objects())
        Scheduler::RunGuarded([=] { object->OnAppFocus(p_hasFocus); });
}

void Scenes::Adopt(std::unique_ptr<SceneObject> p_object, Handlers p_handlers)
{
    SceneObject* object = state.objects.emplace_back(std::move(p_object)).get();
    if (p_handlers.begin)
        state.notBegun.push_back(object);
    if (p_handlers.frame)
        state.framed.push_back(object);
    if (p_handlers.lateFrame)
        state.lateFramed.push_back(object);
    Scheduler::RequestFrame();

    // If OnCreate itself shows a hidden object, SetShown has already called OnShow, and a second
    // call must not follow.
    const bool startsShown = object->IsShown();
    object->OnCreate();
    if (startsShown && object->IsShown())
        object->OnShow();
}

void Scenes::RunFrameHandlers()
{
    BeginNewObjects();
    RunHandlers(state.framed, &SceneObject::OnFrame);
}

void Scenes::RunLateFrameHandlers()
{
    RunHandlers(state.lateFramed, &SceneObject::OnLateFrame);
}

void Scenes::SettleBetweenFrames()
{
    FreeDestroyed();
    if (!state.pendingIndex)
        return;
    // Both are taken out first, because Unload resets the whole state. A Load made during the
    // in-between step or the build comes after that reset, and stays pending for the next
    // settling.
    const int index = *state.pendingIndex;
    const std::function<void()> between = std::move(state.betweenScenes);
    Unload();
    if (between)
        Scheduler::RunGuarded(between);
    state.activeIndex = index;
    Scheduler::RunGuarded(registered.at(index).build);
    emit SceneEvents::Get().Loaded(ActiveName());
}

void Scenes::NoteDestroyed()
{
    state.hasDestroyed = true;
}

void Scenes::Unload()
{
    if (state.activeIndex >= 0)
        emit SceneEvents::Get().Unloading();
    // OnHide or OnRemove may create new objects, so this repeats until none is left.
    do {
        for (const auto objects = Objects(); SceneObject * object : objects | std::views::reverse)
            Scheduler::RunGuarded([object] { object->Destroy(); });
        FreeDestroyed();
    } while (!state.objects.empty());
    state = {};
}
