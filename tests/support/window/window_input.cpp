/*
 * Plays mouse, wheel, touch and key input into the window under test, at points in its own
 * coordinates. Longer gestures are built from the short ones, with Settle between their steps so
 * that the window can react to each; Tap alone leaves it out between press and release.
 */
#include "support/window/window_test.h"

#include <QTest>

namespace {
constexpr int kStepsOfAGesture = 6;

QPoint Between(QPoint p_from, QPoint p_to, int p_step)
{
    // Multiplying before dividing keeps the end exact: from 0 to 100, step 1 gives 17 (QPoint
    // rounds 16.67) and step 6 gives 100.
    return p_from + (p_to - p_from) * p_step / kStepsOfAGesture;
}

QPointingDevice* TouchScreen()
{
    // Created once, so that the press, moves and release of a gesture come from the same device.
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}
} // namespace

void WindowTest::Hover(QPoint p_point)
{
    QTest::mouseMove(&Window(), p_point);
    Settle();
}

void WindowTest::Click(QPoint p_point, Qt::MouseButton p_button)
{
    Hover(p_point);
    QTest::mouseClick(&Window(), p_button, {}, p_point);
    Settle();
}

void WindowTest::Drag(QPoint p_from, QPoint p_to, Qt::MouseButton p_button)
{
    Hover(p_from);
    QTest::mousePress(&Window(), p_button, {}, p_from);
    // Step 0 stays on the pressed point, and the last step reaches p_to before the button is
    // released there.
    for (int step = 0; step <= kStepsOfAGesture; ++step)
        Hover(Between(p_from, p_to, step));
    QTest::mouseRelease(&Window(), p_button, {}, p_to);
    Settle();
}

void WindowTest::Wheel(QPoint p_point, int p_notches)
{
    Hover(p_point);
    QWheelEvent event(p_point, Window().mapToGlobal(p_point), {}, {0, p_notches * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Window(), &event);
    Settle();
}

void WindowTest::TouchDown(QPoint p_point)
{
    // The temporary sequence sends its event when it is destroyed, at the end of the statement.
    QTest::touchEvent(&Window(), TouchScreen()).press(0, p_point);
    Settle();
}

void WindowTest::TouchUp(QPoint p_point)
{
    QTest::touchEvent(&Window(), TouchScreen()).release(0, p_point);
    Settle();
}

// Nothing is drawn in between, so that a slow machine cannot turn it into a long press.
void WindowTest::Tap(QPoint p_point)
{
    QTest::touchEvent(&Window(), TouchScreen()).press(0, p_point).commit(false);
    TouchUp(p_point);
}

void WindowTest::Swipe(QPoint p_from, QPoint p_to)
{
    TouchDown(p_from);
    for (int step = 1; step <= kStepsOfAGesture; ++step) {
        QTest::touchEvent(&Window(), TouchScreen()).move(0, Between(p_from, p_to, step));
        Settle();
    }
    TouchUp(p_to);
}

void WindowTest::Pinch(QPoint p_centre, int p_from, int p_to)
{
    // The distances are between the fingers, so each takes half: 100 to 200 moves them from 50 to
    // 100 pixels either side of the centre.
    const QPoint first(p_from / 2, 0);
    const QPoint last(p_to / 2, 0);
    QTest::touchEvent(&Window(), TouchScreen()).press(0, p_centre - first).press(1, p_centre + first);
    Settle();
    for (int step = 1; step <= kStepsOfAGesture; ++step) {
        const QPoint reach = Between(first, last, step);
        QTest::touchEvent(&Window(), TouchScreen()).move(0, p_centre - reach).move(1, p_centre + reach);
        Settle();
    }
    QTest::touchEvent(&Window(), TouchScreen()).release(0, p_centre - last).release(1, p_centre + last);
    Settle();
}

void WindowTest::KeyDown(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers)
{
    QTest::keyPress(&Window(), p_key, p_modifiers);
    Settle();
}

void WindowTest::KeyUp(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers)
{
    QTest::keyRelease(&Window(), p_key, p_modifiers);
    Settle();
}

void WindowTest::Press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers)
{
    KeyDown(p_key, p_modifiers);
    KeyUp(p_key, p_modifiers);
}

void WindowTest::Type(const QString& p_field, const QString& p_text)
{
    Click(p_field);
    Retype(p_text);
}

void WindowTest::Retype(const QString& p_text)
{
    // Works on whatever has the focus, which Type gives by its click; an empty text just clears
    // the field.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    for (const QChar letter : p_text) {
        // Qt's letter key codes are those of the capitals, so 'a' goes as Key_A with the text "a".
        QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key(letter.toUpper().unicode()), QString(letter),
                            Qt::NoModifier);
        Settle();
    }
}
