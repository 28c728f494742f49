/*
 * Feeds raw key, pointer and touch events to Input and checks what each frame shows of them. Fed
 * events wait until BeginFrame, which may spread one batch over several frames so that no short
 * press or touch is lost. The last test covers the translation of Qt keys to numbers and names.
 */
#include "engine/input.h"
#include "support/engine_test.h"

namespace {

using enum KeyCode;
using InputTest = EngineTest;

TEST_F(InputTest, AQuickClickIsSeenWholeWhereItHappenedAndWithItsModifier)
{
    Input::FeedKey(LeftControl, true);
    Input::FeedPointer({10, 20});
    Input::FeedKey(Mouse0, true);
    Input::FeedKey(Mouse0, false);
    Input::FeedKey(LeftControl, false);
    Input::FeedPointer({500, 500});

    // The press and the release get a frame each, though they were fed together. The pointer stays
    // at (10, 20) and Control stays held through the release, and the move to (500, 500) is shown
    // only in the third frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::WasPressed(Mouse0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::WasReleased(Mouse0));
    EXPECT_TRUE(Input::IsHeld(LeftControl));
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerPosition(), Vec2(500, 500));
    Input::BeginFrame();
    EXPECT_FALSE(Input::IsBusy());
}

TEST_F(InputTest, AFingerBeginsMovesAndStaysListedForTheFrameOfItsEnd)
{
    Input::FeedTouch(7, TouchPhase::Began, {1, 1});
    Input::FeedTouch(7, TouchPhase::Moved, {2, 1});
    Input::FeedTouch(7, TouchPhase::Moved, {5, 1});
    Input::BeginFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    Input::BeginFrame();
    // The start has a frame to itself, and the two moves after it are joined into one: from 1 to 5
    // gives a delta of 4.
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(4, 0));

    Input::ReleaseAll();
    Input::BeginFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(KeyCodeTest, QtKeysGetTheirStoredNumbersAndNames)
{
    // The keypad modifier tells apart keys that share a Qt code, and the third argument does so
    // for the left and right Control. A key without a counterpart becomes 0, "None".
    const struct {
        KeyCode key;
        int number;
        const char* name;
    } cases[] = {
        {KeyCodeFromQt(Qt::Key_W), 119, "W"},
        {KeyCodeFromQt(Qt::Key_BracketRight), 93, "RightBracket"},
        {KeyCodeFromQt(Qt::Key_1), 49, "Alpha1"},
        {KeyCodeFromQt(Qt::Key_1, Qt::KeypadModifier), 257, "Keypad1"},
        {KeyCodeFromQt(Qt::Key_Delete), 127, "Delete"},
        {KeyCodeFromQt(Qt::Key_Delete, Qt::KeypadModifier), 266, "KeypadPeriod"},
        {KeyCodeFromQt(Qt::Key_F10), 291, "F10"},
        {KeyCodeFromQt(Qt::Key_Control, {}, 0xffe3), 306, "LeftControl"},
        {KeyCodeFromQt(Qt::Key_Control, {}, 0xffe4), 305, "RightControl"},
        {KeyCodeFromQt(Qt::RightButton), 324, "Mouse1"},
        {KeyCodeFromQt(Qt::Key_VolumeUp), 0, "None"},
        {KeyCode(373), 373, "Joystick2Button3"},
    };
    for (const auto& [key, number, name] : cases) {
        EXPECT_EQ(int(key), number);
        EXPECT_EQ(KeyName(key), name);
    }
}

} // namespace
