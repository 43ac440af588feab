#!/usr/bin/python3
"""End-to-end in English: the game on an Xvfb display with LANG=en_US.UTF-8, driven by
its English access keys and read back from screenshots against the English pictures,
at 1x and on a screen scaled by 2.

usage: english.py GAME_EXECUTABLE ASSETS_DIR
"""
import functools
import os
import sys

from PIL import Image

import harness
from harness import CLIENT, box, glyph_on, same, wait_for

ASSETS = sys.argv[2]

YELLOW, WHITE, MAROON, BLUE, AQUA = (255, 255, 0), (255, 255, 255), (128, 0, 0), (0, 0, 255), (0, 255, 255)
NUM_POS = [(8, 16), (147, 16), (286, 16), (286, 154), (286, 292), (147, 292), (8, 292), (8, 154)]
BOARD_TOP = 2
START_BUTTON = (562 + 34, 2 + 21)
LEVEL_PANEL = (424, 2, 138, 42)  # in the client area
HEADING_ROWS, NAME_ROWS = (4, 20), (21, 37)  # the level panel's two labels


@functools.lru_cache(maxsize=None)
def sheet(name, scale, english=True):
    """A committed picture: the English twin of one with words, at 1x or 2x."""
    suffix = ("_en" if english else "") + ("@2x" if scale == 2 else "")
    return Image.open(os.path.join(ASSETS, f"{name}{suffix}.png")).convert("RGB")


@functools.lru_cache(maxsize=None)
def masked(ground, name, english, colour_box, mask_box, scale):
    page = sheet(name, scale, english)
    return glyph_on(ground, page.crop(colour_box), page.crop(mask_box))


def ground_of(block):
    return YELLOW if block % 2 == 0 else WHITE


class EnglishGame(harness.Game):
    def __init__(self, display, scale=1):
        self.scale = scale
        client = (CLIENT[0] * scale, CLIENT[1] * scale)
        env = dict(display.env, LANG="en_US.UTF-8", QT_SCALE_FACTOR=str(scale))
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(variable, None)
        # Found by its process: where the machine has no en_US.UTF-8 locale, the C library
        # falls back to ASCII and the title's legacy name (WM_NAME) is not the game's.
        super().__init__(display, env=env, client=client, ready=lambda game: game.board_ready(), title=None)

    def board_ready(self):
        return same(self.board(), sheet("main", self.scale, english=False))

    def board(self, shot=None):
        return (shot or self.client()).crop(box(0, BOARD_TOP, 422, 419, self.scale))

    def piece(self, image, left, top, width, height):
        return image.crop(box(left, top, width, height, self.scale))

    def click_at(self, x, y):
        self.click(round(x * self.scale), round(y * self.scale))

    def read_question(self):
        """{block: number} of a level-1 question, once all three stand on the board with
        the English "plus" label."""
        board, numbers, s = self.board(), {}, self.scale
        for block, (x, y) in enumerate(NUM_POS):
            ground = ground_of(block)
            label = masked(ground, "plmi", True, box(0, 0, 73, 36, s), box(0, 37, 73, 36, s), s)
            if not same(self.piece(board, x + 26, y, 73, 36), label):
                continue
            piece = self.piece(board, x + 33, y + 37, 59, 73)
            numbers[block] = next((d for d in range(1, 10) if same(piece, masked(
                ground, "mondainum", False, box(60 * d, 0, 59, 73, s), box(60 * d, 74, 59, 73, s), s))), None)
        return numbers if len(numbers) == 3 and None not in numbers.values() else None

    def answer_question(self):
        numbers = wait_for("three numbers with their English labels", self.read_question, 10)
        self.display.key(*str(sum(numbers.values())))
        s = self.scale
        digit = sheet("snum", s, english=False).crop(box(20, 0, 9, 15, s))
        question = sheet("nanmon", s).crop(box(0, 0, 17, 17, s))  # "Q"
        wait_for("Q 2 in the header", lambda: same(self.piece(self.board(), 205, 191, 9, 15), digit)
                 and same(self.piece(self.board(), 174, 191, 17, 17), question), 5)


def ink_columns(panel, rows):
    """The first and last column of white letters in a band of the level panel: pixels
    nearer white than the panel's colour, whose green and blue are at most 128."""
    # Clear of the panel's bevel, whose light side is white too.
    columns = [x for x in range(2, panel.width - 2) if any(min(panel.getpixel((x, y))[1:]) > 160 for y in range(*rows))]
    return (columns[0], columns[-1]) if columns else None


def test_menus_panel_question_about(display):
    with EnglishGame(display) as game:
        panel = lambda: game.client().crop(box(*LEVEL_PANEL, 1))
        # "Calculation level" over "Easy", centred: an English heading is wider than
        # 左脳鍛錬レベル, an English level name narrower than 老化脳細胞.
        heading, name = ink_columns(panel(), HEADING_ROWS), ink_columns(panel(), NAME_ROWS)
        assert heading and 115 <= heading[1] - heading[0] <= 132, f"heading ink {heading}"
        assert name and 20 <= name[1] - name[0] <= 32, f"level name ink {name}"
        # The English access keys: Level (Alt+L), 3 turns the panel blue and names "Hard".
        game.display.key("alt+l")
        wait_for("the Level menu", lambda: len(display.windows(pid=game.process.pid)) > 1, 10)
        game.display.key("3")
        wait_for("the blue panel of level 3", lambda: panel().getpixel((3, 3)) == BLUE, 10)
        name = ink_columns(panel(), NAME_ROWS)
        assert name and 20 <= name[1] - name[0] <= 32, f"level name ink {name}"
        # Drill (Alt+D), 2: the memory instructions in aqua, then back to calculation.
        game.display.key("alt+d")
        wait_for("the Drill menu", lambda: len(display.windows(pid=game.process.pid)) > 1, 10)
        game.display.key("2")
        wait_for("the memory instructions", lambda: AQUA in [c for _, c in game.client().crop(
            (425, 45, 630, 65)).getcolors(10000)], 10)
        game.display.key("alt+d")
        wait_for("the Drill menu", lambda: len(display.windows(pid=game.process.pid)) > 1, 10)
        game.display.key("1")
        game.display.key("alt+l")
        wait_for("the Level menu", lambda: len(display.windows(pid=game.process.pid)) > 1, 10)
        game.display.key("1")
        wait_for("the maroon panel of level 1", lambda: panel().getpixel((3, 3)) == MAROON, 10)

        # About (Alt+A) opens a window titled "About"; Close (Return) closes it.
        game.display.key("alt+a")
        about = display.find_window("About", timeout=10, game=game)
        display.run("xdotool", "windowfocus", "--sync", about)
        game.display.key("Return")
        wait_for("the about window to close", lambda: not display.windows("About"), 10)
        display.run("xdotool", "windowfocus", "--sync", game.window)

        game.click_at(*START_BUTTON)
        game.answer_question()
        game.display.key("alt+x")
        assert game.wait_exit(10) == 0, "exit status not 0"


def test_twofold_question(display):
    with EnglishGame(display, scale=2) as game:
        game.click_at(*START_BUTTON)
        game.answer_question()


if __name__ == "__main__":
    # A display large enough for the doubled window.
    sys.exit(harness.main([test_menus_panel_question_about, test_twofold_question], size=(2048, 1536)))
