#!/usr/bin/python3
"""End-to-end tests on scaled screens: the game in Xvfb with QT_SCALE_FACTOR 2 and 1.5,
read back from screenshots. At 2 the screen must show the twofold pictures pixel for
pixel; at 1.5 Qt scales them, and the board must keep every bevel once.

usage: hidpi.py GAME_EXECUTABLE ASSETS_DIR
"""
import functools
import os
import sys

from PIL import Image

import harness
from harness import CLIENT, box, glyph_on, same, wait_for

ASSETS = sys.argv[2]

YELLOW, WHITE, MAROON = (255, 255, 0), (255, 255, 255), (128, 0, 0)
GREY, SILVER = (128, 128, 128), (192, 192, 192)
NUM_POS = [(8, 16), (147, 16), (286, 16), (286, 154), (286, 292), (147, 292), (8, 292), (8, 154)]
BOARD_TOP = 2
START_BUTTON = (562 + 34, 2 + 21)


@functools.lru_cache(maxsize=None)
def sheet(name):
    return Image.open(os.path.join(ASSETS, name + "@2x.png")).convert("RGB")


def masked(ground, name, colour_box, mask_box):
    """A glyph of a twofold sheet on plain ground."""
    return glyph_on(ground, sheet(name).crop(colour_box), sheet(name).crop(mask_box))


@functools.lru_cache(maxsize=None)
def digit_tile(d, ground):
    return masked(ground, "mondainum", box(60 * d, 0, 59, 73, 2), box(60 * d, 74, 59, 73, 2))


@functools.lru_cache(maxsize=None)
def add_label(ground):
    return masked(ground, "plmi", box(0, 0, 73, 36, 2), box(0, 37, 73, 36, 2))


def ground_of(block):
    return YELLOW if block % 2 == 0 else WHITE


def difference(a, b):
    """The mean absolute difference of two pictures of one size."""
    pa, pb = a.tobytes(), b.tobytes()
    return sum(abs(x - y) for x, y in zip(pa, pb)) / len(pa)


class ScaledGame(harness.Game):
    def __init__(self, display, scale):
        self.scale = scale
        client = (round(CLIENT[0] * scale), round(CLIENT[1] * scale))
        env = dict(display.env, QT_SCALE_FACTOR=str(scale))
        super().__init__(display, env=env, client=client, ready=lambda game: game.board_ready())

    def at(self, x, y):
        return round(x * self.scale), round(y * self.scale)

    def board(self, shot=None):
        return (shot or self.client()).crop(box(0, BOARD_TOP, 422, 419, self.scale))

    def board_ready(self):
        # The maroon of the centre block's face, where the instructions never reach.
        return self.client().getpixel(self.at(200, BOARD_TOP + 200)) == MAROON

    def click_at(self, x, y):
        self.click(*self.at(x, y))

    def piece(self, board, left, top, width, height):
        return board.crop(box(left, top, width, height, self.scale))

    def read_question(self, read_number):
        """{block: number} of a level-1 calculation question, once all three are on the board."""
        board = self.board()
        numbers = {}
        for block, (x, y) in enumerate(NUM_POS):
            number = read_number(self, board, block, x, y)
            if number:
                numbers[block] = number
        return numbers if len(numbers) == 3 else None


def exact_number(game, board, block, x, y):
    """At 2x the tiles are the twofold sheets' pixels exactly."""
    if not same(game.piece(board, x + 26, y, 73, 36), add_label(ground_of(block))):
        return None
    piece = game.piece(board, x + 33, y + 37, 59, 73)
    return next((d for d in range(1, 10) if same(piece, digit_tile(d, ground_of(block)))), None)


