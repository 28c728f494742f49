/*
 * Turns the window's Qt input events into calls on Input, and keeps Input told whether the pointer
 * is over the interface and whether the player is typing. Feed sorts an event by its type and
 * hands it to the handler for keys, mouse or touches. Mouse and touch both go through MovePointer
 * first, so that the pointer and the interface flag are up to date before a button, a wheel step
 * or a touch is fed. Refresh repeats the tests without an event, for a scene that changes under a
 * resting pointer.
 */
#include "app/input_feed.h"

#include "engine/input.h"
#include "ui/widgets/app.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A notch of an ordinary wheel reports 120, which becomes 1; a finer device that reports 30 gives
// 0.25.
constexpr float kWheelNotch = QWheelEvent::DefaultDeltasPerStep;

Vec2 ToVec2(QPointF p_point)
{
    return {float(p_point.x()), float(p_point.y())};
}

bool Covers(const QQuickItem& p_item, QPointF p_position)
{
    return p_item.contains(p_item.mapFromScene(p_position));
}

// A label takes buttons only for the sake of its links, and the layer of pop-ups only to close them.
bool TakesPointer(const QQuickItem& p_item)
{
    return p_item.acceptedMouseButtons() != Qt::NoButton && !p_item.inherits("QQuickText") &&
           !p_item.inherits("QQuickOverlay");
}

// Searches the tree depth first. An invisible item rules out its whole subtree, and so does a
// clipping one that the position misses. Other items are searched even when missed, as children
// may stick out of their parent. A map item does not count itself, but a button inside it does.
bool HasInterfaceAt(const QQuickItem& p_parent, QPointF p_position)
{
    return std::ranges::any_of(p_parent.childItems(), [p_position](const QQuickItem* p_item) {
        if (!p_item->isVisible() || (p_item->clip() && !Covers(*p_item, p_position)))
            return false;
        if (TakesPointer(*p_item) && Covers(*p_item, p_position) && !p_item->property("isMap").toBool())
            return true;
        return HasInterfaceAt(*p_item, p_position);
    });
}

bool IsInPopup(const QQuickItem* p_item)
{
    return p_item && (p_item->inherits("QQuickPopupItem") || IsInPopup(p_item->parentItem()));
}

// A stationary point would come out as Moved here, so FeedTouches leaves those out beforehand.
TouchPhase PhaseOf(const QEventPoint& p_point)
{
    switch (p_point.state()) {
    case QEventPoint::Pressed: return TouchPhase::Began;
    case QEventPoint::Released: return TouchPhase::Ended;
    default: return TouchPhase::Moved;
    }
}
} // namespace

void InputFeed::Feed(const QInputEvent& p_event)
{
    switch (p_event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return FeedKey(static_cast<const QKeyEvent&>(p_event));
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: return FeedMouse(static_cast<const QSinglePointEvent&>(p_event));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return FeedTouches(static_cast<const QTouchEvent&>(p_event));
    // Cancelled touches get no end of their own, so whatever is held is let go at once.
    case QEvent::TouchCancel: return Input::ReleaseAll();
    default: return;
    }
}

// Not while input is still on its way to the game: the click that closed a panel did not land on the map.
void InputFeed::Refresh()
{
    if (Input::IsBusy())
        return;
    Input::SetTyping(IsTyping());
    const bool isOver = HasInterfaceAt(*_window.contentItem(), _app.Pointer());
    if (std::exchange(_isOverInterface, isOver) != isOver)
        Input::FeedPointerOverInterface(isOver);
}

void InputFeed::FeedKey(const QKeyEvent& p_event)
{
    const bool isDown = p_event.type() == QEvent::KeyPress;
    const KeyCode key = KeyCodeFromQt(p_event.key(), p_event.modifiers(), p_event.nativeVirtualKey());
    // A pop-up with the focus keeps key presses from the game, but releases still pass: a key that
    // was down when the pop-up opened would otherwise stay down.
    if (p_event.isAutoRepeat() || key == KeyCode::None || (isDown && IsInPopup(_window.activeFocusItem())))
        return;
    if (isDown)
        Input::SetTyping(IsTyping());
    Input::FeedKey(key, isDown);
}

void InputFeed::FeedMouse(const QSinglePointEvent& p_event)
{
    // Qt repeats as a mouse the touches that no control took.
    if (p_event.deviceType() == QInputDevice::DeviceType::TouchScreen)
        return;
    MovePointer(p_event.position(), false);
    const bool isPress = p_event.type() == QEvent::MouseButtonPress;
    if (isPress)
        EndTypingOutside(p_event.position());
    // A wheel event and a plain move both carry NoButton, so neither reaches FeedKey.
    if (p_event.type() == QEvent::Wheel)
        Input::FeedWheel(float(static_cast<const QWheelEvent&>(p_event).angleDelta().y()) / kWheelNotch);
    else if (p_event.button() != Qt::NoButton)
        Input::FeedKey(KeyCodeFromQt(p_event.button()), isPress);
}

void InputFeed::FeedTouches(const QTouchEvent& p_event)
{
    if (p_event.points().isEmpty())
        return;
    const QPointF first = p_event.points().first().position();
    MovePointer(first, true);
    if (p_event.type() == QEvent::TouchBegin)
        EndTypingOutside(first);
    for (const QEventPoint& point : p_event.points())
        if (point.state() != QEventPoint::Stationary)
            Input::FeedTouch(point.id(), PhaseOf(point), ToVec2(point.position()));
}

void InputFeed::MovePointer(QPointF p_position, bool p_isFinger)
{
    _app.SetPointer(p_position, p_isFinger);
    // While a pop-up has the focus, the pointer counts as over the interface wherever it is.
    _isOverInterface = IsInPopup(_window.activeFocusItem()) || HasInterfaceAt(*_window.contentItem(), p_position);
    Input::FeedPointerOverInterface(_isOverInterface);
    Input::FeedPointer(ToVec2(p_position));
}

void InputFeed::EndTypingOutside(QPointF p_position)
{
    // IsTyping comes first because it also proves that there is a focus item to dereference.
    if (IsTyping() && !Covers(*_window.activeFocusItem(), p_position))
        _window.activeFocusItem()->setFocus(false);
}

bool InputFeed::IsTyping() const
{
    const QQuickItem* item = _window.activeFocusItem();
    return item && item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}
