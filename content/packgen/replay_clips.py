"""The 22 replay clips and the draggable piece.

A replay clip is a picture card: its picture moves (hops, slides or grows) and sounds its
tone from the clip's replay frame on, and rests again on its end frame. Kind P plays once
when placed; the others wait on frame 1 for a tap. The tap target (`tn` or `a`, a clip or a
button as the kind says) lies on top of the card and covers it, so a tap anywhere on the
card reaches it.

The draggable piece `Symbol10copy59_2296` is an apple (its child clip `a`); the screen that
holds three of them draws a basket to drag them into, which sparkles as each apple lands and
raises a star when all are in.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Callable

from .alphabet import pitch
from .builder import ClipSymbol, Pack, bilingual, circle, ellipse, polygon, rect, star_points, text
from .tables import replay_clips
from .verify import instances_on, require
from .effects import pluck
from .layout import CHILD_SIZE, PARENT_SIZE, CREAM, INK
from .speech_text import spoken
from .voices import say

# (class, kind, end frame); kind WB has no end frame: its play ends at its last frame.
REPLAY_CLIPS = replay_clips()
WB_FRAMES = 36


@dataclass(frozen=True)
class Kind:
    target: str
    target_is_button: bool
    replay: int


KINDS = {"P": Kind("tn", False, 5), "W": Kind("tn", False, 2), "WA": Kind("a", False, 2),
         "WB": Kind("a", True, 2), "S": Kind("a", True, 3)}

CARD_W, CARD_H = 220, 230
BOX_X, BOX_Y, BOX_W, BOX_H = 30, 12, 160, 130
CARD_COLOURS = ("#E76F51", "#2A9D8F", "#4D7CC4", "#9B5DE5", "#F4A259")

DRAG_PIECE = "Symbol10copy59_2296"
PLACED_NOTES = ("C5", "E5", "G5", "C6", "G4", "E4", "D5", "A4")  # a C major chord and its neighbours


# ---------------------------------------------------------------------------------------
# Pictures, each in a 160 x 130 box

def _ball():
    return [circle(80, 70, 55, "#E63946", INK, 3), polygon([(30, 50), (130, 50), (128, 62), (32, 62)], "#FFFFFF"),
            circle(80, 70, 14, "#FFD166", INK, 2)]


def _bird():
    return [ellipse(30, 45, 100, 60, "#457B9D", INK, 3), circle(118, 52, 22, "#457B9D", INK, 3),
            polygon([(136, 48), (156, 56), (136, 62)], "#F4A261", INK, 2), circle(122, 48, 4, INK),
            polygon([(50, 60), (80, 20), (95, 62)], "#A8DADC", INK, 2)]


def _fish():
    return [ellipse(20, 35, 110, 65, "#F4A261", INK, 3), polygon([(20, 67), (0, 40), (0, 95)], "#E76F51", INK, 2),
            circle(105, 58, 6, INK), polygon([(60, 36), (80, 15), (90, 38)], "#E76F51", INK, 2)]


def _car():
    return [rect(10, 55, 140, 45, "#4D7CC4", INK, 3, radius=10), polygon([(40, 55), (60, 25), (110, 25), (125, 55)],
                                                                        "#A8DADC", INK, 3),
            circle(45, 100, 16, INK), circle(115, 100, 16, INK), circle(45, 100, 6, "#CCCCCC"),
            circle(115, 100, 6, "#CCCCCC")]


def _balloon():
    return [ellipse(45, 5, 70, 90, "#E63946", INK, 3), polygon([(74, 95), (86, 95), (80, 104)], "#E63946", INK, 2),
            rect(79, 104, 2, 26, INK), ellipse(60, 20, 14, 22, "#FFB4B4")]


def _frog():
    return [ellipse(25, 45, 110, 75, "#43AA8B", INK, 3), circle(55, 45, 18, "#43AA8B", INK, 3),
            circle(105, 45, 18, "#43AA8B", INK, 3), circle(55, 45, 7, INK), circle(105, 45, 7, INK),
            polygon([(55, 90), (105, 90), (80, 102)], "#E76F51", INK, 2)]


def _butterfly():
    return [ellipse(20, 15, 60, 55, "#9B5DE5", INK, 3), ellipse(80, 15, 60, 55, "#9B5DE5", INK, 3),
            ellipse(30, 65, 50, 45, "#F15BB5", INK, 3), ellipse(80, 65, 50, 45, "#F15BB5", INK, 3),
            rect(75, 20, 10, 90, INK, radius=5)]


def _star():
    return [polygon(star_points(80, 68, 62, 27), "#FFD166", "#E09F3E", 4), circle(68, 62, 5, INK),
            circle(92, 62, 5, INK)]


def _drum():
    return [rect(30, 45, 100, 70, "#E63946", INK, 3), ellipse(30, 30, 100, 30, "#F1FAEE", INK, 3),
            polygon([(30, 60), (60, 110), (90, 60), (120, 110), (130, 60)], "#FFD166", INK, 2),
            rect(110, 0, 6, 40, "#8B5A2B")]


def _bell():
    return [polygon([(40, 100), (50, 40), (80, 20), (110, 40), (120, 100)], "#FFD166", INK, 3),
            rect(30, 100, 100, 10, "#E09F3E", INK, 2), circle(80, 116, 9, "#E09F3E", INK, 2)]


def _cat():
    return [circle(80, 70, 50, "#F4A261", INK, 3), polygon([(40, 40), (45, 0), (75, 25)], "#F4A261", INK, 3),
            polygon([(85, 25), (115, 0), (120, 40)], "#F4A261", INK, 3), circle(62, 62, 6, INK),
            circle(98, 62, 6, INK), polygon([(74, 80), (86, 80), (80, 88)], "#E76F51")]


def _duck():
    return [ellipse(20, 60, 120, 60, "#FFD166", INK, 3), circle(110, 45, 28, "#FFD166", INK, 3),
            polygon([(135, 45), (158, 52), (135, 60)], "#F4A261", INK, 2), circle(115, 38, 5, INK)]


def _boat():
    return [polygon([(10, 90), (150, 90), (125, 120), (35, 120)], "#8B5A2B", INK, 3), rect(78, 10, 5, 80, INK),
            polygon([(84, 14), (84, 84), (140, 84)], "#F1FAEE", INK, 3),
            polygon([(76, 24), (76, 84), (30, 84)], "#E76F51", INK, 3)]


def _kite():
    return [polygon([(80, 0), (130, 50), (80, 100), (30, 50)], "#E76F51", INK, 3), rect(78, 0, 4, 100, INK),
            rect(30, 48, 100, 4, INK), polygon([(80, 100), (70, 130), (90, 130)], "#FFD166")]


def _rocket():
    return [ellipse(55, 0, 50, 110, "#F1FAEE", INK, 3), circle(80, 40, 12, "#A8DADC", INK, 3),
            polygon([(55, 80), (35, 115), (60, 100)], "#E63946", INK, 2),
            polygon([(105, 80), (125, 115), (100, 100)], "#E63946", INK, 2),
            polygon([(68, 108), (92, 108), (80, 130)], "#F4A261")]


def _bee():
    return [ellipse(30, 45, 100, 60, "#FFD166", INK, 3), rect(60, 47, 12, 56, INK), rect(88, 47, 12, 56, INK),
            ellipse(55, 15, 40, 35, "#E0F7FA", INK, 2), ellipse(85, 15, 40, 35, "#E0F7FA", INK, 2),
            circle(122, 70, 5, INK)]


def _train():
    return [rect(10, 40, 90, 60, "#2A9D8F", INK, 3), rect(100, 20, 45, 80, "#E63946", INK, 3),
            rect(110, 30, 25, 25, "#A8DADC", INK, 2), rect(30, 10, 20, 30, INK), circle(35, 105, 14, INK),
            circle(80, 105, 14, INK), circle(125, 105, 14, INK)]


def _caterpillar_body():
    return [circle(60, 80, 22, "#90BE6D", INK, 3), circle(90, 80, 22, "#90BE6D", INK, 3)]


def _snail():
    return [ellipse(10, 85, 140, 30, "#F4A261", INK, 3), circle(70, 62, 42, "#E76F51", INK, 3),
            circle(70, 62, 22, "#F4A261", INK, 2), rect(125, 55, 4, 35, INK), circle(127, 53, 6, INK)]


def _rabbit():
    return [ellipse(45, 0, 22, 60, "#F1FAEE", INK, 3), ellipse(93, 0, 22, 60, "#F1FAEE", INK, 3),
            circle(80, 80, 45, "#F1FAEE", INK, 3), circle(64, 72, 6, INK), circle(96, 72, 6, INK),
            circle(80, 92, 7, "#F15BB5")]


def _moon():
    return [circle(80, 65, 58, "#FFD166", "#E09F3E", 3), circle(108, 52, 50, CREAM),
            polygon(star_points(130, 100, 16, 7), "#FFD166", "#E09F3E", 2)]


def _flower():
    petals = [circle(80 + dx, 55 + dy, 22, "#F15BB5", INK, 2) for dx, dy in ((0, -30), (30, 0), (0, 30), (-30, 0))]
    return [rect(77, 80, 6, 50, "#43AA8B"), *petals, circle(80, 55, 18, "#FFD166", INK, 2)]


# (picture, motion, Arabic, English) for each clip, in the order of REPLAY_CLIPS.
PICTURES: tuple[tuple[Callable[[], list], str, str, str], ...] = (
    (_ball, "hop", "كرة", "ball"), (_bird, "slide", "عصفور", "bird"), (_fish, "slide", "سمكة", "fish"),
    (_car, "slide", "سيارة", "car"), (_balloon, "hop", "بالون", "balloon"), (_frog, "hop", "ضفدع", "frog"),
    (_butterfly, "grow", "فراشة", "butterfly"), (_star, "grow", "نجمة", "star"),
    (_drum, "grow", "طبل", "drum"), (_bell, "slide", "جرس", "bell"), (_cat, "hop", "قطة", "cat"),
    (_duck, "slide", "بطة", "duck"), (_boat, "slide", "قارب", "boat"), (_kite, "hop", "طائرة ورقية", "kite"),
    (_rocket, "hop", "صاروخ", "rocket"), (_bee, "slide", "نحلة", "bee"), (_train, "slide", "قطار", "train"),
    (_caterpillar_body, "slide", "يرقة", "caterpillar"), (_snail, "slide", "حلزون", "snail"),
    (_rabbit, "hop", "أرنب", "rabbit"), (_moon, "grow", "قمر", "moon"), (_flower, "grow", "زهرة", "flower"),
)


# ---------------------------------------------------------------------------------------
# The clips

def _pose(motion: str) -> dict:
    """Where the picture's placement goes at the top of its move, as offsets and a scale."""
    return {"hop": {"dy": -40}, "slide": {"dx": 30}, "grow": {"scale": 1.25}}[motion]


