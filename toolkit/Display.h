#pragma once

#include <QMargins>

#include <cstdint>
#include <span>
#include <string>

class QWidget;

// Whether Qt will find somewhere to open the window: a platform or display the
// user chose (QT_QPA_PLATFORM, or Qt's -platform and -display options), an X
// display (DISPLAY) or a Wayland one (WAYLAND_DISPLAY). Without any of them Qt
// aborts, so the game checks first and says why. Each variable is its value, or
// null when unset; an empty value counts as unset.
bool displayAvailable(const char* platform, const char* x11, const char* wayland, std::span<char* const> arguments);

// The same, from this process's environment and command line.
bool displayAvailable(int argc, char* argv[]);

// The display settings the user gave, as they were given ("-platform xcb, DISPLAY=:1"),
// so that a message can name what was tried; empty when there are none.
std::string displaySettings(
    const char* platform, const char* x11, const char* wayland, std::span<char* const> arguments);
std::string displaySettings(int argc, char* argv[]);

// From now until displayOpened(), Qt failing to open its platform ends the
// program with `message` on stderr and status 1, instead of Qt's abort.
void whileOpeningDisplay(std::string message);
void displayOpened();

// From now on, a window of ours that another X client destroys counts as closed,
// as if the user had closed it: Qt would otherwise keep it as shown, and a modal
// box gone that way would leave the game deaf to every input. Does nothing on
// other platforms, where no client can do that.
void closeWindowsDestroyedFromOutside();

// The frame an X window manager has put around `window`, in device pixels, as it
// tells it (_NET_FRAME_EXTENTS); none before it has framed the window, or on
// other platforms.
QMargins frameExtents(const QWidget& window);
// Whether an X property is the one that tells the frame's size.
bool isFrameExtents(std::uint32_t atom);