def nearest_number(game, board, block, x, y):
    """At 1.5x Qt has scaled the tiles: the digit whose scaled tile comes nearest, if it is
    near and no other digit is (a plain block is near none)."""
    piece = game.piece(board, x + 33, y + 37, 59, 73)
    scored = sorted((difference(piece, digit_tile(d, ground_of(block)).resize(piece.size, Image.BILINEAR)), d)
                    for d in range(1, 10))
    (best, digit), (second, _) = scored[0], scored[1]
    return digit if best < 6 and second > 2 * best + 6 else None


def header_digit(game):
    """The small digit nearest to what the header's first number place shows."""
    piece = game.piece(game.board(), 205, 191, 9, 15)
    return min(range(10), key=lambda d: difference(
        piece, sheet("snum").crop(box(10 * d, 0, 9, 15, 2)).resize(piece.size, Image.BILINEAR)))


def test_twofold(display):
    with ScaledGame(display, 2) as game:
        assert game.width == 2 * CLIENT[0], f"window width {game.width}, not {2 * CLIENT[0]}"
        assert game.height > 2 * CLIENT[1], "no menu bar above the client area"
        assert same(game.board(), sheet("main")), "the board is not the twofold board picture"

        # The about window, while no game runs.
        display.key("alt+a")
        about = display.find_window("バージョン情報", timeout=10, game=game)
        geometry = dict(line.split("=") for line in display.run("xdotool", "getwindowgeometry", "--shell", about).split())
        assert int(geometry["WIDTH"]) == 2 * 392, f"about window {geometry['WIDTH']} wide"
        display.run("xdotool", "windowfocus", "--sync", about)
        display.key("Return")
        wait_for("the about window to close", lambda: not display.windows("バージョン情報"), 10)
        display.run("xdotool", "windowfocus", "--sync", game.window)

        game.click_at(*START_BUTTON)
        numbers = wait_for("three numbers with their labels", lambda: game.read_question(exact_number), 10)
        display.key(*str(sum(numbers.values())))
        header = sheet("snum").crop(box(20, 0, 9, 15, 2))
        wait_for("question 2 in the header", lambda: same(game.piece(game.board(), 205, 191, 9, 15), header), 5)


def bevel_runs(line):
    """The runs of bevel colours along a line of pixels, as (colour, length). Qt blends
    one pixel at each edge, and a blend of grey and white can pass for silver: single
    pixels are no run."""
    runs = []
    for pixel in line:
        colour = next((c for c in (GREY, SILVER) if max(abs(a - b) for a, b in zip(pixel, c)) <= 8), None)
        if runs and runs[-1][0] == colour:
            runs[-1][1] += 1
        else:
            runs.append([colour, 1])
    return [(colour, length) for colour, length in runs if colour is not None and length > 1]


def test_one_and_a_half(display):
    with ScaledGame(display, 1.5) as game:
        assert game.width == round(1.5 * CLIENT[0]), f"window width {game.width}"
        board = game.board()
        # Across the top row of blocks and down the left column: every block has one band
        # of each bevel colour on either side, 3 px at 1.5 times.
        across = [board.getpixel((x, round(70 * 1.5))) for x in range(board.width)]
        down = [board.getpixel((round(70 * 1.5), y)) for y in range(board.height)]
        for name, line in (("across", across), ("down", down)):
            runs = bevel_runs(line)
            assert [c for c, _ in runs] == [GREY, SILVER] * 3, f"{name}: bevels {runs}"
            assert all(3 <= length <= 5 for _, length in runs), f"{name}: bevel widths {runs}"

        game.click_at(*START_BUTTON)
        numbers = wait_for("a question read off the scaled board", lambda: game.read_question(nearest_number), 10)
        assert header_digit(game) == 1, "question 1 not in the header"
        display.key(*str(sum(numbers.values())))
        wait_for("question 2 in the header", lambda: header_digit(game) == 2, 5)
        display.key("alt+x")
        assert game.wait_exit(10) == 0, "exit status not 0"


if __name__ == "__main__":
    # A display large enough for the doubled window.
    sys.exit(harness.main([test_twofold, test_one_and_a_half], size=(2048, 1536)))
