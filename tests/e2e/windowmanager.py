#!/usr/bin/python3
"""End-to-end tests under a real window manager (openbox): what the windows ask of
its title bars, where the windows are placed, a minimised about window, and Alt+F4.

Openbox draws its minimise, maximise and close buttons on every window whatever the
window asks for, so the buttons are checked where they are asked for: the windows'
Motif hints, which the window managers that draw buttons by request read.

usage: windowmanager.py GAME_EXECUTABLE ASSETS_DIR
"""
import os
import re
import subprocess
import sys
import tempfile
import threading

import harness
from harness import Display, Game, same, wait_for
from PIL import Image

ASSETS = sys.argv[2] if len(sys.argv) > 2 else None

ABOUT = "バージョン情報"
# _MOTIF_WM_HINTS: flags, functions, decorations, ...
MWM_FUNCTIONS, MWM_DECORATIONS = 1, 2
FUNC_ALL, FUNC_MINIMIZE, FUNC_MAXIMIZE, FUNC_CLOSE = 1, 8, 16, 32
DECOR_ALL, DECOR_MENU, DECOR_MINIMIZE, DECOR_MAXIMIZE = 1, 16, 32, 64


class WindowManager:
    """Openbox on the display, with its stderr kept for a failure's report."""

    def __init__(self, display):
        self.display = display

    def __enter__(self):
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=self.display.env,
                                        stdout=subprocess.DEVNULL, stderr=self.log)

        def running():
            if self.process.poll() is not None:
                self.log.seek(0)
                raise AssertionError(f"openbox exited with {self.process.returncode}: {self.log.read()}")
            return "window id" in self.display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)

        wait_for("openbox to manage the display", running, harness.START_TIMEOUT)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def property_of(display, window, name):
    return display.run("xprop", "-id", window, name, check=False)


def motif_hints(display, window):
    text = property_of(display, window, "_MOTIF_WM_HINTS")
    assert "=" in text, f"window {window} has no _MOTIF_WM_HINTS: {text!r}"
    return [int(value, 0) for value in text.split("=", 1)[1].split(",")]


def open_about(display, game):
    display.key("alt+a")
    return display.find_window(ABOUT, timeout=harness.START_TIMEOUT, game=game)


def test_title_bars_ask_for_no_buttons(display):
    with WindowManager(display), Game(display) as game:
        about = open_about(display, game)
        for name, window in (("main window", game.window), ("about window", about)):
            flags, functions, decorations = motif_hints(display, window)[:3]
            assert flags & MWM_FUNCTIONS, f"{name}: the window manager's functions are not restricted"
            assert not functions & (FUNC_ALL | FUNC_MINIMIZE | FUNC_MAXIMIZE | FUNC_CLOSE), \
                f"{name}: functions {functions:#x} offer minimise, maximise or close"
            if flags & MWM_DECORATIONS:
                assert not decorations & (DECOR_ALL | DECOR_MENU | DECOR_MINIMIZE | DECOR_MAXIMIZE), \
                    f"{name}: decorations {decorations:#x} ask for buttons"


def frame_of(display, window):
    """The window's frame on the screen as the window manager placed it: x, y, width,
    height of the root's child that holds the window (xdotool's window geometry is
    the client's, shifted by the frame's offset, and says nothing of the frame)."""
    while True:
        tree = display.run("xwininfo", "-id", window, "-tree")
        root = re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        if int(parent, 16) == int(root, 16):
            break
        window = parent
    info = display.run("xwininfo", "-id", window)

    def value(name):
        return int(re.search(name + r":\s+(-?\d+)", info).group(1))

    border = value("Border width")
    return (value("Absolute upper-left X") - border, value("Absolute upper-left Y") - border,
            value("Width") + 2 * border, value("Height") + 2 * border)


def centred(frame, screen):
    x, y, width, height = frame
    return all(abs(2 * start + length - extent) <= 1 for start, length, extent in zip((x, y), (width, height), screen))


