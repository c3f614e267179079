"""Write the letters (اكتب الحروف): a tile on the pictures hub that opens the letters in the
course's order, each in its forms, one shape a frame, to trace with a finger (the behaviour
`writeLetters`, tracing/letter_tracing.h).

The shapes and their strokes come from the stroke table, content/tables/tracing_strokes.json.
Each shape's clip draws its letter large and pale, one text shape at the table's box and
size, and carries its strokes as hidden placements named `<n>.<kind>` in the teacher's
order, each a clip of one polygon through the stroke's points (a stroke of fewer than three
points repeats its last): the class reads them from there. The guide's pieces, the ink and
the sounds stand on every shape frame, so they live while the child pages through.
"""

from __future__ import annotations

import json
import math
import os

from .activity_art import answer_tones, spark
from .alphabet import LETTERS
from .board_pages import ARROW_W, _arrow
from .builder import Pack, PackError, circle, polygon, rect, text
from .instructions import instruction, speaker
from .layout import BACKGROUND, INK, SPEAKER_X, SPEAKER_Y, STAGE_HEIGHT, STAGE_WIDTH, TITLE_HEIGHT, title_bar
from .pictures import LARGE_SIZE, icon
from .shell import HUB_EXTRA_TILES, MENU_SCENE, hub_slot, hub_tile
from .speech_text import spoken
from .verify import require
from .voices import say

SCREEN = "writeLetters"
HUB = 2            # the pictures hub, whose row has room for a third tile at a phone's size
TILE_INDEX = 2     # after the hub's own two, so leftmost
TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tables", "tracing_strokes.json")
COLOUR = "#4D7CC4"
LETTER_FILL = "#E3D5C0"    # pale on the cream stage, so the ink and the guide stand out
INK_FILL = "#274C77"
GUIDE_FILL = "#E07A5F"
START_FILL = "#43AA8B"
INK_DOTS, INK_RADIUS = 700, 19     # kStep 8 in the class: 5600 stage px of ink a shape
GUIDE_DOTS, GUIDE_RADIUS = 120, 7  # kDotStep 26: 3100 stage px of guide a stroke
START_RADIUS = 30
ARROW_FRAMES = 16
INSTRUCTION = "traceTheLetter"
INSTRUCTION_TEXT = "اُكْتُبِ الْحَرْفَ بِإِصْبَعِكَ"
FATHA = "\u064E"


def read_table(path: str = TABLE) -> list[dict]:
    try:
        with open(path, encoding="utf-8") as source:
            table = json.load(source)
    except (OSError, ValueError) as error:
        raise PackError(f"{path}: cannot read the stroke table: {error}") from error
    shapes = table.get("shapes") if isinstance(table, dict) else None
    if table.get("version") != 1 or not isinstance(shapes, list) or not shapes:
        raise PackError(f"{path}: a stroke table is version 1 with a list of shapes")
    return shapes


def contribute(pack: Pack) -> None:
    shapes = read_table()
    HUB_EXTRA_TILES[HUB] = HUB_EXTRA_TILES.get(HUB, 0) + 1
    screen = pack.clip(SCREEN, 1 + len(shapes))
    for layer in ("background", "titles", "letter", "guide", "ink", "controls", "sounds"):
        screen.layer(layer)
    x, y, scale = hub_slot(HUB, TILE_INDEX)
    face = hub_tile(pack, "writeLettersTileFace", "اكتب الحروف", "Write the letters", icon(pack, "writing", LARGE_SIZE))
    screen.place("controls", face, name="start", frames=(1, 1), x=x, y=y, scale_x=scale, scale_y=scale)

    on = (2, 1 + len(shapes))
    screen.add_shape("background", rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, BACKGROUND), on)
    title_bar(screen, on, "اكتب الحروف", "Write the letters", COLOUR)
    instruction(pack, INSTRUCTION, INSTRUCTION_TEXT)
    speaker(pack, screen, "controls", on, INSTRUCTION, SPEAKER_X, SPEAKER_Y)
    screen.sound(2, instruction(pack, INSTRUCTION))
    for frame, shape in enumerate(shapes, start=2):
        screen.place("letter", _shape_clip(pack, shape), name="shape", frames=(frame, frame))
        # The practice round opens a shape the child found hard by its key.
        screen.label(shape["key"], frame)

    screen.place("guide", _pool(pack, "traceGuidePath", "traceGuideDot", GUIDE_DOTS, GUIDE_RADIUS, GUIDE_FILL),
                 name="guide", frames=on)
    screen.place("guide", _start_dot(pack), name="start", frames=on, visible=False)
    screen.place("guide", _arrow_clip(pack), name="arrow", frames=on, visible=False)
    screen.place("ink", _pool(pack, "traceInk", "traceInkDot", INK_DOTS, INK_RADIUS, INK_FILL), name="ink", frames=on)
    screen.place("ink", _finger(pack), name="finger", frames=on, visible=False)
    _buttons(pack, screen, len(shapes))
    screen.place("sounds", _star(pack), name="star", frames=on, x=STAGE_WIDTH - 300, y=TITLE_HEIGHT + 40)
    screen.place("sounds", _miss(pack), name="miss", frames=on)
    screen.place("sounds", _voices(pack), name="voice", frames=on)

    root = pack.root
    at = root.frame_of(MENU_SCENE, HUB)
    # Over the hub's own tiles, which the shapes cover.
    root.place("overlay", screen, name="writing", frames=(at, at))


