#!/usr/bin/python3
"""End-to-end tests: the built game in a real X server, driven as a person
would (xdotool clicks and keys) and read back only from screenshots.

usage: e2e.py GAME_EXECUTABLE ASSETS_DIR
"""
import functools
import os
import subprocess
import sys
import time
import traceback

from PIL import Image, ImageChops

GAME, ASSETS = sys.argv[1], sys.argv[2]
TITLE = "冴頭道場"
CLIENT = (632, 421)

YELLOW, WHITE, MAROON = (255, 255, 0), (255, 255, 255), (128, 0, 0)
NUM_POS = [(8, 16), (147, 16), (286, 16), (286, 154), (286, 292), (147, 292), (8, 292), (8, 154)]
SQUARES = [(8, 8), (147, 8), (286, 8), (286, 146), (286, 284), (147, 284), (8, 284), (8, 146)]
CENTRE = (147, 146, 273, 272)
PANEL = (425, 45)  # the answer panel's top-left in the client area


def sheet(name):
    return Image.open(os.path.join(ASSETS, name + ".png")).convert("RGB")


SHEETS = {name: sheet(name) for name in ("main", "counter", "mondainum", "plmi", "ansnum", "snum", "btn7")}


def masked(ground, sheet_name, colour_box, mask_box):
    """A glyph put on plain ground the way the game does: OR the mask, AND the colour."""
    image = Image.new("RGB", (colour_box[2] - colour_box[0], colour_box[3] - colour_box[1]), ground)
    mask = SHEETS[sheet_name].crop(mask_box)
    colour = SHEETS[sheet_name].crop(colour_box)
    out = Image.new("RGB", image.size)
    px_ground, px_mask, px_colour, px_out = image.load(), mask.load(), colour.load(), out.load()
    for y in range(image.height):
        for x in range(image.width):
            g, m, c = px_ground[x, y], px_mask[x, y], px_colour[x, y]
            px_out[x, y] = tuple((gi | mi) & ci for gi, mi, ci in zip(g, m, c))
    return out


@functools.lru_cache(maxsize=None)
def digit_tile(d, ground):
    return masked(ground, "mondainum", (60 * d, 0, 60 * d + 59, 73), (60 * d, 74, 60 * d + 59, 147))


@functools.lru_cache(maxsize=None)
def add_label(ground):
    return masked(ground, "plmi", (0, 0, 73, 36), (0, 37, 73, 73))


def frame(k, size=126):
    return SHEETS["counter"].crop((127 * k, 0, 127 * k + size, size))


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


class Display:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                       pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True).stdout

    def screenshot(self):
        shot = subprocess.run(["import", "-window", "root", "png:-"], env=self.env, check=True, capture_output=True)
        from io import BytesIO
        return Image.open(BytesIO(shot.stdout)).convert("RGB")

    def find_window(self, name, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check=False).split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window named {name}")

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "60", *keys)


