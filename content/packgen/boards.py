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

from . import drills, letter_clips
from .activity_art import entry_card, entry_tone, prompt, sparkle_on, word_button
from .alphabet import (ANIMALS, BODY, CLASSROOM, COLOUR_SWATCHES, COLOURS, FAMILY, FOOD, HOURS_AR, LETTERS,
                       MEANINGS, NOTES, NUMBERS, VOWELS, FRUIT)
from .builder import ClipSymbol, Pack, circle, ellipse, polygon, rect, shade, text
from .verify import instances_on, require
from .effects import pluck
from .layout import CREAM, INK, WORD_CELL
from .pictures import has_picture, icon, image_shape, picture
from .shell import MENU_SCENE
from . import instructions

FULL_W, FULL_H = 1240, 490
# Boards of 28 entries take the screen down to the banner's strip, for fingertip-sized buttons.
TALL_H = 520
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
           tone: str, big_size=110, picture: Optional[str] = None) -> None:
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
    area = ((width - 560) / 2, 12, 560, 250)
    prompt(clip, (1, 1), area[0], 90, area[2], *TAP_PROMPT)
    if hosted:
        label = instructions.spoken(pack, TAP_PROMPT_SAID)
        clip.sound(1, instructions.instruction(pack, label))
        instructions.speaker(pack, clip, "entry", (1, 1), label, area[0] - 90, 90, 80)
    by_frame = sorted(board.buttons, key=lambda b: b[1])
    # Buttons stay wide enough for a picture beside a whole word.
    columns = min(columns, len(by_frame), int((width - 30) // 190))
    rows = math.ceil(len(by_frame) / columns)
    bw = min(180, (width - 40 - (columns - 1) * 10) / columns)
    bh = min(90, (height - 290 - (rows - 1) * 10) / rows)
    left = (width - columns * bw - (columns - 1) * 10) / 2
    for (name, frame), (x, y) in zip(by_frame, _grid(len(by_frame), columns, left, 280, bw, bh)):
        arabic, english = words[frame - 2]
        image = picture(pack, arabic)
        face = word_button(pack, f"{symbol}Face_{name}", bw, bh, arabic, english, colour, ar_size=26, en_size=15,
                           picture=image)
        clip.place("buttons", face, name=name, x=x, y=y)
        _entry(pack, clip, frame, area, arabic, arabic, english, colour,
               entry_tone(pack, first_tone + frame - 2, say=arabic), big_size=90, picture=image)
        if extra:
            extra(clip, frame, frame - 2, area)
    return clip


def _colour_swatch(clip: ClipSymbol, frame: int, index: int, area) -> None:
    x, y, w, _ = area
    clip.add_shape("top", circle(x + w - 70, y + 180, 40, COLOUR_SWATCHES[index], INK, 3), (frame, frame))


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
    area = (20, 60, 290, 300)
    prompt(clip, (1, 1), area[0], 150, area[2], "اضغط على نغمة", "Tap a note")
    for index, ((name, frame), (arabic, english)) in enumerate(zip(board.buttons, NOTES)):
        x = 330 + (7 - index) * 108
        height = 300 - index * 22
        bar = pack.clip(f"MusicBar_{bar_names[index]}")
        bar.add_shape("art", rect(0, 0, 86, height, bar_colours[index], INK, 3, radius=10))
        bar.add_shapes("art", [circle(43, 18, 7, "#FFFFFF"), circle(43, height - 18, 7, "#FFFFFF")])
        clip.place("decor", bar, name=bar_names[index], x=x, y=70 + index * 11)
        face = word_button(pack, f"MusicNoteFace_{name}", 86, 70, arabic, english, colour, ar_size=24, en_size=14)
        clip.place("buttons", face, name=name, x=x, y=395)
        _entry(pack, clip, frame, area, arabic, arabic, english, colour,
               pluck(pack, f"musicNote{index + 1}", (MUSIC_NOTES[index],), 1.2),
               big_size=80)
    for index in range(4):
        note = pack.clip(f"MusicMelodyNote{index + 1}", 12)
        note.add_shape("art", circle(12, 34, 11, INK), (1, 12))
        note.add_shape("art", rect(20, 0, 4, 34, INK), (1, 12))
        note.add_shape("art", polygon([(24, 0), (38, 8), (24, 14)], INK), (1, 6))
        clip.place("decor", note, name=f"melody{index + 1}clip", x=120 + index * 200, y=12,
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
        face.add_shape("art", text(size / 2 + 118 * math.sin(angle) - 22, size / 2 - 118 * math.cos(angle) - 20,
                                   44, 40, NUMBERS[hour][0], 26, INK))
    clip.place("decor", face, name="clockskin", x=60, y=60)
    clip.place("top", _hand(pack, "BoardClockMinuteHand", 0, 110, 8), name="bighand", x=60, y=60)
    for hour in range(1, 13):
        clip.place("top", _hand(pack, f"BoardClockHourHand{hour}", hour, 72, 12), name="smallhand",
                   frames=(hour + 11, hour + 11), x=60, y=60)
    # Frames 1 to 11 show twelve o'clock.
    clip.place("top", "BoardClockHourHand12", name="smallhand", frames=(1, 11), x=60, y=60)
    area = (430, 270, 780, 200)
    prompt(clip, (1, 1), area[0], 320, area[2], "اختر ساعة", "Choose an hour")
    for (name, frame), (x, y) in zip(board.buttons, _grid(12, 4, 430, 20, 187, 70)):
        hour = frame - 11
        arabic = f"الساعة {HOURS_AR[hour - 1]}"
        english = f"{NUMBERS[hour][2]} o'clock"
        face_button = word_button(pack, f"ClockHourFace_{name}", 187, 70, NUMBERS[hour][0], english, colour,
                                  ar_size=28, en_size=15)
        clip.place("buttons", face_button, name=name, x=x, y=y)
        clip.add_shape("entry", rect(*area, "#FFFDF6", colour, 5, radius=24), (frame, frame))
        clip.add_shape("entry", text(area[0] + 10, area[1] + 30, area[2] - 20, 80, arabic, 54, colour), (frame, frame))
        clip.add_shape("entry", text(area[0] + 10, area[1] + 120, area[2] - 20, 40, english, 28, INK), (frame, frame))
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
    area = (340, 10, 560, 240)
    prompt(clip, (1, 11), area[0], 90, area[2], *TAP_PROMPT)
    for (name, frame), (x, y) in zip(board.buttons, _grid(10, 10, 24, 270, 110, 90)):
        digit, word, english = NUMBERS[frame - 12]
        face = word_button(pack, f"DigitFace_{name}", 110, 90, digit, english, colour, ar_size=34, en_size=15)
        clip.place("buttons", face, name=name, x=x, y=y)
        _entry(pack, clip, frame, area, digit, word, english, colour, entry_tone(pack, frame - 12, say=word),
               big_size=100)
        _count(pack, clip, frame, frame - 12, right=1150, top=14, size=70)
    return clip


def letter_words_board(pack: Pack) -> ClipSymbol:
    """`menue17_132`: a letter card and a word card for each letter; `أ1` is the drawn word
    card of the first letter, which has no button of its own. Each letter stands beside its
    word, four pairs to a row in seven rows, so that both cards are a fingertip tall."""
    board = BOARDS["menue17_132"]
    colour = "#2A9D8F"
    clip = _board_clip(pack, board, FULL_W, TALL_H, colour)
    area = (844, 40, 382, 440)
    prompt(clip, (1, 2), area[0], 220, area[2], *TAP_PROMPT)
    card_w, word_w, height, gap = 66, 126, 66, 4
    cells = list(_grid(28, 4, 14, 11, card_w + gap + word_w, height, gap=14, row_gap=6))
    for index, (letter, _, name_en, word, word_en) in enumerate(LETTERS):
        x, y = cells[index]
        number = index + 1
        card = word_button(pack, f"LetterCardFace{number:02d}", card_w, height, letter, "", colour, ar_size=28)
        # The letter first, at the right of its word.
        clip.place("buttons", card, name=f"aa{number:02d}", x=x + word_w + gap, y=y)
        word_face = word_button(pack, f"LetterWordFace{number:02d}", word_w, height, word, "", WORD_CELL,
                                ar_size=16, ink=INK, picture=picture(pack, word))
        if number == 1:
            drawn = pack.clip("LetterWordCardAlif")
            drawn.add_shapes("art", word_face.up)
            clip.place("buttons", drawn, name="أ1", x=x, y=y)
        else:
            clip.place("buttons", word_face, name=f"aaa{number:02d}", x=x, y=y)
        _entry(pack, clip, number + 2, area, letter, word, word_en, colour, entry_tone(pack, index, say=word),
               big_size=130, picture=picture(pack, word))
    return clip


def letter_names_board(pack: Pack) -> ClipSymbol:
    """`menue20_103`: each letter's button shows its name; the letters that have a letter
    clip show it playing."""
    board = BOARDS["menue20_103"]
    colour = "#4D7CC4"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    area = (830, 20, 390, 440)
    prompt(clip, (1, 2), area[0], 200, area[2], *TAP_PROMPT)
    for index, ((x, y), (letter, name, name_en, _, _)) in enumerate(zip(_grid(28, 7, 14, 14, 106, 106, gap=8),
                                                                       LETTERS)):
        face = word_button(pack, f"LetterNameFace{index + 1:02d}", 106, 106, letter, "", colour, ar_size=40)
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
    area = (320, 200, 600, 280)
    prompt(clip, (1, 2), area[0], 300, area[2], *TAP_PROMPT)
    words = {name: frame for name, frame in board.buttons}
    for n in range(1, 10):
        digit, word, english = NUMBERS[n]
        x = 24 + (9 - n) * 134
        digit_face = word_button(pack, f"NumberDigitFace{n}", 124, 80, digit, "", colour, ar_size=34, ink=INK)
        clip.place("buttons", digit_face, name=f"nsa{n:02d}", x=x, y=12)
        word_face = word_button(pack, f"NumberWordFace{n}", 124, 80, word, english, "#2A9D8F", ar_size=22,
                                en_size=14)
        clip.place("buttons", word_face, name=f"na{n:02d}", x=x, y=102)
        frame = words[f"na{n:02d}"]
        _entry(pack, clip, frame, area, digit, word, english, colour, entry_tone(pack, n - 1, say=word),
               big_size=100)
        _count(pack, clip, frame, n, right=1140, top=206, size=80)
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
            text(0, size / 2 - 20 + lift, size, 44, letter, 30, "#FFFFFF")]


def _leaf_art(letter: str, colour: str, lift: float = 0) -> list[dict]:
    """A leaf on its stalk with a letter on it, filling a 64 x 64 square."""
    return [polygon([(63, 30 + lift), (50, 34 + lift), (50, 30 + lift)], "#8B5A2B"),
            polygon([(54, 32 + lift), (46, 12 + lift), (28, 5 + lift), (12, 14 + lift), (1, 32 + lift),
                     (12, 50 + lift), (28, 59 + lift), (46, 52 + lift)], colour),
            text(4, 12 + lift, 48, 40, letter, 28, "#FFFFFF")]


def letter_tree_board(pack: Pack) -> ClipSymbol:
    """`menue21_272`: an apple tree with a letter on each apple and two rows of letters below.
    Frames 1 to 40 are its opening: a bird flies past while the title grows."""
    board = BOARDS["menue21_272"]
    colour = "#43AA8B"
    clip = _board_clip(pack, board, FULL_W, TALL_H, colour)
    apple_size, strip_w, strip_h = 64, 80, 66
    strip_top = TALL_H - 12 - 2 * strip_h - 6
    tree = pack.clip("LetterTree")
    tree.add_shape("art", rect(355, 300, 90, strip_top - 306, "#8B5A2B", radius=10))
    tree.add_shape("art", ellipse(24, 4, 752, 334, "#7BC47F"))
    tree.add_shape("art", ellipse(46, 18, 708, 306, "#90D08F"))
    clip.place("decor", tree, name="baseapple")
    bird = pack.clip("LetterTreeBird", 8)
    bird.add_shape("art", polygon([(0, 20), (30, 10), (60, 20), (30, 26)], "#3D84A8"))
    bird.add_shape("art", polygon([(20, 14), (30, 0), (40, 14)], "#3D84A8"), (1, 4))
    bird.add_shape("art", polygon([(20, 18), (30, 32), (40, 18)], "#3D84A8"), (5, 8))
    clip.place("top", bird, name="a", frames=(1, 40), x=0, y=2, tween={"x": (-60, FULL_W)})
    area = (800, 14, 420, strip_top - 26)
    clip.add_shapes("entry", [text(area[0], 60, area[2], 80, "شجرة الحروف", 56, shade(colour, 0.8)),
                              text(area[0], 150, area[2], 40, "The letter tree", 28, INK)], (1, 50))
    prompt(clip, (40, 50), area[0], 230, area[2], *TAP_PROMPT)

    apple = pack.clip("LetterTreeApple")
    apple.add_shapes("art", _apple_art(apple_size, "")[:2])
    # Seven apples a row from the right, alif's leaf to the right of its apple; every apple and the leaf
    # answer a tap on their whole square.
    for index, (x, y) in enumerate(_grid(28, 7, 124, 24, apple_size, apple_size, gap=30, row_gap=10)):
        letter = LETTERS[index][0]
        number = index + 1
        if number == 1:
            drawn = pack.clip("LetterTreeAppleAlif")
            drawn.place("art", apple)
            drawn.add_shape("art", _apple_art(apple_size, letter)[2])
            clip.place("buttons", drawn, name="aa01", x=x, y=y)
            leaf = pack.symbols.get("LetterTreeLeafFace") or pack.button(
                "LetterTreeLeafFace", up=_leaf_art(letter, "#2D6A4F"), down=_leaf_art(letter, "#1B4332", lift=2),
                hit=[rect(0, 0, 64, 64, "#000000")])
            clip.place("buttons", leaf, name="aabb01", x=x + apple_size + 12, y=y)
        else:
            face = pack.symbols.get(f"LetterTreeAppleFace{number:02d}") or pack.button(
                f"LetterTreeAppleFace{number:02d}",
                up=_apple_art(apple_size, letter),
                down=_apple_art(apple_size, letter, lift=2, colour="#A4161A"),
                hit=[rect(0, 0, apple_size, apple_size, "#000000")])
            clip.place("buttons", face, name=f"aa{number:02d}", x=x, y=y)
        # The strip reads right to left in two rows of fourteen.
        column, row = index % 14, index // 14
        strip_left = (FULL_W - 14 * strip_w - 13 * 6) / 2
        strip = word_button(pack, f"LetterStripFace{number:02d}", strip_w, strip_h, letter, "", colour, ar_size=26)
        clip.place("buttons", strip, name=f"aaa{number:02d}", x=strip_left + (13 - column) * (strip_w + 6),
                   y=strip_top + row * (strip_h + 6))
        word, word_en = LETTERS[index][3:5]
        _entry(pack, clip, 50 + number, area, letter, word, word_en, colour, entry_tone(pack, index, say=word),
               big_size=120, picture=picture(pack, word))
    return clip


# ---------------------------------------------------------------------------------------
# Sub-menus

def _sub_menu_with_back(pack: Pack, symbol: str, colour: str, choices, hosted, icons) -> ClipSymbol:
    """A sub-menu (frames 1 and 2) of big buttons, each leading to an entry frame that hosts
    a drill; the back button `a500` on the entry frames returns to the sub-menu."""
    board = BOARDS[symbol]
    clip = _board_clip(pack, board, FULL_W, 520, colour)
    menu = (1, 2)
    clip.add_shapes("entry", [text(40, 30, FULL_W - 80, 60, "اختر تمريناً", 44, colour),
                              text(40, 95, FULL_W - 80, 36, "Choose a drill", 24, INK)], menu)
    count = len(choices)
    width = 340
    left = (FULL_W - count * width - (count - 1) * 30) / 2
    for index, ((name, frame), (arabic, english)) in enumerate(zip([b for b in board.buttons if b[0] != "a500"],
                                                                  choices)):
        face = word_button(pack, f"{symbol}Face_{name}", width, 150, arabic, english, colour, ar_size=34,
                           en_size=20, picture=icon(pack, icons[index]))
        clip.place("buttons", face, name=name, frames=menu, x=left + (count - 1 - index) * (width + 30), y=200)
        clip.place("entry", hosted[index], frames=(frame, frame), x=0, y=66)
        clip.add_shapes("top", [text(200, 10, 1000, 44, f"{arabic}  ·  {english}", 26, INK, "right")],
                        (frame, frame))
    back = word_button(pack, "SubMenuBackFace", 170, 64, "رجوع", "Back", "#6C757D", ar_size=22, en_size=14)
    clip.place("buttons", back, name="a500", x=14, y=6)
    # The back button is bound on frame 1 like every button; on the sub-menu itself it has
    # nothing to go back to, so it lies under the card there.
    clip.add_shape("cover", rect(10, 2, 180, 72, CREAM), menu)
    return clip


def _sub_menu_of_boards(pack: Pack) -> ClipSymbol:
    """`menue15_1177`: three buttons on the left, each showing a small board on the right."""
    board = BOARDS["menue15_1177"]
    colour = "#E76F51"
    clip = _board_clip(pack, board, FULL_W, FULL_H, colour)
    prompt(clip, (1, 2), 300, 200, 900, "اختر موضوعاً من اليمين", "Choose a topic on the right")
    topics = (("الحركات", "Vowels", "Symbol600000_2071", "vowels"), ("الأسرة", "Family", "Symbol1200000_1984", "family"),
              ("الألوان", "Colours", "Symbol400000_2054", "colouring"))
    for index, ((name, frame), (arabic, english, hosted, icon_name)) in enumerate(zip(board.buttons, topics)):
        face = word_button(pack, f"menue15Face_{name}", 230, 110, arabic, english, colour, ar_size=32, en_size=18,
                           picture=icon(pack, icon_name))
        clip.place("buttons", face, name=name, x=FULL_W - 250, y=30 + index * 130)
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
    hosted_w, hosted_h = FULL_W - 280, FULL_H - 20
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
        root.place("content", symbol, frames=(at, at), x=20, y=170)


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
