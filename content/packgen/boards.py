"""The choice boards: eighteen boards whose buttons each show one entry frame, and the
three sub-menus that host smaller boards and the drills on their entry frames.

Every button of a board is bound on its frame 1, so every button stands from frame 1 on.
Each entry frame shows its letter, number or word on a card, says it (the music board plays
its note) and starts a sparkle, so a board that shows an entry again via frame 1 visibly starts it over.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Callable, Optional

from . import board_pages, drills, letter_clips
from .activity_art import entry_card, entry_tone, prompt, sparkle_on, word_button
from .alphabet import (ANIMALS, BODY, CLASSROOM, COLOUR_SWATCHES, COLOURS, FAMILY, FOOD, HOURS_AR, LETTERS,
                       MEANINGS, NOTES, NUMBERS, VOWELS, FRUIT)
from .builder import ClipSymbol, Pack, circle, ellipse, polygon, rect, shade, text
from .verify import instances_on, require
from .effects import pluck
from .layout import CHILD_SIZE, CREAM, INK, MIN_TAP, PARENT_SIZE, STAGE_WIDTH, TAUGHT_SIZE, TITLE_HEIGHT, WORD_CELL
from .pictures import has_picture, icon, image_shape, picture
from .shell import MENU_SCENE
from . import instructions

# A board takes the screen from under the title bar down to the banner's strip.
BOARD_X, BOARD_Y = 20, TITLE_HEIGHT + 10
FULL_W, FULL_H = STAGE_WIDTH - 2 * BOARD_X, 556
TALL_H = FULL_H
BUTTON_H = MIN_TAP + 4
TAP_PROMPT = ("اضغط على زر لترى وتسمع", "Tap a button to see and hear")
TAP_PROMPT_SAID = "اِضْغَطْ عَلَى زِرٍّ لِتَرَى وَتَسْمَعَ"


# ---------------------------------------------------------------------------------------
# Button names

def letter_names(first: str, last: str, first_frame: int, suffix: str = "") -> list[tuple[str, int]]:
    return [(chr(c) + suffix, first_frame + c - ord(first)) for c in range(ord(first), ord(last) + 1)]


def numbered(prefix: str, first: int, last: int, first_frame: int, digits: int = 2) -> list[tuple[str, int]]:
    return [(f"{prefix}{n:0{digits}d}", first_frame + n - first) for n in range(first, last + 1)]


@dataclass
class Board:
    symbol: str
    idle: int
    buttons: list[tuple[str, int]]   # in binding order

    @property
    def frames(self) -> int:
        return max([self.idle] + [frame for _, frame in self.buttons])


BOARDS = {b.symbol: b for b in (
    Board("Symbol600000_2071", 1, letter_names("a", "c", 2)),
    Board("Symbol1200000_1984", 1, letter_names("a", "e", 2)),
    Board("Symbol400000_2054", 1, [("b", 2), ("a", 3)] + letter_names("c", "f", 4)),
    Board("Symbol50000_2062", 1, [("c", 2), ("b", 3), ("a", 4)] + letter_names("d", "f", 5)),
    Board("Symbol700000_2078", 1, letter_names("a", "h", 2)),
    Board("Symbol110000_1998", 1, letter_names("a", "i", 2)),
    Board("Symbol209_2025", 1, letter_names("a", "k", 2)),
    Board("Symbol90000_2011", 1, letter_names("a", "l", 2)),
    Board("Symbol2copy29_1729", 1, letter_names("a", "h", 2)),
    Board("menue209_1971", 1, letter_names("a", "j", 12, "b")),
    Board("menue215_1968", 1, letter_names("a", "l", 12)),
    Board("menue15_1177", 2, numbered("e3", 1, 3, 3, 3)),
    Board("menue16_1478", 2, numbered("e4", 1, 2, 3, 3) + [("a500", 1)]),
    Board("menue8_548", 2, numbered("e2", 1, 3, 3, 3) + [("a500", 1)]),
    Board("menue17_132", 2, numbered("aa", 1, 28, 3) + numbered("aaa", 2, 28, 4)),
    Board("menue20_103", 2, numbered("aa", 1, 28, 3)),
    Board("menue19_1147", 2, numbered("na", 1, 9, 3)[:8] + [("na09", 11)] + numbered("nsa", 1, 9, 3)),
    Board("menue21_272", 40, numbered("aaa", 1, 28, 51) + [("aabb01", 51)] + numbered("aa", 2, 28, 52)),
)}


# ---------------------------------------------------------------------------------------
# Building blocks

def _board_clip(pack: Pack, board: Board, width, height, colour: str, frames: Optional[int] = None) -> ClipSymbol:
    clip = pack.clip(board.symbol, frames or board.frames)
    for layer in ("card", "decor", "entry", "sparks", "buttons", "cover", "top"):
        clip.layer(layer)
    clip.add_shape("card", rect(0, 0, width, height, CREAM, colour, 4, radius=26))
    return clip


def _entry(pack: Pack, clip: ClipSymbol, frame: int, area, big: str, arabic: str, english: str, colour: str,
           tone: str, big_size=TAUGHT_SIZE + 22, picture: Optional[str] = None) -> None:
    x, y, w, h = area
    entry_card(clip, (frame, frame), x, y, w, h, big, arabic, english, colour, big_size, picture=picture)
    clip.sound(frame, tone)
    sparkle_on(pack, clip, frame, x + 12, y + 12)
    # Clear of the picture, which stands at the card's top right.
    sparkle_on(pack, clip, frame, x + w - 92, y + (h - 92 if picture else 12))


def _grid(count: int, columns: int, x, y, w, h, gap=10, row_gap=None):
    """Cells of `columns` a row, in the order Arabic reads: each row from the right."""
    row_gap = gap if row_gap is None else row_gap
    for index in range(count):
        column, row = index % columns, index // columns
        yield x + (columns - 1 - column) * (w + gap), y + row * (h + row_gap)


def row_board(pack: Pack, symbol: str, words, colour: str, width=FULL_W, height=FULL_H, columns=6,
              extra: Optional[Callable[[ClipSymbol, int, int, tuple], None]] = None, first_tone=0,
              hosted=False) -> ClipSymbol:
    """Entry cards above, one button for each entry below, in the order of their frames. A
    board `hosted` by a sub-menu says its prompt as it appears (on a screen of its own, the
    screen's instruction does), with its speaker at the prompt's left."""
    board = BOARDS[symbol]
    clip = _board_clip(pack, board, width, height, colour)
    # The entry's card at the right, where Arabic starts; its buttons at the left of it.
    area = (width - 440, 14, 426, height - 28)
    prompt_y = area[1] + area[3] / 2 - 50
    prompt(clip, (1, 1), area[0], prompt_y, area[2], *TAP_PROMPT)
    if hosted:
        # The prompt's speaker under it, a fingertip across.
        label = instructions.spoken(pack, TAP_PROMPT_SAID)
        clip.sound(1, instructions.instruction(pack, label))
        instructions.speaker(pack, clip, "entry", (1, 1), label, area[0] + (area[2] - MIN_TAP) / 2, prompt_y + 110,
                             MIN_TAP)
    by_frame = sorted(board.buttons, key=lambda b: b[1])
    # Buttons stay wide enough for a picture beside a whole word.
    free = width - area[2] - 40
    columns = min(len(by_frame), int((free + 10) // 300))
    rows = math.ceil(len(by_frame) / columns)
    bw = min(300, (free - (columns - 1) * 10) / columns)
    bh = BUTTON_H
    top = (height - rows * bh - (rows - 1) * 10) / 2
    left = 14 + (free - columns * bw - (columns - 1) * 10) / 2
    for (name, frame), (x, y) in zip(by_frame, _grid(len(by_frame), columns, left, top, bw, bh)):
        arabic, english = words[frame - 2]
        image = picture(pack, arabic)
        face = word_button(pack, f"{symbol}Face_{name}", bw, bh, arabic, english, colour, ar_size=CHILD_SIZE,
                           en_size=PARENT_SIZE, picture=image)
        clip.place("buttons", face, name=name, x=x, y=y)
        _entry(pack, clip, frame, area, arabic, arabic, english, colour,
               entry_tone(pack, first_tone + frame - 2, say=arabic), big_size=TAUGHT_SIZE, picture=image)
        if extra:
            extra(clip, frame, frame - 2, area)
    return clip


def _colour_swatch(clip: ClipSymbol, frame: int, index: int, area) -> None:
    x, y, w, h = area
    clip.add_shape("top", circle(x + w / 2, y + h - 60, 40, COLOUR_SWATCHES[index], INK, 3), (frame, frame))


# ---------------------------------------------------------------------------------------
# Boards with a layout of their own

MUSIC_NOTES = ("C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5")


def music_board(pack: Pack) -> ClipSymbol:
    """`Symbol2copy29_1729`: a xylophone; each bar's label plays its note."""
    board = BOARDS["Symbol2copy29_1729"]
    colour = "#9B5DE5"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    bar_colours = ("#E63946", "#F4A261", "#E9C46A", "#2A9D8F", "#457B9D", "#6A4C93", "#D62AD0", "#E63946")
    bar_names = ("c1", "D", "E", "F", "G", "A", "B", "C2")
    area = (20, 60, 330, 380)
    prompt(clip, (1, 1), area[0], 190, area[2], "اضغط على نغمة", "Tap a note")
    for index, ((name, frame), (arabic, english)) in enumerate(zip(board.buttons, NOTES)):
        x = 380 + (7 - index) * 134
        height = 310 - index * 22
        bar = pack.clip(f"MusicBar_{bar_names[index]}")
        bar.add_shape("art", rect(0, 0, 120, height, bar_colours[index], INK, 3, radius=10))
        bar.add_shapes("art", [circle(60, 18, 7, "#FFFFFF"), circle(60, height - 18, 7, "#FFFFFF")])
        clip.place("decor", bar, name=bar_names[index], x=x, y=80 + index * 11)
        face = word_button(pack, f"MusicNoteFace_{name}", 120, BUTTON_H, arabic, english, colour,
                           ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
        clip.place("buttons", face, name=name, x=x, y=FULL_H - 14 - BUTTON_H)
        _entry(pack, clip, frame, area, arabic, arabic, english, colour,
               pluck(pack, f"musicNote{index + 1}", (MUSIC_NOTES[index],), 1.2))
    for index in range(4):
        note = pack.clip(f"MusicMelodyNote{index + 1}", 12)
        note.add_shape("art", circle(12, 34, 11, INK), (1, 12))
        note.add_shape("art", rect(20, 0, 4, 34, INK), (1, 12))
        note.add_shape("art", polygon([(24, 0), (38, 8), (24, 14)], INK), (1, 6))
        clip.place("decor", note, name=f"melody{index + 1}clip", x=500 + index * 200, y=12,
                   tween={"y": (12, 22)} if index % 2 else {"y": (22, 12)})
    return clip


def clock_board(pack: Pack) -> ClipSymbol:
    """`menue215_1968`: a clock; each hour button shows the clock at that hour with its name."""
    board = BOARDS["menue215_1968"]
    colour = "#3D84A8"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    size = 300
    face = pack.clip("BoardClockFace")
    face.add_shape("art", circle(size / 2, size / 2, size / 2 - 4, "#FFFFFF", INK, 8))
    for hour in range(1, 13):
        angle = math.radians(hour * 30)
        face.add_shape("art", text(size / 2 + 116 * math.sin(angle) - 30, size / 2 - 116 * math.cos(angle) - 26,
                                   60, 52, NUMBERS[hour][0], CHILD_SIZE, INK))
    clip.place("decor", face, name="clockskin", x=60, y=100)
    clip.place("top", _hand(pack, "BoardClockMinuteHand", 0, 110, 8), name="bighand", x=60, y=100)
    for hour in range(1, 13):
        clip.place("top", _hand(pack, f"BoardClockHourHand{hour}", hour, 72, 12), name="smallhand",
                   frames=(hour + 11, hour + 11), x=60, y=100)
    # Frames 1 to 11 show twelve o'clock.
    clip.place("top", "BoardClockHourHand12", name="smallhand", frames=(1, 11), x=60, y=100)
    area = (420, 376, 1020, 166)
    prompt(clip, (1, 1), area[0], area[1] + 30, area[2], "اختر ساعة", "Choose an hour")
    for (name, frame), (x, y) in zip(board.buttons, _grid(12, 4, 420, 14, 248, BUTTON_H, gap=9)):
        hour = frame - 11
        arabic = f"الساعة {HOURS_AR[hour - 1]}"
        english = f"{NUMBERS[hour][2]} o'clock"
        face_button = word_button(pack, f"ClockHourFace_{name}", 248, BUTTON_H, NUMBERS[hour][0], english, colour,
                                  ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
        clip.place("buttons", face_button, name=name, x=x, y=y)
        clip.add_shape("entry", rect(*area, "#FFFDF6", colour, 5, radius=24), (frame, frame))
        clip.add_shape("entry", text(area[0] + 10, area[1] + 8, area[2] - 20, 96, arabic, TAUGHT_SIZE, colour,
                                     role="taught"), (frame, frame))
        clip.add_shape("entry", text(area[0] + 10, area[1] + 110, area[2] - 20, 44, english, 28, INK),
                       (frame, frame))
        clip.sound(frame, entry_tone(pack, hour - 1, say=arabic))
        sparkle_on(pack, clip, frame, area[0] + 10, area[1] + 10)
    return clip


def _hand(pack: Pack, name: str, hour: int, length: float, width: float):
    existing = pack.symbols.get(name)
    if existing is not None:
        return existing
    hand = pack.clip(name)
    centre = 150
    angle = math.radians(hour * 30)
    dx, dy = math.sin(angle), -math.cos(angle)
    nx, ny = -dy, dx
    tip = (centre + dx * length, centre + dy * length)
    hand.add_shape("art", polygon([(centre + nx * width / 2, centre + ny * width / 2),
                                   (tip[0] + nx * width / 4, tip[1] + ny * width / 4),
                                   (tip[0] - nx * width / 4, tip[1] - ny * width / 4),
                                   (centre - nx * width / 2, centre - ny * width / 2)], INK))
    hand.add_shape("art", circle(centre, centre, 10, INK))
    return hand


def digits_board(pack: Pack, height: int) -> ClipSymbol:
    """`menue209_1971`: the digits 0 to 9; its entries start at frame 12."""
    board = BOARDS["menue209_1971"]
    colour = "#E76F51"
    clip = _board_clip(pack, board, FULL_W, height, colour)
    area = (FULL_W - 440, 14, 426, height - 28)
    prompt(clip, (1, 11), area[0], area[1] + area[3] / 2 - 50, area[2], *TAP_PROMPT)
    for (name, frame), (x, y) in zip(board.buttons, _grid(10, 5, 24, 20, 180, BUTTON_H + 20, gap=14)):
        digit, word, english = NUMBERS[frame - 12]
        face = word_button(pack, f"DigitFace_{name}", 180, BUTTON_H + 20, digit, english, colour, ar_size=44,
                           en_size=PARENT_SIZE)
        clip.place("buttons", face, name=name, x=x, y=y)
        _entry(pack, clip, frame, area, digit, word, english, colour, entry_tone(pack, frame - 12, say=word))
        _count(pack, clip, frame, frame - 12, right=560, top=300, size=64)
    return clip


LETTER_WORD_PAGES = "LetterWordPages"
LETTERS_A_PAGE = 15


def letter_words_board(pack: Pack) -> ClipSymbol:
    """`menue17_132`: a letter card and a word card for each letter, both showing the letter's
    entry; `أ1` is the drawn word card of the first letter, which has no button of its own.
    Each letter stands at the right of its word, three pairs to a row in five rows, a
    fingertip tall: fifteen letters a page, turned by the arrows under the entry's card. The
    letters of the second page stand hidden in the places of the first (a hidden button takes
    no taps) until the arrow shows them."""
    board = BOARDS["menue17_132"]
    colour = "#2A9D8F"
    clip = _board_clip(pack, board, FULL_W, TALL_H, colour)
    card_w, height, pair_gap = 144, MIN_TAP, 20
    pair_w = 2 * card_w + 8
    grid_w = 3 * pair_w + 2 * pair_gap
    area = (14 + grid_w + 18, 14, FULL_W - grid_w - 46, TALL_H - 28 - height - 12)
    prompt(clip, (1, 2), area[0], area[1] + area[3] / 2 - 50, area[2], *TAP_PROMPT)
    pages = board_pages.pages_clip(pack, LETTER_WORD_PAGES, -(-len(LETTERS) // LETTERS_A_PAGE), colour)
    clip.place("buttons", pages, name="pages", x=area[0], y=area[1] + area[3] + 12)
    pairs = list(_grid(LETTERS_A_PAGE, 3, 14, 14, pair_w, height, gap=pair_gap, row_gap=6))
    for index, (letter, _, name_en, word, word_en) in enumerate(LETTERS):
        x, y = pairs[index % LETTERS_A_PAGE]
        number = index + 1
        shown = index < LETTERS_A_PAGE
        # From the right: the letter, then its word.
        card = _letter_card(pack, f"LetterCardFace{number:02d}", card_w, height, letter, word, colour)
        clip.place("buttons", card, name=f"aa{number:02d}", x=x + card_w + 8, y=y, visible=shown)
        word_face = word_button(pack, f"LetterWordFace{number:02d}", card_w, height, word, "", WORD_CELL,
                                ar_size=24, ink=INK)
        if number == 1:
            drawn = pack.clip("LetterWordCardAlif")
            drawn.add_shapes("art", word_face.up)
            clip.place("buttons", drawn, name="أ1", x=x, y=y, visible=shown)
        else:
            clip.place("buttons", word_face, name=f"aaa{number:02d}", x=x, y=y, visible=shown)
        _entry(pack, clip, number + 2, area, letter, word, word_en, colour, entry_tone(pack, index, say=word),
               picture=picture(pack, word))
    return clip


def _letter_card(pack: Pack, name: str, width, height, letter: str, word: str, colour: str):
    """A letter's card: the letter at the right, its word's picture at the left."""
    fill = WORD_CELL
    image = picture(pack, word)

    def face(border: str, lift: float) -> list[dict]:
        return [rect(0, lift, width, height, fill, border, 3, radius=18),
                text(width / 2 - 6, (height - 78) / 2 + lift, width / 2, 78, letter, 56, shade(colour, 0.7)),
                *([image_shape(image, 8, (height - 60) / 2 + lift, 60)] if image else [])]

    return pack.button(name, up=face(shade(colour, 0.8), 0), down=face(shade(colour, 0.5), 3),
                       hit=[rect(0, 0, width, height, "#000000")])


def letter_names_board(pack: Pack) -> ClipSymbol:
    """`menue20_103`: each letter's button shows its name; the letters that have a letter
    clip show it playing."""
    board = BOARDS["menue20_103"]
    colour = "#4D7CC4"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    area = (960, 40, 390, 440)
    prompt(clip, (1, 2), area[0], 200, area[2], *TAP_PROMPT)
    for index, ((x, y), (letter, name, name_en, _, _)) in enumerate(zip(_grid(28, 7, 60, 40, 112, 112, gap=10),
                                                                       LETTERS)):
        face = word_button(pack, f"LetterNameFace{index + 1:02d}", 112, 112, letter, "", colour, ar_size=40)
        clip.place("buttons", face, name=f"aa{index + 1:02d}", x=x, y=y)
        # Where a letter has a letter clip, its entry is that clip playing, with its own sound.
        letter_clip = letter_clips.letter_clip(pack, letter)
        frame = index + 3
        if letter_clip is not None:
            clip.place("entry", letter_clip, frames=(frame, frame), x=area[0], y=area[1])
        else:
            # The same big card as the letters with a clip of their own, and their name said.
            clip.place("entry", letter_clips.bobbing_letter(pack, letter, index), frames=(frame, frame),
                       x=area[0], y=area[1])
            clip.sound(frame, entry_tone(pack, index, say=name))
            sparkle_on(pack, clip, frame, area[0] + 20, area[1] + 20)
    return clip


def numbers_board(pack: Pack) -> ClipSymbol:
    """`menue19_1147`: digit buttons above, number-word buttons below; both show the number."""
    board = BOARDS["menue19_1147"]
    colour = "#F4A259"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    area = (380, 250, 700, 292)
    prompt(clip, (1, 2), area[0], area[1] + 100, area[2], *TAP_PROMPT)
    words = {name: frame for name, frame in board.buttons}
    for n in range(1, 10):
        digit, word, english = NUMBERS[n]
        x = 14 + (9 - n) * 160
        digit_face = word_button(pack, f"NumberDigitFace{n}", 150, BUTTON_H, digit, "", colour, ar_size=34, ink=INK)
        clip.place("buttons", digit_face, name=f"nsa{n:02d}", x=x, y=12)
        word_face = word_button(pack, f"NumberWordFace{n}", 150, BUTTON_H, word, english, "#2A9D8F",
                                ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
        clip.place("buttons", word_face, name=f"na{n:02d}", x=x, y=24 + BUTTON_H)
        frame = words[f"na{n:02d}"]
        _entry(pack, clip, frame, area, digit, word, english, colour, entry_tone(pack, n - 1, say=word))
        _count(pack, clip, frame, n, right=1300, top=256, size=80)
    return clip


def _count(pack: Pack, clip: ClipSymbol, frame: int, n: int, right, top, size) -> None:
    """As many apples as the number, to count from the right, three to a row."""
    apple = icon(pack, "apple")
    step = size * 1.12
    for k in range(n):
        clip.add_shape("entry", image_shape(apple, right - (k % 3) * step, top + (k // 3) * step, size), (frame, frame))


def _apple_art(size: float, letter: str, lift: float = 0, colour: str = "#D62828") -> list[dict]:
    """A red apple with its letter, filling a size x size square."""
    r = size / 2 - 3
    return [circle(size / 2, size / 2 + 2 + lift, r, colour),
            polygon([(size / 2, 6 + lift), (size / 2 + 10, lift), (size / 2 + 13, 4 + lift)], "#2D6A4F"),
            text(0, size / 2 - 36 + lift, size, 72, letter, 50, "#FFFFFF")]


LEAF_SIZE = 104


def _leaf_art(letter: str, colour: str, lift: float = 0) -> list[dict]:
    """A leaf on its stalk with a letter on it, filling a LEAF_SIZE square."""
    k = LEAF_SIZE / 64

    def scaled(points):
        return [(x * k, y * k + lift) for x, y in points]

    return [polygon(scaled([(63, 30), (50, 34), (50, 30)]), "#8B5A2B"),
            polygon(scaled([(54, 32), (46, 12), (28, 5), (12, 14), (1, 32), (12, 50), (28, 59), (46, 52)]), colour),
            text(4 * k, 8 * k + lift, 48 * k, 48 * k, letter, 46, "#FFFFFF")]


LETTER_TREE_PAGES = "LetterTreePages"
APPLES_A_PAGE = 14


def letter_tree_board(pack: Pack) -> ClipSymbol:
    """`menue21_272`: an apple tree with a letter on each apple. Frames 1 to 40 are its opening: a
    bird flies past while the title grows. The strip of letters under the tree shows the same
    entries as the apples, in the order of the alphabet. Both a fingertip tall leave room for
    fourteen letters: two pages, turned by the arrows under the entry's card. The apples and
    strip letters of the second page stand hidden in the places of the first (a hidden button
    takes no taps) until the arrow shows them."""
    board = BOARDS["menue21_272"]
    colour = "#43AA8B"
    clip = _board_clip(pack, board, FULL_W, TALL_H, colour)
    apple_size, strip_size, strip_gap = 104, MIN_TAP, 8
    strip_top = TALL_H - 12 - 2 * strip_size - 6
    tree = pack.clip("LetterTree")
    tree.add_shape("art", rect(500, 240, 110, strip_top - 250, "#8B5A2B", radius=10))
    tree.add_shape("art", ellipse(40, 4, 1040, 262, "#7BC47F"))
    tree.add_shape("art", ellipse(70, 18, 980, 234, "#90D08F"))
    clip.place("decor", tree, name="baseapple")
    bird = pack.clip("LetterTreeBird", 8)
    bird.add_shape("art", polygon([(0, 20), (30, 10), (60, 20), (30, 26)], "#3D84A8"))
    bird.add_shape("art", polygon([(20, 14), (30, 0), (40, 14)], "#3D84A8"), (1, 4))
    bird.add_shape("art", polygon([(20, 18), (30, 32), (40, 18)], "#3D84A8"), (5, 8))
    clip.place("top", bird, name="a", frames=(1, 40), x=0, y=2, tween={"x": (-60, FULL_W)})
    area = (FULL_W - 370, 14, 356, TALL_H - 28 - board_pages.ARROW_H - 12)
    clip.add_shapes("entry", [text(area[0], 60, area[2], 80, "شجرة الحروف", 56, shade(colour, 0.8)),
                              text(area[0], 150, area[2], 40, "The letter tree", 28, INK)], (1, 50))
    prompt(clip, (40, 50), area[0], 250, area[2], *TAP_PROMPT)
    pages = board_pages.pages_clip(pack, LETTER_TREE_PAGES, -(-len(LETTERS) // APPLES_A_PAGE), colour)
    clip.place("buttons", pages, name="pages", x=area[0] + (area[2] - board_pages.PAGES_W) / 2,
               y=area[1] + area[3] + 12)

    apple = pack.clip("LetterTreeApple")
    apple.add_shapes("art", _apple_art(apple_size, "")[:2])
    apples = list(_grid(APPLES_A_PAGE, 7, 100, 20, apple_size, apple_size, gap=20, row_gap=8))
    # The strip reads right to left in two rows of seven, centred under the tree.
    strip_left = 560 - (7 * strip_size + 6 * strip_gap) / 2
    strips = list(_grid(APPLES_A_PAGE, 7, strip_left, strip_top, strip_size, strip_size, gap=strip_gap, row_gap=6))
    # Seven apples a row from the right, alif's leaf to the right of its apple; every apple and the leaf
    # answer a tap on their whole square.
    for index in range(len(LETTERS)):
        x, y = apples[index % APPLES_A_PAGE]
        letter = LETTERS[index][0]
        number = index + 1
        shown = index < APPLES_A_PAGE
        if number == 1:
            drawn = pack.clip("LetterTreeAppleAlif")
            drawn.place("art", apple)
            drawn.add_shape("art", _apple_art(apple_size, letter)[2])
            clip.place("buttons", drawn, name="aa01", x=x, y=y)
            leaf = pack.symbols.get("LetterTreeLeafFace") or pack.button(
                "LetterTreeLeafFace", up=_leaf_art(letter, "#2D6A4F"), down=_leaf_art(letter, "#1B4332", lift=2),
                hit=[rect(0, 0, LEAF_SIZE, LEAF_SIZE, "#000000")])
            clip.place("buttons", leaf, name="aabb01", x=x + apple_size + 12, y=y)
        else:
            face = pack.symbols.get(f"LetterTreeAppleFace{number:02d}") or pack.button(
                f"LetterTreeAppleFace{number:02d}",
                up=_apple_art(apple_size, letter),
                down=_apple_art(apple_size, letter, lift=2, colour="#A4161A"),
                hit=[rect(0, 0, apple_size, apple_size, "#000000")])
            clip.place("buttons", face, name=f"aa{number:02d}", x=x, y=y, visible=shown)
        strip = word_button(pack, f"LetterStripFace{number:02d}", strip_size, strip_size, letter, "", colour,
                            ar_size=CHILD_SIZE + 6)
        strip_x, strip_y = strips[index % APPLES_A_PAGE]
        clip.place("buttons", strip, name=f"aaa{number:02d}", x=strip_x, y=strip_y, visible=shown)
        word, word_en = LETTERS[index][3:5]
        _entry(pack, clip, 50 + number, area, letter, word, word_en, colour, entry_tone(pack, index, say=word),
               picture=picture(pack, word))
    return clip


# ---------------------------------------------------------------------------------------
# Sub-menus

def _sub_menu_with_back(pack: Pack, symbol: str, colour: str, choices, hosted, icons) -> ClipSymbol:
    """A sub-menu (frames 1 and 2) of big buttons, each leading to an entry frame that hosts
    a drill; the back button `a500` on the entry frames returns to the sub-menu."""
    board = BOARDS[symbol]
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    menu = (1, 2)
    clip.add_shapes("entry", [text(40, 30, FULL_W - 80, 60, "اختر تمريناً", 44, colour),
                              text(40, 95, FULL_W - 80, 36, "Choose a drill", PARENT_SIZE, INK)], menu)
    count = len(choices)
    width = 400
    left = (FULL_W - count * width - (count - 1) * 30) / 2
    for index, ((name, frame), (arabic, english)) in enumerate(zip([b for b in board.buttons if b[0] != "a500"],
                                                                  choices)):
        face = word_button(pack, f"{symbol}Face_{name}", width, 150, arabic, english, colour, ar_size=CHILD_SIZE + 4,
                           en_size=PARENT_SIZE, picture=icon(pack, icons[index]))
        clip.place("buttons", face, name=name, frames=menu, x=left + (count - 1 - index) * (width + 30), y=200)
        clip.place("entry", hosted[index], frames=(frame, frame), x=0, y=HOSTED_Y)
        clip.add_shapes("top", [text(BACK_W + 40, 10, FULL_W - BACK_W - 60, 50, arabic, CHILD_SIZE, INK, "right"),
                                text(BACK_W + 40, 60, FULL_W - BACK_W - 60, 36, english, PARENT_SIZE, INK, "right")],
                        (frame, frame))
    back = word_button(pack, "SubMenuBackFace", BACK_W, BUTTON_H, "رجوع", "Back", "#6C757D", ar_size=CHILD_SIZE,
                       en_size=PARENT_SIZE)
    clip.place("buttons", back, name="a500", x=6, y=4)
    # The back button is bound on frame 1 like every button; on the sub-menu itself it has
    # nothing to go back to, so it lies under the card there.
    clip.add_shape("cover", rect(2, 0, BACK_W + 12, BUTTON_H + 8, CREAM), menu)
    return clip


# The back button of a sub-menu that hosts drills, and where the hosted drill stands under it.
BACK_W = 200
HOSTED_Y = BUTTON_H + 4


def _sub_menu_of_boards(pack: Pack) -> ClipSymbol:
    """`menue15_1177`: three buttons on the left, each showing a small board on the right."""
    board = BOARDS["menue15_1177"]
    colour = "#E76F51"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    prompt(clip, (1, 2), 300, 200, 900, "اختر موضوعاً من اليمين", "Choose a topic on the right")
    topics = (("الحركات", "Vowels", "Symbol600000_2071", "vowels"), ("الأسرة", "Family", "Symbol1200000_1984", "family"),
              ("الألوان", "Colours", "Symbol400000_2054", "colouring"))
    for index, ((name, frame), (arabic, english, hosted, icon_name)) in enumerate(zip(board.buttons, topics)):
        face = word_button(pack, f"menue15Face_{name}", 260, 150, arabic, english, colour, ar_size=CHILD_SIZE,
                           en_size=PARENT_SIZE, picture=icon(pack, icon_name))
        clip.place("buttons", face, name=name, x=FULL_W - 280, y=30 + index * 170)
        clip.place("entry", hosted, frames=(frame, frame), x=10, y=10)
    return clip


# ---------------------------------------------------------------------------------------
# Where the boards stand

SCREENS = {
    # "Scene 1" frame: (board, title)
    4: ("menue17_132", ("الحروف وكلماتها", "Letters and their words")),
    5: ("menue20_103", ("أسماء الحروف", "Letter names")),
    6: ("menue21_272", ("شجرة الحروف", "The letter tree")),
    9: ("menue19_1147", ("الأعداد", "Numbers")),
    10: ("menue209_1971", ("الأرقام من ٠ إلى ٩", "Digits 0 to 9")),
    11: ("menue8_548", ("تمارين قصيرة", "Short drills")),
    12: ("menue16_1478", ("تمارين الحروف", "Letter drills")),
    15: ("menue15_1177", ("الحركات والأسرة والألوان", "Vowels, family and colours")),
    16: ("Symbol50000_2062", ("الفواكه", "Fruit")),
    17: ("Symbol700000_2078", ("الحيوانات", "Animals")),
    18: ("Symbol110000_1998", ("جسمي", "My body")),
    19: ("Symbol209_2025", ("في الصف", "In the classroom")),
    20: ("Symbol90000_2011", ("الطعام", "Food")),
    21: ("Symbol2copy29_1729", ("الموسيقى", "Music")),
    22: ("menue215_1968", ("الساعة", "The clock")),
}


def contribute(pack: Pack) -> None:
    hosted_w, hosted_h = FULL_W - 300, FULL_H - 20
    row_board(pack, "Symbol600000_2071", VOWELS, "#E76F51", hosted_w, hosted_h, first_tone=0, hosted=True)
    row_board(pack, "Symbol1200000_1984", FAMILY, "#2A9D8F", hosted_w, hosted_h, first_tone=3, hosted=True)
    row_board(pack, "Symbol400000_2054", COLOURS, "#4D7CC4", hosted_w, hosted_h, extra=_colour_swatch,
              first_tone=5, hosted=True)
    row_board(pack, "Symbol50000_2062", FRUIT, "#F4A259", first_tone=2)
    row_board(pack, "Symbol700000_2078", ANIMALS, "#2A9D8F", columns=8, first_tone=4)
    row_board(pack, "Symbol110000_1998", BODY, "#E76F51", columns=9, first_tone=1)
    row_board(pack, "Symbol209_2025", CLASSROOM, "#4D7CC4", columns=6, first_tone=6)
    row_board(pack, "Symbol90000_2011", FOOD, "#9B5DE5", columns=6, first_tone=3)
    music_board(pack)
    digits_board(pack, FULL_H)
    clock_board(pack)
    letter_words_board(pack)
    letter_names_board(pack)
    numbers_board(pack)
    letter_tree_board(pack)
    _sub_menu_of_boards(pack)
    _sub_menu_with_back(pack, "menue16_1478", "#4D7CC4",
                        (("أسماء الحروف", "Letter names"), ("ترتيب الحروف", "Letter order")),
                        ("menue9_553", "menue9_713"), ("letter_names", "train"))
    _sub_menu_with_back(pack, "menue8_548", "#2A9D8F",
                        (("معاني الكلمات", "Word meanings"), ("الأعداد", "Numbers"), ("نعم أو لا", "Yes or no")),
                        ("menue18_1181", "menue29copy2_2302", drills.YES_NO), ("magnifier", "numbers", "yes"))
    root = pack.root
    for screen, (symbol, (arabic, english)) in SCREENS.items():
        pack.name_screen(screen, arabic, english)
        at = root.frame_of(MENU_SCENE, screen)
        root.place("content", symbol, frames=(at, at), x=BOARD_X, y=BOARD_Y)


# ---------------------------------------------------------------------------------------
# What the logic relies on

def verify(doc: dict) -> None:
    # Every concrete word the boards and drills show has its picture.
    for words in (FRUIT, ANIMALS, BODY, CLASSROOM, FOOD, FAMILY, COLOURS, MEANINGS,
                  [entry[3:5] for entry in LETTERS]):
        missing = [word for word, _ in words if not has_picture(word)]
        require(not missing, f"no picture for {missing}; add them to packgen/pictures.py")
    for board in BOARDS.values():
        require(doc["symbols"][board.symbol]["frames"] >= board.frames, f"{board.symbol}: too few frames")
        for frame in range(1, board.idle + 1):
            on = instances_on(doc, board.symbol, frame)
            missing = [name for name, _ in board.buttons if name not in on]
            require(not missing, f"{board.symbol} frame {frame}: no {missing[:3]}")
