#pragma once

#include <QPointF>

class App;
class QInputEvent;
class QKeyEvent;
class QQuickWindow;
class QSinglePointEvent;
class QTouchEvent;

// Passes the window's events on to Input, before the controls see them.
//
// The pointer is over the interface when it is over anything that takes mouse buttons. An item that is part of the
// map says so with `property bool isMap: true`.
class InputFeed {
public:
    InputFeed(QQuickWindow& p_window, App& p_app) : _window(p_window), _app(p_app) {}

    void Feed(const QInputEvent& p_event);
    void Refresh();

private:
    void FeedKey(const QKeyEvent& p_event);
    void FeedMouse(const QSinglePointEvent& p_event);
    void FeedTouches(const QTouchEvent& p_event);
    void MovePointer(QPointF p_position, bool p_isFinger);
    void EndTypingOutside(QPointF p_position);
    bool IsTyping() const;

    QQuickWindow& _window;
    App& _app;
    bool _isOverInterface = false;
};