class Game:
    def __init__(self, display):
        self.display = display
        self.process = subprocess.Popen([GAME], env=display.env, stderr=subprocess.DEVNULL)
        try:
            self.window = display.find_window(TITLE)
        except AssertionError:
            self.__exit__()
            raise
        geometry = dict(line.split("=") for line in display.run("xdotool", "getwindowgeometry", "--shell", self.window).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The client area lies below the menu bar.
        self.origin = (self.x, self.y + self.height - CLIENT[1])
        time.sleep(0.5)
        display.run("xdotool", "windowfocus", "--sync", self.window)

    def client(self):
        ox, oy = self.origin
        return self.display.screenshot().crop((ox, oy, ox + CLIENT[0], oy + CLIENT[1]))

    def board(self, shot=None):
        return (shot or self.client()).crop((0, 2, 422, 421))

    def click(self, x, y):
        self.display.run("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")

    def start(self):
        self.click(562 + 34, 2 + 21)

    def panel_piece(self, shot, x, y, w, h):
        return shot.crop((PANEL[0] + x, PANEL[1] + y, PANEL[0] + x + w, PANEL[1] + y + h))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def wait_for(what, probe, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def read_number(board, block, memory):
    """The one-digit number shown in an outer block, or None."""
    x, y = NUM_POS[block]
    ground = YELLOW if block % 2 == 0 else WHITE
    piece = board.crop((x + 33, y + (19 if memory else 37), x + 33 + 59, y + (19 if memory else 37) + 73))
    for d in range(1, 10):
        if same(piece, digit_tile(d, ground)):
            return d
    return None


# The tests ------------------------------------------------------------------

def test_window_and_layout(display):
    with Game(display) as game:
        assert game.width == CLIENT[0], f"window width {game.width}"
        assert game.height > CLIENT[1], "no menu bar above the client area"
        shot = game.client()
        assert same(game.board(shot), SHEETS["main"]), "the board is not the board picture"
        assert shot.getpixel((424 + 3, 2 + 3)) == MAROON, "level panel not maroon"
        # The keypad's 7: every opaque glyph pixel where the layout puts it.
        glyph = SHEETS["btn7"]
        gx, gy = 424 + (69 - glyph.width) // 2, 144 + (69 - glyph.height) // 2
        button = shot.crop((gx, gy, gx + glyph.width, gy + glyph.height))
        ground = glyph.getpixel((0, glyph.height - 1))
        for y in range(glyph.height):
            for x in range(glyph.width):
                if glyph.getpixel((x, y)) != ground:
                    assert button.getpixel((x, y)) == glyph.getpixel((x, y)), f"7 glyph at ({x}, {y})"
        # The answer panel shows the yellow heading of the instructions.
        heading = shot.crop((425, 45, 630, 65))
        assert YELLOW in [c for _, c in heading.getcolors(10000)], "no yellow heading"


def test_calculation_question_and_time_out(display):
    with Game(display) as game:
        game.start()

        def question():
            board = game.board()
            numbers = {}
            for block in range(8):
                x, y = NUM_POS[block]
                ground = YELLOW if block % 2 == 0 else WHITE
                if same(board.crop((x + 26, y, x + 99, y + 36)), add_label(ground)):
                    numbers[block] = read_number(board, block, memory=False)
            return numbers if len(numbers) == 3 and None not in numbers.values() else None

        numbers = wait_for("three numbers with their labels", question, 3)
        total = sum(numbers.values())
        game.display.key(*str(total))

        def header_shows(n):
            digit = SHEETS["snum"].crop((10 * n, 0, 10 * n + 9, 15))
            return lambda: same(game.board().crop((205, 191, 214, 206)), digit)

        wait_for("question 2 in the header", header_shows(2), 3)
        numbers = wait_for("the second question", question, 3)
        wrong = sum(numbers.values()) + 1
        game.display.key(*str(wrong))

        def score_is_one():
            shot = game.client()
            return (same(game.panel_piece(shot, 62, 22, 39, 52), SHEETS["ansnum"].crop((40, 0, 79, 52)))
                    and same(game.panel_piece(shot, 102, 22, 39, 52), SHEETS["ansnum"].crop((400, 0, 439, 52))))

        wait_for("the score 1点 after the time-out", score_is_one, 13)
        seen = set()

        def both_verdicts():
            centre = game.board().crop(CENTRE)
            for k in (9, 10):
                if same(centre, frame(k)):
                    seen.add(k)
            return seen == {9, 10}

        wait_for("Game Over blinking bright and dim", both_verdicts, 3)


def test_memory_stage_answer(display):
    with Game(display) as game:
        game.display.key("alt+s")
        time.sleep(0.5)
        game.display.key("2")
        time.sleep(0.3)
        heading = game.client().crop((425, 45, 630, 65))
        assert (0, 255, 255) in [c for _, c in heading.getcolors(10000)], "memory instructions not shown"
        game.start()

        def stage():
            board = game.board()
            numbers = {b: read_number(board, b, memory=True) for b in range(8)}
            numbers = {b: n for b, n in numbers.items() if n}
            return numbers if len(numbers) == 3 else None

        numbers = wait_for("the stage's three numbers", stage, 3)

        def asked_block():
            board = game.board()
            for block, (x, y) in enumerate(SQUARES):
                highlight = SHEETS["counter"].crop((127 * (18 if block % 2 == 0 else 19), 0,
                                                    127 * (19 if block % 2 == 0 else 20), 127))
                if same(board.crop((x, y, x + 127, y + 127)), highlight):
                    return block + 1
            return None

        asked = wait_for("a blinking block", asked_block, 6 + 10.5 + 3) - 1
        assert asked in numbers, f"asked block {asked} held no number"
        game.display.key(str(numbers[asked]), "Return")

        def answered():
            board = game.board()
            return read_number(board, asked, memory=True) == numbers[asked]

        wait_for("the answered number back in its block", answered, 2)
        new = wait_for("the next asked block", asked_block, 2) - 1
        assert new != asked and new in numbers, f"asked {new} after {asked}"


def test_about_and_exit(display):
    with Game(display) as game:
        game.display.key("alt+a")
        about = display.find_window("バージョン情報", timeout=5)
        display.run("xdotool", "windowfocus", "--sync", about)
        game.display.key("Return")
        deadline = time.time() + 5
        while display.run("xdotool", "search", "--onlyvisible", "--name", "^バージョン情報$", check=False).strip():
            assert time.time() < deadline, "the about window stayed open"
            time.sleep(0.1)
        display.run("xdotool", "windowfocus", "--sync", game.window)
        game.display.key("alt+x")
        assert game.process.wait(timeout=5) == 0, "exit status not 0"


def main():
    tests = [test_window_and_layout, test_calculation_question_and_time_out, test_memory_stage_answer,
             test_about_and_exit]
    passed = failed = 0
    with Display() as display:
        for test in tests:
            try:
                test(display)
                passed += 1
                print(f"PASS {test.__name__}", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {test.__name__}", flush=True)
                traceback.print_exc()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
