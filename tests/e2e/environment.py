#!/usr/bin/python3
"""End-to-end tests of the game against what surrounds it: no display to open,
no Japanese font, its window destroyed by another program, signals.

usage: environment.py GAME_EXECUTABLE
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import harness
from harness import Game

NO_DISPLAY = ("saeatama-dojo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
              "start the game from a graphical desktop session\n")
FONT_PACKAGES = ("fonts-ipafont-gothic", "fonts-ipafont-mincho")


def test_no_display_is_explained(display):
    for name, environment in [("empty environment", {}),
                              ("empty variables", {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""})]:
        run = subprocess.run([harness.GAME], env=environment, capture_output=True, text=True, timeout=30)
        assert (run.returncode, run.stderr) == (1, NO_DISPLAY), \
            f"{name}: status {run.returncode}, stderr:\n{run.stderr}"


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
                display.find_window("バージョン情報", timeout=harness.START_TIMEOUT, game=game)
                game.process.send_signal(signal.SIGTERM)
            assert game.wait_exit(10) == 0, f"{name}: exit status {game.process.returncode}"


if __name__ == "__main__":
    sys.exit(harness.main([test_no_display_is_explained, test_missing_japanese_font_is_reported,
                           test_window_destroyed_from_outside_ends_the_game, test_signal_flood_ends_the_game,
                           test_signals_ignored_at_start_stay_ignored]))
