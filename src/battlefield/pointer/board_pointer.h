#pragma once

#include "engine/scene_object.h"
#include "engine/vec2.h"

#include <functional>

class TileGO;
class UnitGO;

// Hands the pointer to the counter that is shown under it, and then to the hex. It also times presses and touches:
// InterfaceState::LeftClickTime and the stopwatches of GestureState are kept here.
class BoardPointer : public SceneObject {
public:
    static inline BoardPointer* instance = nullptr;

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

    // With the camera on the left button, a long press is a drag instead. A press that began on a panel, such as on its
    // scroll bar, is no click on the board wherever it is let go.
    static bool IsClick();
    // The computer's units take no orders from the pointer.
    static bool CanGiveOrders();

    TileGO* HoveredHex() const { return _hex; }

    // The hex at a pixel of the window, or null. Set by whoever shows the board.
    std::function<TileGO*(Vec2 p_pixel)> findHex;

private:
    void TimeTouches();
    static void NotePresses();
    void Hover(TileGO* p_hex);

    TileGO* _hex = nullptr;
    Handle<UnitGO> _counter;
    bool _wasOnCounter = false;
    int _touchCount = 0;
    static inline bool _isPressOnInterface = false;
};
