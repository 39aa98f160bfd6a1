#pragma once
// Key codes as the system's handlers see them: KeyAscii (the typed
// character, Windows-1252) for KeyPress, KeyCode (the virtual key) and the
// Shift mask for KeyDown and KeyUp.
#include <QString>
#include <Qt>

class QKeyEvent;

namespace platform::forms {

// KeyCode values the system tests.
enum KeyCodes : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF12 = 123,
};

// Shift argument bits; exactly 0 when no modifier is held.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The KeyAscii a key press produces: Enter 13, Esc 27, Backspace 8,
// Ctrl+letter 1-26, else the typed character in Windows-1252; 0 when the
// key types nothing (arrows, function keys, Tab, modifiers alone).
int keyAsciiOf(const QKeyEvent &e);
// The KeyCode of a key: letters and digits as ASCII upper case, F1-F12
// 112-123, arrows 37-40, numeric keypad digits 96-105; 0 when unknown.
int keyCodeOf(const QKeyEvent &e);
int shiftOf(Qt::KeyboardModifiers modifiers);

// The Qt key and text that type a KeyAscii (used for rewritten and sent keys).
Qt::Key qtKeyForAscii(int keyAscii);
QString textForAscii(int keyAscii);

} // namespace platform::forms
