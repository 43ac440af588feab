#pragma once

#include <functional>
#include <span>

class QWidget;

// Whether Qt will find somewhere to open the window: a platform or display the
// user chose (QT_QPA_PLATFORM, or Qt's -platform and -display options), an X
// display (DISPLAY) or a Wayland one (WAYLAND_DISPLAY). Without any of them Qt
// aborts, so the game checks first and says why. Each variable is its value, or
// null when unset; an empty value counts as unset.
bool displayAvailable(const char* platform, const char* x11, const char* wayland,
                      std::span<char* const> arguments);

// The same, from this process's environment and command line.
bool displayAvailable(int argc, char* argv[]);

// Calls `handler` once, from the event loop, when another X client destroys
// `window`'s native window: Qt would otherwise leave the game running with no
// window at all. Does nothing on other platforms, where no client can do that.
void whenDestroyedFromOutside(QWidget& window, std::function<void()> handler);
