#pragma once

class QKeyEvent;

// Key codes as the game's keyboard handling knows them: a key is named by the
// key pressed, whatever Shift or Ctrl make of it.
namespace VK {
inline constexpr int Return = 13;
inline constexpr int Space = 32;
inline constexpr int Digit0 = 48;  // 48..57: the digits of the main keyboard
inline constexpr int Numpad0 = 96; // 96..105: the digits of the numeric keypad
} // namespace VK

// The key code of a key press, 0 for keys the game has no name for.
int virtualKey(const QKeyEvent& event);

// Whether a key press is one of the keys that start a game: Ctrl+N, as a new
// document starts elsewhere, and F2, as games on many desktops start one.
bool isStartKey(const QKeyEvent& event);

// The keys that zoom documents elsewhere: Ctrl++ and Ctrl+- (as the desktop
// binds zooming in and out), and Ctrl+0 for a document's own size.
enum class ZoomKey { None, In, Out, Actual };
ZoomKey zoomKey(const QKeyEvent& event);