def _move(clip: ClipSymbol, picture: ClipSymbol, frames, motion: str, outward: bool, extra=()) -> None:
    """The picture (and `extra` named parts, placed the same way) going out to the top of
    its move over `frames`, or coming back from it."""
    pose = _pose(motion)
    scale = pose.get("scale", 1)
    # A growing picture keeps its centre.
    x_top = BOX_X + pose.get("dx", 0) - BOX_W * (scale - 1) / 2
    y_top = BOX_Y + pose.get("dy", 0) - BOX_H * (scale - 1) / 2
    start, end = ((BOX_X, BOX_Y, 1), (x_top, y_top, scale)) if outward else ((x_top, y_top, scale), (BOX_X, BOX_Y, 1))
    tween = {"x": (start[0], end[0]), "y": (start[1], end[1])}
    if scale != 1:
        tween |= {"scaleX": (start[2], end[2]), "scaleY": (start[2], end[2])}
    for symbol, name in ((picture, None), *extra):
        clip.place("picture", symbol, name=name, frames=frames, x=start[0], y=start[1], scale_x=start[2],
                   scale_y=start[2], tween=tween)


def _rest(clip: ClipSymbol, picture: ClipSymbol, frames, extra=(), appear=False) -> None:
    tween = {"alpha": (0.2, 1)} if appear else None
    for symbol, name in ((picture, None), *extra):
        clip.place("picture", symbol, name=name, frames=frames, x=BOX_X, y=BOX_Y, alpha=0.2 if appear else 1,
                   tween=tween)