def at_top_left(within):
    """A frame whose top-left corner is on the screen, at most `within` pixels from its corner."""
    return lambda frame, screen: 0 <= frame[0] <= within and 0 <= frame[1] <= within


def test_windows_are_placed_by_their_frames(display):
    # A frame that fits is centred; a larger one keeps its top-left corner, and so its
    # title bar and menu bar, on the screen. At a scale of 3 a logical pixel is 3 of the
    # screen's, and the title bar's 20 are no whole number of them.
    for name, size, scale, placed in [("fits", (1600, 1200), "1", centred),
                                      ("larger than the screen", (500, 350), "1", at_top_left(0)),
                                      ("larger at a scale of 3", (1280, 1024), "3", at_top_left(2))]:
        with Display(size=size) as screen, WindowManager(screen):
            with Game(screen, env=dict(screen.env, QT_SCALE_FACTOR=scale)) as game:
                windows = [("main window", game.window)]
                if name == "fits":
                    windows.append(("about window", open_about(screen, game)))
                for which, window in windows:
                    try:
                        wait_for(f"the {which} placed", lambda: placed(frame_of(screen, window), size), 30)
                    except AssertionError:
                        raise AssertionError(f"{name}: the {which}'s frame is {frame_of(screen, window)} "
                                             f"on a {size} screen") from None


def test_titles_as_given(_):
    # The window manager shows each window's own title, with nothing appended.
    for language, env, about, records in [("Japanese", {"LANGUAGE": "ja"}, ABOUT, "記録"),
                                          ("English", {"LANGUAGE": "en"}, "About", "Records")]:
        with Display() as screen, WindowManager(screen), Game(screen, env=dict(screen.env, **env)) as game:
            for key, title in (("alt+a", about), ("alt+r", records)):
                screen.run("xdotool", "windowactivate", "--sync", game.window)
                screen.key(key)
                window = screen.find_window(title, timeout=harness.START_TIMEOUT, game=game)
                name = property_of(screen, window, "_NET_WM_NAME")
                assert name.split(" = ", 1)[-1].strip() == f'"{title}"', f"{language}: the window's title is {name!r}"
                screen.run("xdotool", "windowclose", window)
                wait_for(f"the window {title} to close", lambda: not screen.windows(title), 30)


def client_of(display, window):
    """The window's own width and height, inside its frame."""
    info = display.run("xwininfo", "-id", window)
    return tuple(int(re.search(name + r":\s+(\d+)", info).group(1)) for name in ("Width", "Height"))


def test_size_kept_across_runs(_):
    # Chosen by the keyboard alone: memory, level 3, 200 %; the next start comes back so,
    # centred by its frame.
    size = (1600, 1200)
    with Display(size=size) as screen, WindowManager(screen):
        with Game(screen) as game:
            for menu, entry in (("alt+s", "2"), ("alt+l", "3"), ("alt+v", "3")):
                screen.run("xdotool", "windowactivate", "--sync", game.window)
                screen.key(menu, entry)
            wait_for("the window at 200 %", lambda: client_of(screen, game.window)[0] == 2 * harness.CLIENT[0], 30)
            screen.key("alt+x")
            assert game.wait_exit(30) == 0, "exit status not 0"
        client = (2 * harness.CLIENT[0], 2 * harness.CLIENT[1])
        with Game(screen, client=client) as game:
            wait_for("the frame centred", lambda: centred(frame_of(screen, game.window), size), 30)
            assert client_of(screen, game.window)[0] == client[0], f"the window is {client_of(screen, game.window)}"

            def memory_level_3():
                shot = game.client()
                heading = shot.crop((2 * 425, 2 * 45, 2 * 630, 2 * 65))
                return shot.getpixel((2 * 424 + 6, 2 * 2 + 6)) == (0, 0, 255) and \
                    (0, 255, 255) in [c for _, c in heading.getcolors(100000)]

            wait_for("level 3 on blue, the memory instructions", memory_level_3, 30)


