#!/usr/bin/python3
"""End-to-end tests: the built game in a real X server, driven as a person
would (xdotool clicks and keys) and read back only from screenshots.

usage: e2e.py GAME_EXECUTABLE ASSETS_DIR
"""
import functools
import os
import sys

from PIL import Image

import harness
from harness import CLIENT, glyph_on, same, wait_for

ASSETS = sys.argv[2]

YELLOW, WHITE, MAROON = (255, 255, 0), (255, 255, 255), (128, 0, 0)
NUM_POS = [(8, 16), (147, 16), (286, 16), (286, 154), (286, 292), (147, 292), (8, 292), (8, 154)]
SQUARES = [(8, 8), (147, 8), (286, 8), (286, 146), (286, 284), (147, 284), (8, 284), (8, 146)]
CENTRE = (147, 146, 273, 272)
PANEL = (425, 45)  # the answer panel's top-left in the client area


def sheet(name):
    return Image.open(os.path.join(ASSETS, name + ".png")).convert("RGB")


SHEETS = {name: sheet(name) for name in ("main", "counter", "mondainum", "plmi", "ansnum", "snum", "btn7")}


def masked(ground, sheet_name, colour_box, mask_box):
    return glyph_on(ground, SHEETS[sheet_name].crop(colour_box), SHEETS[sheet_name].crop(mask_box))


@functools.lru_cache(maxsize=None)
def digit_tile(d, ground):
    return masked(ground, "mondainum", (60 * d, 0, 60 * d + 59, 73), (60 * d, 74, 60 * d + 59, 147))


@functools.lru_cache(maxsize=None)
def add_label(ground):
    return masked(ground, "plmi", (0, 0, 73, 36), (0, 37, 73, 73))


def frame(k, size=126):
    return SHEETS["counter"].crop((127 * k, 0, 127 * k + size, size))


def board(shot):
    return shot.crop((0, 2, 422, 421))


class Game(harness.Game):
    """The game as these tests see it: started once it shows the board picture."""

    def __init__(self, display):
        super().__init__(display, ready=lambda game: same(board(game.client()), SHEETS["main"]))

    def board(self, shot=None):
        return board(shot or self.client())

    def start(self):
        self.click(562 + 34, 2 + 21)

    def panel_piece(self, shot, x, y, w, h):
        return shot.crop((PANEL[0] + x, PANEL[1] + y, PANEL[0] + x + w, PANEL[1] + y + h))


def read_number(board, block, memory):
    """The one-digit number shown in an outer block, or None."""
    x, y = NUM_POS[block]
    ground = YELLOW if block % 2 == 0 else WHITE
    piece = board.crop((x + 33, y + (19 if memory else 37), x + 33 + 59, y + (19 if memory else 37) + 73))
    for d in range(1, 10):
        if same(piece, digit_tile(d, ground)):
            return d
    return None


def level1_question(game):
    """The numbers of a level-1 calculation question on view, by block, or None."""
    board = game.board()
    numbers = {}
    for block in range(8):
        x, y = NUM_POS[block]
        ground = YELLOW if block % 2 == 0 else WHITE
        if same(board.crop((x + 26, y, x + 99, y + 36)), add_label(ground)):
            numbers[block] = read_number(board, block, memory=False)
    return numbers if len(numbers) == 3 and None not in numbers.values() else None


# The tests ------------------------------------------------------------------
# Deadlines are generous: they only bound a failure, and on a loaded machine a
# screenshot can take the better part of a second. A stage's numbers show for
# 6 s only, so waiting for them allows less.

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
        # The window icon comes just after the first frame, in the sizes task bars draw.
        def icon_sizes():
            icons = display.run("xprop", "-id", game.window, "_NET_WM_ICON", check=False)
            return {size for size in ("32 x 32", "64 x 64") if f"Icon ({size})" in icons} == {"32 x 32", "64 x 64"}
        wait_for("the window icon in 32 and 64 px", icon_sizes, 10)