def _touch(pack: Pack, kind: Kind, colour: str):
    """The tap target: it covers the card; its badge (a pointing triangle) shows it can be tapped."""
    badge = [circle(CARD_W - 26, 26, 18, colour, "#FFFFFF", 3),
             polygon([(CARD_W - 32, 16), (CARD_W - 32, 36), (CARD_W - 16, 26)], "#FFFFFF")]
    name = f"ReplayTouch{'Button' if kind.target_is_button else 'Area'}_{colour[1:]}"
    if name in pack.symbols:
        return pack.symbols[name]
    if kind.target_is_button:
        return pack.button(name, up=badge, hit=[rect(0, 0, CARD_W, CARD_H, "#000000")])
    area = pack.clip(name)
    area.add_shape("art", rect(0, 0, CARD_W, CARD_H, "#FFFFFF00"))
    area.add_shapes("art", badge)
    return area


def _caterpillar_parts(pack: Pack):
    head = pack.clip("CaterpillarHead", 8)
    head.add_shape("art", circle(22, 22, 22, "#43AA8B", INK, 3))
    head.add_shape("art", circle(16, 18, 4, INK), (1, 6))
    head.add_shape("art", circle(28, 18, 4, INK), (1, 6))
    head.add_shape("art", rect(12, 17, 20, 3, INK), (7, 8))   # a blink
    tail = pack.clip("CaterpillarTail", 12)
    tail.add_shape("art", circle(16, 16, 16, "#90BE6D", INK, 3), (1, 6))
    tail.add_shape("art", circle(16, 12, 16, "#90BE6D", INK, 3), (7, 12))
    # Placed at the picture's origin; their drawings sit at the body's two ends.
    head_at = pack.clip("CaterpillarHeadAt")
    head_at.place("art", head, x=104, y=50)
    tail_at = pack.clip("CaterpillarTailAt")
    tail_at.place("art", tail, x=14, y=66)
    return head_at, tail_at


