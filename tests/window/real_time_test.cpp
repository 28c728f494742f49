/*
 * Measures the window against the real clock: an idle game must draw next to nothing and a held
 * key must bring the frames back, while display settings must show in a picture grabbed from the
 * open window.
 */
#include "app/frame_loop.h"
#include "app/window_display.h"
#include "battlefield/view/canvas_node.h"
#include "engine/input.h"
#include "engine/scheduler.h"
#include "support/window/window_test.h"

#include <QSignalSpy>
#include <QTest>

using RealTime = WindowTest;

TEST_F(RealTime, FramesAreRareUntilAKeyIsHeld)
{
    const FrameLoop frames(Window());
    QTest::qWait(100);
    // Counted after a first 100 ms, so that frames owed to the opening are not held against the
    // idle half second.
    const int64_t before = Scheduler::FrameCount();
    const QSignalSpy drawn(&Window(), &QQuickWindow::frameSwapped);
    QTest::qWait(500);
    EXPECT_LE(Scheduler::FrameCount() - before, 5);
    EXPECT_LE(drawn.count(), 1);

    QTest::keyPress(&Window(), Qt::Key_W);
    // Still counted from the same start: with at most 5 idle frames among them, more than 25 must
    // come from the held key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Scheduler::FrameCount() - before > 30; }));
    EXPECT_TRUE(Input::IsHeld(KeyCode::W));
}

TEST_F(RealTime, DisplaySettingsReachTheOpenWindow)
{
    Enter("MainMenu");
    FrameLoop frames(Window());
    WindowDisplay display(Window(), frames);
    display.SetResolution({1024, 768}, false);
    display.SetAntiAliasing(4);
    display.SetVsync(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isExposed(); }));
    EXPECT_EQ(CanvasNode::samples, 4);
    Settle();
    const QImage picture = Window().grabWindow();
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    EXPECT_NE(picture.pixel(picture.rect().center()), qRgb(0, 0, 0));
}
