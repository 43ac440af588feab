#!/usr/bin/python3
"""End-to-end tests of the kept results: a real game played to its end in a real
X server, killed the moment its score shows, and found again in the records
window and in the CSV export of the next start; the command line; and the
game without its records module.

usage: records.py GAME_EXECUTABLE ASSETS_DIR
"""
import contextlib
import csv
import io
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

import harness
from harness import wait_for
from e2e import CENTRE, SHEETS, board, frame

RECORDS = "記録"
DAY_BEST = (200, 40, 40)  # the records chart's line of each day's best


def game_env(display, data):
    return dict(display.env, XDG_DATA_HOME=data)


def command(data, *args):
    return subprocess.run([harness.GAME, *args], env={"XDG_DATA_HOME": data, "HOME": data},
                          capture_output=True, text=True, timeout=60)


def export(data):
    run = command(data, "--export-records", "-")
    assert run.returncode == 0, f"--export-records: status {run.returncode}, stderr:\n{run.stderr}"
    return list(csv.DictReader(io.StringIO(run.stdout)))


class KeptGame(harness.Game):
    """The game keeping its results under `data`, started once it shows the board."""

    def __init__(self, display, data, executable=None, args=()):
        super().__init__(display, args=args, env=game_env(display, data), executable=executable,
                         ready=lambda game: harness.same(board(game.client()), SHEETS["main"]))

    def board(self):
        return board(self.client())

    def start(self):
        self.click(562 + 34, 2 + 21)


def test_game_kept_across_a_kill(display):
    data = tempfile.mkdtemp(prefix="records-e2e-")
    try:
        with KeptGame(display, data) as game:
            game.start()
            # The countdown of question 1 runs out on the real clock: 8 x 1.25 s.
            wait_for("the game's end, its verdict in the centre",
                     lambda: any(harness.same(game.board().crop(CENTRE), frame(k)) for k in (9, 10)), 30)
            # Killed the moment its score shows: the result is already on the disk.
            game.process.send_signal(signal.SIGKILL)
            game.process.wait()
        folder = os.path.join(data, "saeatama-dojo")
        assert oct(os.stat(folder).st_mode & 0o777) == "0o700", oct(os.stat(folder).st_mode)
        assert oct(os.stat(os.path.join(folder, "records.sqlite")).st_mode & 0o777) == "0o600"

        with KeptGame(display, data) as game:
            # While the game runs: a backup holds the game on its own, and an export
            # onto the store is refused without touching it.
            store = os.path.join(folder, "records.sqlite")
            backup = os.path.join(data, "backup.sqlite")
            run = command(data, "--backup-records", backup)
            assert run.returncode == 0, f"--backup-records: status {run.returncode}, stderr:\n{run.stderr}"
            with contextlib.closing(sqlite3.connect(f"file:{backup}?mode=ro", uri=True)) as copy:
                assert copy.execute("SELECT count(*) FROM games").fetchone() == (1,)
                assert copy.execute("PRAGMA journal_mode").fetchone() == ("delete",)
            # The same through standard output.
            streamed = subprocess.run([harness.GAME, "--backup-records", "-"], env={"XDG_DATA_HOME": data, "HOME": data},
                                      capture_output=True, timeout=60)
            assert streamed.returncode == 0, f"--backup-records -: status {streamed.returncode}, {streamed.stderr}"
            assert streamed.stdout.startswith(b"SQLite format 3\0"), streamed.stdout[:32]
            with open(backup, "wb") as copy:
                copy.write(streamed.stdout)
            with contextlib.closing(sqlite3.connect(f"file:{backup}?mode=ro", uri=True)) as copy:
                assert copy.execute("SELECT count(*) FROM games").fetchone() == (1,)
            size = os.path.getsize(store)
            run = command(data, "--export-records", os.path.join(folder, "..", "saeatama-dojo", "records.sqlite"))
            assert run.returncode == 1 and store in run.stderr, f"status {run.returncode}, stderr:\n{run.stderr}"
            assert os.path.getsize(store) == size

            display.key("alt+r")
            window = display.find_window(RECORDS, timeout=20, game=game)

            def chart_drawn():
                shot = display.screenshot()
                return DAY_BEST in {colour for _, colour in shot.getcolors(1 << 20)}

            wait_for("the game on the records chart", chart_drawn, 20)
            # Not modal: with the window open (moved off the board on this small
            # screen) a second game is played, and the window stays.
            display.run("xdotool", "windowmove", "--sync", window, "0", str(game.origin[1] + 430))
            display.run("xdotool", "windowfocus", "--sync", game.window)
            game.start()
            wait_for("the second game's end, its verdict in the centre",
                     lambda: any(harness.same(game.board().crop(CENTRE), frame(k)) for k in (9, 10)), 30)
            assert display.windows(RECORDS), "the records window closed with the game's end"
            display.run("xdotool", "windowfocus", "--sync", window)
            display.key("Escape")
            wait_for("the records window to close", lambda: not display.windows(RECORDS), 10)
            display.run("xdotool", "windowfocus", "--sync", game.window)
            display.key("alt+x")
            assert game.wait_exit(10) == 0
            assert "damaged" not in game.stderr(), game.stderr()

        rows = export(data)
        assert len(rows) == 2, rows
        row = rows[0]
        assert (row["area"], row["level"], row["score"], row["ending"]) == ("calculation", "1", "0", "time-ran-out"), row
        assert 9.5 <= float(row["duration_s"]) <= 30, row
    finally:
        shutil.rmtree(data, ignore_errors=True)


def test_command_line(display):
    for args, status, out in [(["--help"], 0, "--backup-records"), (["--version"], 0, "saeatama-dojo 1.0.0"),
                              (["-h"], 0, "--version"), (["--no-such-option"], 2, ""), (["stray"], 2, "")]:
        run = subprocess.run([harness.GAME, *args], env={}, capture_output=True, text=True, timeout=30)
        assert run.returncode == status, f"{args}: status {run.returncode}, stderr:\n{run.stderr}"
        assert out in run.stdout, f"{args}: {run.stdout}"
        assert status == 0 or "--help" in run.stderr, f"{args}: {run.stderr}"
    # Qt's own options still reach Qt: the display named by -display alone.
    data = tempfile.mkdtemp(prefix="records-e2e-")
    try:
        env = game_env(display, data)
        env.pop("DISPLAY")
        with harness.Game(display, args=["-display", display.name], env=env):
            pass
    finally:
        shutil.rmtree(data, ignore_errors=True)


def test_without_the_module(display):
    # The game copied where no module lies beside it: it plays, and the records entry says why.
    folder = tempfile.mkdtemp(prefix="records-e2e-")
    try:
        lonely = os.path.join(folder, "saeatama-dojo")
        shutil.copy(harness.GAME, lonely)
        with KeptGame(display, folder, executable=lonely) as game:
            display.key("alt+r")
            display.find_window(RECORDS, timeout=20, game=game)
            wait_for("the game to say why on stderr", lambda: "records module could not be loaded" in game.stderr(), 10)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(harness.main([test_game_kept_across_a_kill, test_command_line, test_without_the_module]))
