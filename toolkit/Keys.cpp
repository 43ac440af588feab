/*
 * Maps Qt key presses to the game's key codes and commands; each function reads only its event and
 * keeps no state.
 */
#include "Keys.h"

#include <QKeyEvent>

namespace {
// X11 key codes of the main keyboard's digit row, 1..9 then 0; they tell the
// digit when Shift has turned the key into a symbol.
constexpr int X11DigitRow1 = 10;
constexpr int X11DigitRow0 = 19;
} // namespace

int virtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        return (event.modifiers() & Qt::KeypadModifier ? VK::Numpad0 : VK::Digit0) + digit;
    }
    // Scan code 11 gives 48 + 11 - 10 + 1 = 50, the digit 2; 19 is handled apart because 0 comes
    // after 9 in the row.
    if (const int code = int(event.nativeScanCode()); code >= X11DigitRow1 && code <= X11DigitRow0)
        return VK::Digit0 + (code == X11DigitRow0 ? 0 : code - X11DigitRow1 + 1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK::Return;
    case Qt::Key_Space:
        return VK::Space;
    default:
        return 0;
    }
}

bool isStartKey(const QKeyEvent& event)
{
    // F2 counts only with no modifier held, so Shift+F2 starts nothing.
    return event.matches(QKeySequence::New) || (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier);
}

ZoomKey zoomKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::ZoomIn))
        return ZoomKey::In;
    if (event.matches(QKeySequence::ZoomOut))
        return ZoomKey::Out;
    // Masking the keypad bit lets Ctrl+0 count from either set of digits, while Shift or Alt held
    // too rules it out.
    if (event.key() == Qt::Key_0 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
        return ZoomKey::Actual;
    return ZoomKey::None;
}