def replay_clip(pack: Pack, index: int) -> ClipSymbol:
    symbol, kind_name, end = REPLAY_CLIPS[index]
    existing = pack.symbols.get(symbol)
    if isinstance(existing, ClipSymbol):
        return existing
    kind = KINDS[kind_name]
    draw, motion, arabic, english = PICTURES[index]
    colour = CARD_COLOURS[index % len(CARD_COLOURS)]
    frames = end or WB_FRAMES
    last_move = frames if end is None else end - 1
    clip = pack.clip(symbol, frames)
    for layer in ("card", "picture", "words", "touch"):
        clip.layer(layer)
    clip.add_shape("card", rect(0, 0, CARD_W, CARD_H, CREAM, colour, 4, radius=20))
    clip.add_shapes("words", bilingual(4, 140, CARD_W - 8, arabic, english, INK, CHILD_SIZE, PARENT_SIZE, 0))

    picture = pack.clip(f"ReplayPicture_{english.replace(' ', '')}")
    picture.add_shapes("art", draw())
    extra = ()
    if symbol == "sprite53copy3_494":
        head, tail = _caterpillar_parts(pack)
        extra = ((head, "mcHead"), (tail, "mcTail"))

    replay = kind.replay
    _rest(clip, picture, (1, replay - 1), extra, appear=kind_name == "P")
    middle = (replay + last_move) // 2
    _move(clip, picture, (replay, middle), motion, True, extra)
    _move(clip, picture, (middle + 1, last_move), motion, False, extra)
    if end is not None:
        _rest(clip, picture, (end, end), extra)
    # A replay says the picture's word; the clips that play when placed, which stand together on
    # one screen, pluck a note of one chord instead, so that the screen does not start a crowd
    # of voices at once.
    if kind_name == "P":
        clip.sound(replay, pluck(pack, f"replayTone{index + 1:02d}", (PLACED_NOTES[index % len(PLACED_NOTES)],), 0.9))
    else:
        clip.sound(replay, say(pack, spoken(arabic), pitch(index + 3), 0.6, sound_id=f"replayTone{index + 1:02d}"))
    clip.place("touch", _touch(pack, kind, colour), name=kind.target)
    return clip


def drag_piece(pack: Pack) -> ClipSymbol:
    """`Symbol10copy59_2296`: an apple the child can drag about."""
    # A fingertip and more on a phone: 1.4 times the apple's first drawing.
    k = 1.4
    apple = pack.clip("DragApple")
    apple.add_shape("art", circle(45 * k, 50 * k, 40 * k, "#D62828", INK, 3))
    apple.add_shape("art", ellipse(22 * k, 28 * k, 18 * k, 26 * k, "#F28482"))
    apple.add_shape("art", rect(43 * k, 2 * k, 6 * k, 18 * k, "#8B5A2B"))
    apple.add_shape("art", polygon([(49 * k, 10 * k), (74 * k, 0), (66 * k, 16 * k)], "#43AA8B", INK, 2))
    piece = pack.clip(DRAG_PIECE)
    piece.place("piece", apple, name="a")
    return piece


BASKET = "DragBasket"
BASKET_W, BASKET_H = 320, 190
LANDED_FRAMES = 10     # frame 1 empty, then the sparkle (at 24 fps, under half a second)
ALL_IN_FRAMES = 40     # frame 1 empty, then the star, the chord and the praise