def test_full_screen_and_back(_):
    # F11 fills the screen: the largest size that fits (200 % on 1600 x 1200), centred on
    # the face colour; F11 again gives the window back as it was. Quit full screen, the
    # game starts full screen, and leaves it for a window centred by its frame.
    size = (1600, 1200)
    expected = Image.open(os.path.join(ASSETS, "main@2x.png")).convert("RGB")

    def full_screen(game, menu):
        wait_for("the window as large as the screen", lambda: client_of(game.display, game.window) == size, 30)

        def board_centred():
            shot = game.display.screenshot()
            left, top = (size[0] - 2 * 632) // 2, menu + (size[1] - menu - 2 * 421) // 2
            board = shot.crop((left, top + 4, left + 2 * 422, top + 4 + 2 * 419))
            return shot.getpixel((3, size[1] - 3)) == (240, 240, 240) and same(board, expected)

        wait_for("the board at 200 % in the middle, on the face colour", board_centred, 30)

    with Display(size=size) as screen, WindowManager(screen):
        with Game(screen) as game:
            menu = game.height - harness.CLIENT[1]
            before = frame_of(screen, game.window)
            screen.key("F11")
            full_screen(game, menu)
            screen.key("F11")
            try:
                wait_for("the window back as it was", lambda: frame_of(screen, game.window) == before, 30)
            except AssertionError:
                raise AssertionError(f"the frame is {frame_of(screen, game.window)}, was {before}") from None
            screen.key("F11")
            full_screen(game, menu)
            screen.key("alt+x")
            assert game.wait_exit(30) == 0, "exit status not 0"
        with Game(screen) as game:
            full_screen(game, menu)
            screen.key("F11")
            wait_for("a window centred by its frame", lambda: centred(frame_of(screen, game.window), size), 30)
            assert client_of(screen, game.window)[0] == harness.CLIENT[0], f"the window is {client_of(screen, game.window)}"


def test_about_window_cannot_be_minimised_away(display):
    with WindowManager(display), Game(display) as game:
        about = open_about(display, game)
        # Every change of the about window's state as it happens: it is iconic only briefly.
        spy = subprocess.Popen(["stdbuf", "-oL", "xprop", "-spy", "-id", about, "WM_STATE"], env=display.env,
                               stdout=subprocess.PIPE, text=True)
        states = []
        reader = threading.Thread(target=lambda: states.extend(line.strip() for line in spy.stdout), daemon=True)
        reader.start()
        try:
            def seen():
                return [line.split()[-1] for line in list(states) if "state:" in line]

            wait_for("the about window's state", seen, 30)
            assert seen() == ["Normal"], f"the about window starts as {seen()}"
            display.run("xdotool", "windowminimize", about)
            wait_for("the window manager to minimise the about window", lambda: "Iconic" in seen(), 30)
            wait_for("the about window back", lambda: seen()[-1] == "Normal", 30)
        finally:
            spy.kill()
            spy.wait()
        wait_for("the game and its about window on view",
                 lambda: set(display.windows(harness.TITLE)) | set(display.windows(ABOUT)) >= {game.window, about}, 30)
        assert "Normal" in property_of(display, game.window, "WM_STATE"), "the game stays minimised"


def test_alt_f4_runs_the_exit(display):
    with WindowManager(display), Game(display) as game:
        display.run("xdotool", "windowactivate", "--sync", game.window)
        display.key("alt+F4")
        assert game.wait_exit(30) == 0, f"exit status {game.process.returncode}"


if __name__ == "__main__":
    sys.exit(harness.main([test_title_bars_ask_for_no_buttons, test_windows_are_placed_by_their_frames,
                           test_titles_as_given, test_size_kept_across_runs, test_full_screen_and_back,
                           test_about_window_cannot_be_minimised_away,
                           test_alt_f4_runs_the_exit]))