def test_calculation_question_and_time_out(display):
    with Game(display) as game:
        game.start()
        question = functools.partial(level1_question, game)
        numbers = wait_for("three numbers with their labels", question, 10)
        total = sum(numbers.values())
        game.display.key(*str(total))

        def header_shows(n):
            digit = SHEETS["snum"].crop((10 * n, 0, 10 * n + 9, 15))
            return lambda: same(game.board().crop((205, 191, 214, 206)), digit)

        wait_for("question 2 in the header", header_shows(2), 10)
        numbers = wait_for("the second question", question, 10)
        wrong = sum(numbers.values()) + 1
        game.display.key(*str(wrong))

        def score_is_one():
            shot = game.client()
            return (same(game.panel_piece(shot, 62, 22, 39, 52), SHEETS["ansnum"].crop((40, 0, 79, 52)))
                    and same(game.panel_piece(shot, 102, 22, 39, 52), SHEETS["ansnum"].crop((400, 0, 439, 52))))

        wait_for("the score 1点 after the time-out", score_is_one, 10 + 10)
        seen = set()

        def both_verdicts():
            centre = game.board().crop(CENTRE)
            for k in (9, 10):
                if same(centre, frame(k)):
                    seen.add(k)
            return seen == {9, 10}

        wait_for("Game Over blinking bright and dim", both_verdicts, 10)


def test_memory_stage_answer(display):
    with Game(display) as game:
        game.display.key("alt+s")
        wait_for("the 鍛錬箇所 menu", lambda: len(display.windows(pid=game.process.pid)) > 1, 10)
        game.display.key("2")

        def memory_instructions():
            heading = game.client().crop((425, 45, 630, 65))
            return (0, 255, 255) in [c for _, c in heading.getcolors(10000)]

        wait_for("the memory instructions", memory_instructions, 10)
        game.start()

        def stage():
            board = game.board()
            numbers = {b: read_number(board, b, memory=True) for b in range(8)}
            numbers = {b: n for b, n in numbers.items() if n}
            return numbers if len(numbers) == 3 else None

        numbers = wait_for("the stage's three numbers", stage, 5)

        def asked_block():
            board = game.board()
            for block, (x, y) in enumerate(SQUARES):
                highlight = SHEETS["counter"].crop((127 * (18 if block % 2 == 0 else 19), 0,
                                                    127 * (19 if block % 2 == 0 else 20), 127))
                if same(board.crop((x, y, x + 127, y + 127)), highlight):
                    return block + 1
            return None

        asked = wait_for("a blinking block", asked_block, 6 + 10.5 + 10) - 1
        assert asked in numbers, f"asked block {asked} held no number"
        game.display.key(str(numbers[asked]), "Return")

        def answered():
            board = game.board()
            return read_number(board, asked, memory=True) == numbers[asked]

        wait_for("the answered number back in its block", answered, 8)
        new = wait_for("the next asked block", asked_block, 8) - 1
        assert new != asked and new in numbers, f"asked {new} after {asked}"


def test_keyboard_alone(display):
    # No window manager: once the about window is gone nobody but the game gives the
    # keyboard back to it. Ctrl+N and F2 start a game, as スタート does.
    for start in ("ctrl+n", "F2"):
        with Game(display) as game:
            game.display.key("alt+a")
            about = display.find_window("バージョン情報", timeout=10)
            display.run("xdotool", "windowfocus", "--sync", about)
            game.display.key("Return")
            wait_for("the about window to close", lambda: not display.windows("バージョン情報"), 10)
            game.display.key(start)
            numbers = wait_for(f"a question started by {start}", functools.partial(level1_question, game), 10)
            game.display.key(*str(sum(numbers.values())))
            wait_for("question 2 in the header",
                     lambda: same(game.board().crop((205, 191, 214, 206)), SHEETS["snum"].crop((20, 0, 29, 15))), 10)
            game.display.key("alt+x")
            assert game.wait_exit(5) == 0, "exit status not 0"


if __name__ == "__main__":
    sys.exit(harness.main([test_window_and_layout, test_calculation_question_and_time_out, test_memory_stage_answer,
                           test_keyboard_alone]))
