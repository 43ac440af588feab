#!/usr/bin/python3
"""The game as a native Wayland client, in Weston's headless compositor at output scales
1 and 2. The compositor's protocol log is the witness: the toplevel's title, its fixed
size, buffers at the output's scale; and the game ends cleanly when the session asks it
to quit. The headless compositor has no seat, so nothing can be typed or clicked.

usage: wayland.py GAME_EXECUTABLE
"""
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from harness import CLIENT, TITLE, START_TIMEOUT, wait_for

LINE = re.compile(r"\[proto\] client (0x[0-9a-f]+) rq (\w+)@\d+\.(\w+)\((.*)\)$")


class Compositor:
    """Weston, headless, with a runtime directory and socket of its own."""

    def __init__(self, scale):
        self.scale = scale

    def __enter__(self):
        self.runtime = tempfile.TemporaryDirectory(prefix="wayland-e2e-")
        os.chmod(self.runtime.name, 0o700)
        self.socket = f"wayland-e2e-{random.randrange(1 << 30)}"
        self.log = os.path.join(self.runtime.name, "weston.log")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.server = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.socket}", "--idle-time=0", "--no-config",
             f"--scale={self.scale}", "--width=1024", "--height=768", "--debug", "--logger-scopes=proto",
             f"--log={self.log}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(env, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland")
        try:
            wait_for("the compositor's socket", lambda: self.server.poll() is not None
                     or os.path.exists(os.path.join(self.runtime.name, self.socket)), START_TIMEOUT)
            assert self.server.poll() is None, f"weston ended with status {self.server.returncode}"
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()
        self.runtime.cleanup()

    def requests(self, client=None):
        """(client, interface, request, arguments) of every request logged so far."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            found = (LINE.search(line.rstrip()) for line in log)
            return [m.groups() for m in found if m and (client is None or m.group(1) == client)]


def numbers(arguments):
    return [int(n) for n in re.findall(r"-?\d+", arguments)]


def check_scale(scale, game_path):
    with Compositor(scale) as compositor:
        log = tempfile.TemporaryFile(mode="w+")
        game = subprocess.Popen([game_path], env=compositor.env, stdout=subprocess.DEVNULL, stderr=log)
        try:
            def titled():
                assert game.poll() is None, f"the game exited with status {game.returncode}"
                return next((c for c, i, r, a in compositor.requests()
                             if i == "xdg_toplevel" and r == "set_title" and a == f'"{TITLE}"'), None)

            client = wait_for(f"a toplevel titled {TITLE}", titled, START_TIMEOUT)

            def shown():
                requests = compositor.requests(client)
                sizes = {r: numbers(a) for c, i, r, a in requests if r in ("set_min_size", "set_max_size")}
                geometry = [numbers(a) for c, i, r, a in requests if r == "set_window_geometry"]
                # create_buffer(new id, offset, width, height, stride, format)
                buffers = [numbers(a)[2:4] for c, i, r, a in requests if r == "create_buffer"]
                scales = {numbers(a)[0] for c, i, r, a in requests if r == "set_buffer_scale"}
                return (sizes, geometry[-1], buffers, scales) if geometry and buffers else None

            sizes, geometry, buffers, scales = wait_for("the window's first buffer", shown, START_TIMEOUT)
            # A fixed size: the client area with the menu bar above it.
            width, height = sizes.get("set_min_size", [0, 0])
            assert sizes.get("set_max_size") == [width, height], f"not of fixed size: {sizes}"
            assert width == CLIENT[0] and height > CLIENT[1], f"window {width} x {height}"
            # Drawn at the output's scale: the surface's buffers hold scale x its logical size.
            assert scale == 1 and scales <= {1} or scales == {scale}, f"buffer scales {scales} at {scale}"
            frame = [scale * geometry[2], scale * geometry[3]]
            assert frame in buffers, f"no buffer of {frame} for the window of {geometry[2:]} (buffers {buffers})"

            # The session asks the game to end; it ends as its exit command ends it.
            game.send_signal(signal.SIGTERM)
            try:
                status = game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                raise AssertionError("the game did not end within 10 s of SIGTERM") from None
            assert status == 0, f"exit status {status}"
            log.seek(0)
            assert "error" not in log.read().lower(), "the game reported an error"
        except BaseException:
            if game.poll() is None:
                game.kill()
                game.wait()
            log.seek(0)
            print(f"--- the game at scale {scale}, exit status {game.returncode}; its stderr:\n{log.read() or '(nothing)'}\n---")
            raise


def main():
    game = sys.argv[1]
    failed = 0
    for scale in (1, 2):
        try:
            check_scale(scale, game)
            print(f"PASS wayland at scale {scale}", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL wayland at scale {scale}", flush=True)
            traceback.print_exc(file=sys.stdout)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
