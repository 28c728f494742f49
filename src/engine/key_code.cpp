/*
 * Translates Qt's keys and mouse buttons into KeyCode and gives a code its display name. Lookups
 * answer None for what they do not find, which lets KeyCodeFromQt try one rule after another,
 * ending with the table of named keys. Runs of consecutive codes are translated by their distance
 * from the first.
 */
#include "engine/key_code.h"

#include <QMetaEnum>
#include <bit>
#include <span>

namespace {

using enum KeyCode;

struct Mapping {
    int from;
    KeyCode to;
};

constexpr Mapping kRightHandKeysyms[] = {
    {0xffe2, RightShift}, {0xffe4, RightControl}, {0xffe8, RightCommand}, {0xffea, RightAlt}, {0xffec, RightSystem},
};

// Without Num Lock the digits arrive as the cursor keys printed beneath them.
constexpr Mapping kKeypadKeys[] = {
    {Qt::Key_Period, KeypadPeriod},
    {Qt::Key_Comma, KeypadPeriod},
    {Qt::Key_Delete, KeypadPeriod},
    {Qt::Key_Slash, KeypadDivide},
    {Qt::Key_Asterisk, KeypadMultiply},
    {Qt::Key_Minus, KeypadMinus},
    {Qt::Key_Plus, KeypadPlus},
    {Qt::Key_Equal, KeypadEquals},
    {Qt::Key_Insert, Keypad0},
    {Qt::Key_End, Keypad1},
    {Qt::Key_Down, Keypad2},
    {Qt::Key_PageDown, Keypad3},
    {Qt::Key_Left, Keypad4},
    {Qt::Key_Clear, Keypad5},
    {Qt::Key_Right, Keypad6},
    {Qt::Key_Home, Keypad7},
    {Qt::Key_Up, Keypad8},
    {Qt::Key_PageUp, Keypad9},
};

// Keypad versions of keys such as Delete and Home are caught by KeypadKey before this table is
// asked. Key_Enter stands here because kKeypadKeys lacks it.
constexpr Mapping kNamedKeys[] = {
    {Qt::Key_Backspace, Backspace},
    {Qt::Key_Tab, Tab},
    {Qt::Key_Backtab, Tab},
    {Qt::Key_Clear, Clear},
    {Qt::Key_Return, Return},
    {Qt::Key_Enter, KeypadEnter},
    {Qt::Key_Pause, Pause},
    {Qt::Key_Escape, Escape},
    {Qt::Key_Delete, Delete},
    {Qt::Key_Up, UpArrow},
    {Qt::Key_Down, DownArrow},
    {Qt::Key_Right, RightArrow},
    {Qt::Key_Left, LeftArrow},
    {Qt::Key_Insert, Insert},
    {Qt::Key_Home, Home},
    {Qt::Key_End, End},
    {Qt::Key_PageUp, PageUp},
    {Qt::Key_PageDown, PageDown},
    {Qt::Key_NumLock, NumLock},
    {Qt::Key_CapsLock, CapsLock},
    {Qt::Key_ScrollLock, ScrollLock},
    {Qt::Key_Shift, LeftShift},
    {Qt::Key_Control, LeftControl},
    {Qt::Key_Alt, LeftAlt},
    {Qt::Key_Meta, LeftCommand},
    {Qt::Key_Super_L, LeftSystem},
    {Qt::Key_Super_R, RightSystem},
    {Qt::Key_AltGr, AltGr},
    {Qt::Key_Help, Help},
    {Qt::Key_Print, Print},
    {Qt::Key_SysReq, SysReq},
    {Qt::Key_Menu, Menu},
};

KeyCode LookUp(std::span<const Mapping> p_mappings, int p_from)
{
    const auto found = std::ranges::find(p_mappings, p_from, &Mapping::from);
    return found == p_mappings.end() ? None : found->to;
}

// Both sides must number the run without gaps: Key_7 is 7 steps past Key_0 and so becomes Keypad7.
KeyCode Offset(KeyCode p_first, int p_steps)
{
    return KeyCode(int(p_first) + p_steps);
}

KeyCode KeypadKey(int p_key)
{
    return p_key >= Qt::Key_0 && p_key <= Qt::Key_9 ? Offset(Keypad0, p_key - Qt::Key_0) : LookUp(kKeypadKeys, p_key);
}

} // namespace

QString KeyName(KeyCode p_key)
{
    constexpr int kFirstJoystickButton = 330;
    constexpr int kButtonsPerJoystick = 20;
    constexpr int kLastJoystick = 8;

    if (const char* name = QMetaEnum::fromType<KeyCode>().valueToKey(int(p_key)))
        return name;
    if (int(p_key) < kFirstJoystickButton)
        return QString::number(int(p_key));
    // Code 330 divides into 0 and 0 and becomes JoystickButton0; 350 divides into 1 and 0 and
    // becomes Joystick1Button0. The last such code is 509, since 510 would be joystick 9 and shows
    // as a plain number.
    const auto [joystick, button] = std::div(int(p_key) - kFirstJoystickButton, kButtonsPerJoystick);
    if (joystick > kLastJoystick)
        return QString::number(int(p_key));
    return QString("Joystick%1Button%2").arg(joystick ? QString::number(joystick) : "").arg(button);
}

KeyCode KeyCodeFromQt(int p_key, Qt::KeyboardModifiers p_modifiers, quint32 p_keysym)
{
    if (const KeyCode modifier = LookUp(kRightHandKeysyms, int(p_keysym)); modifier != None)
        return modifier;
    // The modifier decides: Key_5 with it is Keypad5, without it Alpha5.
    if (const KeyCode keypad = KeypadKey(p_key); keypad != None && p_modifiers.testFlag(Qt::KeypadModifier))
        return keypad;
    // Must come before the ASCII range, because Qt numbers the letters from 65 and KeyCode from
    // 97.
    if (p_key >= Qt::Key_A && p_key <= Qt::Key_Z)
        return Offset(A, p_key - Qt::Key_A);
    if (p_key >= Qt::Key_Space && p_key <= Qt::Key_AsciiTilde)
        return KeyCode(p_key);
    if (p_key >= Qt::Key_F1 && p_key <= Qt::Key_F15)
        return Offset(F1, p_key - Qt::Key_F1);
    return LookUp(kNamedKeys, p_key);
}

KeyCode KeyCodeFromQt(Qt::MouseButton p_button)
{
    // Each button is a single bit: the right one, 2, has one trailing zero and becomes Mouse1. No
    // button at all counts 32 zeros, which lands past Mouse6 and gives None.
    const KeyCode key = Offset(Mouse0, std::countr_zero(uint32_t(p_button)));
    return key <= Mouse6 ? key : None;
}
