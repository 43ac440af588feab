#!/usr/bin/python3
"""End-to-end tests of the game against what surrounds it: no display, or one that
cannot be opened, no Japanese font, its windows destroyed by another program, signals.

usage: environment.py GAME_EXECUTABLE
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

import harness
from harness import Game, wait_for

NO_DISPLAY = ("saeatama-dojo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
              "start the game from a graphical desktop session\n")
UNUSABLE = ("saeatama-dojo: the display could not be opened (tried {}); "
            "check that it is running and that this session may use it")
ABOUT = "バージョン情報"
FONT_PACKAGES = ("fonts-ipafont-gothic", "fonts-ipafont-mincho")


def test_no_display_is_explained(display):
    for name, environment in [("empty environment", {}),
                              ("empty variables", {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""})]:
        run = subprocess.run([harness.GAME], env=environment, capture_output=True, text=True, timeout=30)
        assert (run.returncode, run.stderr) == (1, NO_DISPLAY), \
            f"{name}: status {run.returncode}, stderr:\n{run.stderr}"


def free_display_number():
    """An X display number no server listens on."""
    return next(number for number in range(31000, 32000) if not os.path.exists(f"/tmp/.X11-unix/X{number}"))


def allow_core_dumps():
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def test_unusable_display_is_explained(display):
    # A user's setting that names no usable display: the game says what it tried and
    # ends with status 1, not with Qt's abort and a core dump.
    free = f":{free_display_number()}"
    for name, environment, args, tried in [
            ("X server not running", {"DISPLAY": free}, [], f"DISPLAY={free}"),
            ("malformed DISPLAY", {"DISPLAY": "garbage:::"}, [], "DISPLAY=garbage:::"),
            ("Wayland without a compositor", {"QT_QPA_PLATFORM": "wayland"}, [], "QT_QPA_PLATFORM=wayland"),
            ("no such Wayland display", {"WAYLAND_DISPLAY": "nosuch"}, [], "WAYLAND_DISPLAY=nosuch"),
            ("no such platform", {}, ["-platform", "nosuch"], "-platform nosuch"),
            ("-display not running", {}, ["-display", free], f"-display {free}")]:
        with tempfile.TemporaryDirectory() as scratch:
            run = subprocess.run([os.path.abspath(harness.GAME), *args], env=environment, cwd=scratch,
                                 preexec_fn=allow_core_dumps, capture_output=True, text=True, timeout=30)
            lines = run.stderr.splitlines()
            assert (run.returncode, lines[-1:]) == (1, [UNUSABLE.format(tried)]), \
                f"{name}: status {run.returncode}, stderr:\n{run.stderr}"
            assert not os.listdir(scratch), f"{name}: left {os.listdir(scratch)} in the current directory"


def test_missing_japanese_font_is_reported(display):
    with tempfile.TemporaryDirectory() as folder:
        # A font configuration with no font folder: nothing at all is installed.
        config = os.path.join(folder, "fonts.conf")
        with open(config, "w") as file:
            file.write(f'<?xml version="1.0"?>\n<fontconfig><cachedir>{folder}</cachedir></fontconfig>\n')
        for name, environment, warned in [("no font", dict(display.env, FONTCONFIG_FILE=config), True),
                                          ("IPA fonts installed", display.env, False)]:
            # The check runs before the window shows, so once it shows the line is there or never comes.
            with Game(display, env=environment) as game:
                lines = [line for line in game.stderr().splitlines() if "fonts-ipafont" in line]
                if warned:
                    assert len(lines) == 1 and all(package in lines[0] for package in FONT_PACKAGES), \
                        f"{name}: the warning lines are {lines}"
                else:
                    assert not lines, f"{name}: a font warning: {lines}"


def test_window_destroyed_from_outside_ends_the_game(display):
    with Game(display) as game:
        display.run("xdotool", "windowclose", game.window)
        assert game.wait_exit(5) == 0, f"exit status {game.process.returncode}"


def test_about_window_destroyed_from_outside_counts_as_closed(display):
    with Game(display) as game:
        display.key("alt+a")
        about = display.find_window(ABOUT, timeout=harness.START_TIMEOUT, game=game)
        # The focus comes to the main window on the heels of the destruction, in
        # the same read, as a window manager gives it to the window below.
        display.run("xdotool", "windowclose", about, "windowfocus", "--sync", game.window)

        def exited():
            # Until the box counts as closed, the main window takes no input: 終了 again.
            display.run("xdotool", "key", "alt+x", check=False)
            return game.process.poll() is not None

        wait_for("終了 (Alt+X) to end the game", exited, 30)
        assert game.process.returncode == 0, f"exit status {game.process.returncode}"


def test_signal_flood_ends_the_game(display):
    # The handler's writes must not block once nobody reads them any more.
    for trial in range(10):
        with Game(display) as game:
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline:
                os.kill(game.process.pid, signal.SIGTERM)
            try:
                status = game.process.wait(timeout=1)
            except subprocess.TimeoutExpired:
                raise AssertionError(f"trial {trial}: still running 1 s after a 2-second TERM flood") from None
            # Once the handlers are the defaults again, a late TERM ends the process as TERM does.
            assert status in (0, -signal.SIGTERM), f"trial {trial}: status {status}"


def ignore_interrupt():
    signal.signal(signal.SIGINT, signal.SIG_IGN)


def test_signals_ignored_at_start_stay_ignored(display):
    for name, preexec, ignored in [("INT caught", None, False), ("INT ignored at start", ignore_interrupt, True)]:
        with Game(display, preexec_fn=preexec) as game:
            game.process.send_signal(signal.SIGINT)
            if ignored:
                # Still handling events after it: the about window opens.
                display.key("alt+a")
                display.find_window(ABOUT, timeout=harness.START_TIMEOUT, game=game)
                game.process.send_signal(signal.SIGTERM)
            assert game.wait_exit(10) == 0, f"{name}: exit status {game.process.returncode}"


if __name__ == "__main__":
    sys.exit(harness.main([test_no_display_is_explained, test_unusable_display_is_explained,
                           test_missing_japanese_font_is_reported, test_window_destroyed_from_outside_ends_the_game,
                           test_about_window_destroyed_from_outside_counts_as_closed, test_signal_flood_ends_the_game,
                           test_signals_ignored_at_start_stay_ignored]))
