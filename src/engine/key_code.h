/*
 * Numbers the keys and buttons that the engine knows and declares their translation from Qt. The
 * enum sits in a gadget class because Q_ENUM needs one, and that registration is what lets KeyName
 * look names up at run time.
 */
#pragma once

#include <QObject>
#include <cstdint>

class KeyCodes {
    Q_GADGET

public:
    // The settings file stores these numbers, and the player sees these names.
    // clang-format off
    enum class KeyCode : int32_t {
        // An entry without a number is one more than the entry before it, so Tab is 9 and Return
        // 13; inserting one into a run shifts those after it.
        None = 0, Backspace = 8, Tab, Clear = 12, Return, Pause = 19, Escape = 27, Space = 32,
        Exclaim, DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus, Comma,
        Minus, Period, Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Colon,
        Semicolon, Less, Equals, Greater, Question, At,
        LeftBracket = 91, Backslash, RightBracket, Caret, Underscore, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M,
        N, O, P, Q, R, S, T, U, V, W, X, Y, Z, LeftBrace, Pipe, RightBrace, Tilde, Delete,
        Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
        KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals, UpArrow, DownArrow, RightArrow,
        LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
        NumLock = 300, CapsLock, ScrollLock, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
        RightCommand, LeftCommand, LeftSystem, RightSystem, AltGr,
        Help = 315, Print, SysReq, Break, Menu,
        // Input takes every code from Mouse0 up for a mouse button, so other keys must stay below
        // it.
        Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    };
    // clang-format on
    Q_ENUM(KeyCode)
};

using KeyCode = KeyCodes::KeyCode;

QString KeyName(KeyCode p_key);

// Qt tells left from right modifiers only through the key's X keysym, its "native virtual key".
KeyCode KeyCodeFromQt(int p_key, Qt::KeyboardModifiers p_modifiers = {}, quint32 p_keysym = 0);
KeyCode KeyCodeFromQt(Qt::MouseButton p_button);
