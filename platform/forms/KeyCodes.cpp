/*
 * Translates Qt key events into the integers that key handlers receive, and turns a character code
 * back into a Qt key and its text. The functions keep no state: the typed character comes from the
 * event's own text, while the virtual key and the modifier mask come from its key value and
 * modifiers. For the way back, qtKeyForAscii settles the control codes itself and asks
 * textForAscii for the rest.
 */
#include "platform/forms/KeyCodes.h"

#include "platform/vb/Text.h"

#include <QKeyEvent>

namespace platform::forms {

int keyAsciiOf(const QKeyEvent &e)
{
    const int key = e.key();
    // These keys are settled before the text is looked at, because the text Qt gives them is a
    // control character, which the test for codes below 32 would turn into 0.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
    }
    const Qt::KeyboardModifiers mods = e.modifiers();
    // Ctrl+C gives 67 - 65 + 1 = 3. Ctrl together with Alt skips this block and gives 0 at the Alt
    // test.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    if (mods & Qt::AltModifier)
        return 0;
    const QString text = e.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    // Only the first character counts. The unsigned cast keeps codes above 127 positive: é gives
    // 233, not -23.
    const QByteArray bytes = vb::toCp1252(text.left(1));
    return bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.at(0));
}

int keyCodeOf(const QKeyEvent &e)
{
    const int key = e.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // Qt uses one key value for both rows of digits and tells them apart by the keypad modifier: 5
    // is 53 on the main row and 96 + 5 = 101 on the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    // Relies on Qt numbering its function keys consecutively: F5 is 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Qt names the symbol, not the physical key, so the keypad modifier decides between two codes.
    // Away from the keypad the asterisk answers 56, the code of the 8 key.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 193;   // ABNT2 slash key
    case Qt::Key_Comma: return keypad ? 110 : 188;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Semicolon: return 191;               // ABNT2 layout
    case Qt::Key_Ccedilla: return 186;
    case Qt::Key_Apostrophe: return 192;
    case Qt::Key_BracketLeft: return 221;
    case Qt::Key_BracketRight: return 220;
    case Qt::Key_Backslash: return 226;
    default: return 0;
    }
}

// Bits add up: Shift with Ctrl gives 1 + 2 = 3. Other modifiers, such as the keypad flag, leave
// the mask at 0.
int shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

QString textForAscii(int keyAscii)
{
    switch (keyAscii) {
    case 8: return QStringLiteral("\b");
    case 13: return QStringLiteral("\r");
    case 27: return QString(QChar(27));
    default: break;
    }
    if (keyAscii < 32)
        return QString(QChar(keyAscii));
    // One byte is decoded as Windows-1252, so 233 becomes é and 128 becomes the euro sign.
    return vb::fromCp1252(QByteArray(1, char(keyAscii)));
}

Qt::Key qtKeyForAscii(int keyAscii)
{
    switch (keyAscii) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    if (keyAscii >= 1 && keyAscii <= 26)
        return Qt::Key(Qt::Key_A + keyAscii - 1);
    const QString text = textForAscii(keyAscii);
    if (text.isEmpty())
        return Qt::Key_unknown;
    // Qt's keys for Latin-1 characters have the value of the upper-case character, so 97 (a)
    // becomes 65. A character whose upper case lies at 0x100 or above, such as the euro sign, has
    // no such key and gives Key_unknown.
    const QChar c = text.at(0).toUpper();
    return c.unicode() < 0x100 ? Qt::Key(c.unicode()) : Qt::Key_unknown;
}

} // namespace platform::forms