def basket(pack: Pack) -> ClipSymbol:
    """`DragBasket`: where the apples go, drawn under them so a release over it lands on the
    apple. Its logic watches the apples; it holds the sparkle `landed`, for an apple that lands,
    and the star `allIn`, for the last one in. A two-frame loop, so its frames keep coming."""
    body = pack.clip("DragBasketBody")
    body.add_shape("art", ellipse(0, 0, BASKET_W, 70, "#C68B59", INK, 3))
    body.add_shape("art", polygon([(0, 35), (BASKET_W, 35), (280, BASKET_H), (40, BASKET_H)], "#A0522D", INK, 3))
    for k in range(1, 6):
        body.add_shape("art", rect(40 + k * 40, 50, 6, 130, "#8B5A2B"))
    body.add_shape("art", ellipse(20, 14, 280, 40, "#6B4226"))
    clip = pack.clip(BASKET, frames=2)
    clip.place("body", body, name="body")
    sparkles = _sparkles(pack)
    clip.place("effects", _landed(pack, sparkles), name="landed", x=BASKET_W / 2, y=30)
    clip.place("effects", _all_in(pack, sparkles), name="allIn", x=BASKET_W / 2, y=-40)
    return clip


def _sparkles(pack: Pack) -> ClipSymbol:
    """Six small gold stars in a ring about the origin."""
    ring = pack.clip("BasketSparkles")
    for k in range(6):
        angle = math.radians(k * 60 + 30)
        ring.add_shape("art", polygon(star_points(90 * math.cos(angle), 30 * math.sin(angle) - 10, 16, 7),
                                      "#FFD166", "#E09F3E", 2))
    return ring


def _landed(pack: Pack, sparkles: ClipSymbol) -> ClipSymbol:
    """An apple lands: a ring of sparkles opens over the rim to a plucked chord."""
    clip = pack.clip("BasketLanded", frames=LANDED_FRAMES)
    clip.place("art", sparkles, name="ring", frames=(2, LANDED_FRAMES),
               tween={"scaleX": (0.4, 1.3), "scaleY": (0.4, 1.3), "alpha": (1, 0.2)})
    clip.sound(2, pluck(pack, "appleLanded", ("G4", "B4", "D5"), 0.6, 0.05))
    return clip


def _all_in(pack: Pack, sparkles: ClipSymbol) -> ClipSymbol:
    """Every apple is in: a big star rises over the basket with sparkles about it, a bright
    chord, then "well done" said."""
    star = pack.clip("BasketStar")
    star.add_shape("art", polygon(star_points(0, 0, 80, 34), "#FFD166", "#E09F3E", 4))
    star.add_shape("art", circle(-20, -8, 6, INK))
    star.add_shape("art", circle(20, -8, 6, INK))
    star.add_shape("art", ellipse(-16, 10, 32, 14, "#E07A5F"))
    clip = pack.clip("BasketAllIn", frames=ALL_IN_FRAMES)
    clip.place("art", star, name="star", frames=(2, 10), tween={"y": (60, -40), "scaleX": (0.3, 1.1),
                                                                 "scaleY": (0.3, 1.1)})
    clip.place("art", star, name="star", frames=(11, ALL_IN_FRAMES), y=-40, scale_x=1.1, scale_y=1.1)
    clip.place("sparkles", sparkles, name="ring", frames=(6, ALL_IN_FRAMES), y=-40,
               tween={"scaleX": (0.8, 2.2), "scaleY": (0.8, 2.2), "alpha": (1, 0)})
    clip.sound(2, pluck(pack, "applesAllIn", ("C5", "E5", "G5", "C6"), 1.0, 0.08))
    clip.sound(12, say(pack, "أَحْسَنْتْ", 880, 0.6, sound_id="wellDone"))
    return clip


# ---------------------------------------------------------------------------------------
# What the logic relies on

def verify(doc: dict) -> None:
    symbols = doc["symbols"]
    for symbol, kind_name, end in REPLAY_CLIPS:
        kind = KINDS[kind_name]
        clip = symbols.get(symbol)
        require(clip is not None, f"no replay clip {symbol}")
        require(end is None or clip["frames"] >= end, f"{symbol}: fewer frames than its end frame {end}")
        wanted = "button" if kind.target_is_button else "clip"
        for frame in range(1, clip["frames"] + 1):
            target = instances_on(doc, symbol, frame).get(kind.target)
            require(target is not None and symbols[target].get("kind", "clip") == wanted,
                    f"{symbol}: no {wanted} {kind.target} on frame {frame}")
    on = instances_on(doc, "sprite53copy3_494", 1)
    require("mcHead" in on and "mcTail" in on, "sprite53copy3_494 holds mcHead and mcTail")
    piece = instances_on(doc, DRAG_PIECE, 1).get("a")
    require(piece is not None and symbols[piece].get("kind", "clip") == "clip", f"{DRAG_PIECE}: no clip a")
    on = instances_on(doc, BASKET, 1)
    require(all(name in on for name in ("body", "landed", "allIn")), f"{BASKET} holds body, landed and allIn")
