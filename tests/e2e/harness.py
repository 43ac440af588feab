"""What every end-to-end test stands on: a private X server, the game in it with
its stderr kept, and waiting by polling what the screen shows, never by sleeping
a fixed time. A failing test prints why: the game's exit status and stderr.
"""
import os
import random
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image, ImageChops, ImageGrab

TITLE = "冴頭道場"
CLIENT = (632, 421)
# Generous: under a loaded machine and the sanitizers a start can take seconds.
START_TIMEOUT = 60
BLINK_PHASE = 0.5  # seconds each picture of a blinking display stays
GAME = None  # the executable under test, the first argument of the test script


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def box(left, top, width, height, scale=1):
    """A rectangle of logical pixels as PIL crops it, in the pixels of `scale`."""
    return tuple(round(v * scale) for v in (left, top, left + width, top + height))


def glyph_on(ground, colour, mask):
    """A glyph put on plain ground the way the game does: OR the mask, AND the colour."""
    out = Image.new("RGB", colour.size)
    px_mask, px_colour, px_out = mask.load(), colour.load(), out.load()
    for y in range(out.height):
        for x in range(out.width):
            px_out[x, y] = tuple((g | m) & c for g, m, c in zip(ground, px_mask[x, y], px_colour[x, y]))
    return out


def wait_for(what, probe, timeout):
    """probe()'s first true value, polled until the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        # A random pause: a fixed one may keep in step with a blinking display
        # and see the same one of its two pictures every time.
        time.sleep(random.uniform(0, BLINK_PHASE / 2))


class Display:
    """An Xvfb server of its own, on a display number it picks itself."""

    def __init__(self, size=(1024, 768)):
        self.size = size

    def __enter__(self):
        # A random display number rather than the lowest free one, which a server
        # of another suite may only just have left.
        failures = []
        for number in random.sample(range(200, 30000), 5):
            error = self._start(number)
            if error is None:
                # The game keeps its choices and records in folders of the display's own,
                # never in the home of whoever runs the tests.
                self.home = tempfile.TemporaryDirectory(prefix="e2e-home-")
                self.env = dict(os.environ, DISPLAY=self.name, XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
                                XDG_DATA_HOME=os.path.join(self.home.name, "data"))
                self.env.pop("QT_QPA_PLATFORM", None)
                self.env.pop("WAYLAND_DISPLAY", None)
                return self
            failures.append(error)
        raise RuntimeError("no X server would start:\n" + "\n".join(failures))

    def _start(self, number):
        """None once a server runs on :number and takes connections, else why not."""
        self.name = f":{number}"
        self.log = tempfile.TemporaryFile(mode="w+")
        read, write = os.pipe()
        # -noreset: by default the server starts afresh whenever its last client
        # leaves, and a game connecting meanwhile is turned away.
        self.server = subprocess.Popen(["Xvfb", self.name, "-displayfd", str(write), "-screen", "0",
                                        f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
                                       pass_fds=(write,), stderr=self.log)
        os.close(write)
        with os.fdopen(read) as pipe:
            ready = pipe.readline().strip()
        probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=self.name),
                               capture_output=True) if ready else None
        if probe is not None and probe.returncode == 0:
            return None
        self.__exit__()
        self.log.seek(0)
        return f"Xvfb {self.name} (status {self.server.returncode}): {self.log.read().strip()}"

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()
        if hasattr(self, "home"):
            self.home.cleanup()

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True).stdout

    def screenshot(self):
        # Read straight from the server: a screenshot program costs seconds on a loaded machine.
        return ImageGrab.grab(xdisplay=self.name).convert("RGB")

    def windows(self, name=None, pid=None):
        """The visible windows with exactly this title, or of this process."""
        args = ["xdotool", "search", "--onlyvisible"]
        args += ["--name", f"^{name}$"] if name is not None else ["--pid", str(pid)]
        return self.run(*args, check=False).split()

    def find_window(self, name, timeout=10, game=None):
        """The window named name, or with name None the first window of game."""
        def probe():
            if game is not None:
                game.check_running(f"while waiting for the window {name}")
            found = self.windows(name) if name is not None else self.windows(pid=game.process.pid)
            return found[0] if found else None

        return wait_for(f"a window named {name}" if name is not None else "the game's window", probe, timeout)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "60", *keys)


class Game:
    """The game running on a display, as a context manager. Its stderr goes to a
    log of its own; if the block fails, the log and the exit status are printed.

    ready(game) is polled after the window shows, until the game has drawn what
    the test expects to see first. With title None the window is found by the
    game's process instead of its name."""

    def __init__(self, display, args=(), env=None, ready=None, client=CLIENT, executable=None, preexec_fn=None,
                 title=TITLE):
        self.display = display
        self.log = tempfile.NamedTemporaryFile(mode="w+", prefix="game-stderr-", suffix=".log")
        self.process = subprocess.Popen([executable or GAME, *args], env=env or display.env,
                                        stdout=subprocess.DEVNULL, stderr=self.log, preexec_fn=preexec_fn)
        self.client_size = client
        try:
            self.window = display.find_window(title, timeout=START_TIMEOUT, game=self)
            geometry = dict(line.split("=") for line in
                            display.run("xdotool", "getwindowgeometry", "--shell", self.window).split())
            self.x, self.y = int(geometry["X"]), int(geometry["Y"])
            self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            # The client area lies below the menu bar.
            self.origin = (self.x, self.y + self.height - client[1])
            if ready is not None:
                wait_for("the game's first picture", lambda: ready(self), START_TIMEOUT)
            display.run("xdotool", "windowfocus", "--sync", self.window)
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        running = self.process.poll() is None
        if running:
            self.process.kill()
            self.process.wait()
        if kind is not None:
            status = "still running, killed" if running else f"exit status {self.process.returncode}"
            server = self.display.server.poll()
            server = "running" if server is None else f"gone, status {server}"
            print(f"--- the game ({status}) on {self.display.name} (X server {server}); its stderr:", flush=True)
            print(self.stderr() or "(nothing)", flush=True)
            print("---", flush=True)
        self.log.close()

    def stderr(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def check_running(self, doing):
        if self.process.poll() is not None:
            raise AssertionError(f"the game exited {doing}")

    def wait_exit(self, timeout):
        """The exit status, once the game has ended by itself within timeout seconds."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game still runs {timeout} s later") from None

    def client(self):
        ox, oy = self.origin
        return self.display.screenshot().crop((ox, oy, ox + self.client_size[0], oy + self.client_size[1]))

    def click(self, x, y):
        self.display.run("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")


def main(tests, size=(1024, 768)):
    """Runs each test on a fresh display of `size`; the status is 1 if any failed."""
    global GAME
    GAME = sys.argv[1]
    passed = failed = 0
    for test in tests:
        try:
            with Display(size=size) as display:
                test(display)
            passed += 1
            print(f"PASS {test.__name__}", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {test.__name__}", flush=True)
            traceback.print_exc(file=sys.stdout)
            sys.stdout.flush()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0