def _shape_clip(pack: Pack, shape: dict) -> str:
    key = shape["key"]
    clip = pack.clip(f"traceShape_{key}")
    bx, by, bw, bh = shape["box"]
    clip.add_shape("letter", text(bx, by, bw, bh, shape["text"], shape["fontSize"], LETTER_FILL, role="taught"))
    for n, stroke in enumerate(shape["strokes"], start=1):
        points = [tuple(p) for p in stroke["points"]]
        while len(points) < 3:
            points.append(points[-1])
        line = pack.clip(f"traceStroke_{key}_{n}")
        line.add_shape("line", polygon(points, "#00000000"))
        clip.place("strokes", line, name=f"{n}.{stroke['kind']}", visible=False)
    return clip.name


def _pool(pack: Pack, name: str, dot: str, count: int, radius: float, fill: str) -> str:
    dot_clip = pack.clip(dot)
    dot_clip.add_shape("dot", circle(0, 0, radius, fill))
    pool = pack.clip(name)
    for i in range(1, count + 1):
        pool.place("dots", dot_clip, name=f"{dot[5:6].lower()}{i}", visible=False)
    return pool.name


def _start_dot(pack: Pack) -> str:
    clip = pack.clip("traceStartDot")
    clip.add_shapes("dot", [circle(0, 0, START_RADIUS, START_FILL, "#FFFFFF", 5), circle(0, 0, 9, "#FFFFFF")])
    return clip.name


def _arrow_clip(pack: Pack) -> str:
    """An arrowhead on a short shaft, frame k turned (k - 1) * 360 / ARROW_FRAMES degrees
    clockwise from pointing right, its middle on the clip's origin."""
    clip = pack.clip("traceArrow", ARROW_FRAMES)
    outline = [(-30, -7), (6, -7), (6, -20), (34, 0), (6, 20), (6, 7), (-30, 7)]
    for k in range(ARROW_FRAMES):
        angle = 2 * math.pi * k / ARROW_FRAMES
        c, s = math.cos(angle), math.sin(angle)
        turned = [(round(px * c - py * s, 2), round(px * s + py * c, 2)) for px, py in outline]
        clip.add_shape("arrow", polygon(turned, GUIDE_FILL, "#FFFFFF", 3), (k + 1, k + 1))
    return clip.name


def _finger(pack: Pack) -> str:
    """A fingertip: its tip on the clip's origin, the finger reaching down and to the right."""
    clip = pack.clip("traceFinger")
    clip.add_shapes("finger", [
        polygon([(-14, 6), (14, 6), (40, 90), (8, 104)], "#F2C6A0", INK, 3),
        circle(0, 8, 16, "#F2C6A0", INK, 3),
        circle(0, 0, 10, "#FFFFFF80"),
    ])
    return clip.name


def _buttons(pack: Pack, screen, count: int) -> None:
    next_face = _arrow(pack, "writeLettersNextFace", True, COLOUR)
    previous_face = _arrow(pack, "writeLettersPreviousFace", False, COLOUR)
    y = STAGE_HEIGHT - 230
    if count > 1:
        screen.place("controls", next_face, name="next", frames=(2, count), x=30, y=y)
        screen.place("controls", previous_face, name="previous", frames=(3, count + 1), x=STAGE_WIDTH - 30 - ARROW_W, y=y)


def _star(pack: Pack) -> str:
    right_chord, _ = answer_tones(pack)
    clip = pack.clip("writeLettersStar", 2)
    clip.place("star", spark(pack), frames=(2, 2), scale_x=3, scale_y=3)
    clip.sound(2, right_chord)
    return clip.name


def _miss(pack: Pack) -> str:
    _, soft = answer_tones(pack)
    clip = pack.clip("writeLettersMiss", 2)
    clip.sound(2, soft)
    return clip.name


def _voices(pack: Pack) -> str:
    bank = pack.clip("writeLettersVoices", 1 + len(LETTERS))
    for i, (letter, *_rest) in enumerate(LETTERS):
        bank.label(f"letter{i}", 2 + i)
        bank.sound(2 + i, say(pack, f"{spoken(letter)}، {letter}{FATHA}", 440))
    return bank.name


def verify(doc: dict) -> None:
    symbols = doc["symbols"]
    screen = symbols[SCREEN]
    shapes = [item for layer in screen["layers"] for item in layer
              if item.get("name") == "shape"]
    require(len(shapes) == screen["frames"] - 1, "writeLetters: one shape a frame after the tile")
    require(len(symbols["writeLettersVoices"].get("labels", {})) == len(LETTERS), "writeLetters lacks voices")
