"""The root clip: its 53 scenes, the intro, the lesson index pages and the lesson titles.

Scenes: "Intro" (63 frames), "Scene 1" (28: the menu and its sub-screens, drawn by the
shell), "Scene 2" (5: an entry frame and four index pages), "Scene 3".."Scene 52" (two
frames each: one lesson per scene, "Scene 3" being lesson 1).
"""

import math

from .effects import pluck
from .voices import narrate
from .builder import Pack, bilingual, circle, polygon, rect, star_points, text
from .course import course
from .verify import instances_on, require
from .layout import (INDEX_COLOUR, INK, INTRO_COLOUR, LESSON_COLOUR,
                     ROOT_LAYERS, STAGE_HEIGHT, STAGE_WIDTH, WHITE, title_bar)

LESSON_COUNT = 50
FIRST_LESSON_SCENE = 3
INDEX_PAGES = 4
INTRO_SAID, INTRO_SAID_FRAME = "هَيَّا نَتَعَلَّمِ الْحُرُوفَ", 4

SCENES = [("Intro", 63), ("Scene 1", 28), ("Scene 2", 1 + INDEX_PAGES)] + [
    (f"Scene {k}", 2) for k in range(FIRST_LESSON_SCENE, FIRST_LESSON_SCENE + LESSON_COUNT)
]


def lesson_scene(lesson: int) -> str:
    """Scene name of lesson 1..50."""
    return f"Scene {lesson + FIRST_LESSON_SCENE - 1}"


def contribute(pack: Pack) -> None:
    frames = sum(count for _, count in SCENES)
    root = pack.clip(pack.root_name, frames, SCENES)
    for layer in ROOT_LAYERS:
        root.layer(layer)
    _intro(pack)
    _index_pages(pack)
    _lesson_titles(pack)


# ---------------------------------------------------------------------------------------
# Intro

CLOCK_X, CLOCK_Y, CLOCK_SIZE = 1010, 200, 200


def _intro(pack: Pack) -> None:
    root = pack.root
    span = root.scene_span("Intro")
    root.add_shape("background", rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, "#FDEBD0"), span)
    root.add_shape("background", circle(640, 1150, 620, "#B5D99C"), span)
    title_bar(root, span, "هيا نتعلم الحروف العربية", "Let's learn the Arabic letters", INTRO_COLOUR)

    root.place("content", _intro_animation(pack), name="aaaa", frames=span, x=450, y=170)

    root.place("decor", _clock_face(pack), name="clockskin", frames=span, x=CLOCK_X, y=CLOCK_Y)
    root.place("decor", _clock_hand(pack, "IntroClockSmallHand", 55, 12, "#6B4226", hold=5),
               name="smallhand", frames=span, x=CLOCK_X, y=CLOCK_Y)
    root.place("decor", _clock_hand(pack, "IntroClockBigHand", 80, 7, "#A0522D", hold=1),
               name="bighand", frames=span, x=CLOCK_X, y=CLOCK_Y)
    root.place("decor", _twinkle_star(pack), name="cccc", frames=span, x=110, y=190)
    root.place("decor", _logo_badge(pack), name="button_x2", frames=span, x=80, y=540)

    # A rising three-note chime while the first letter grows.
    for frame, (sound_id, note) in ((2, ("introChime1", "C5")), (8, ("introChime2", "E5")),
                                     (14, ("introChime3", "G5"))):
        root.sound(root.frame_of("Intro", frame), pluck(pack, sound_id, (note,), 0.8))
    # The title said as the intro opens, for a child who cannot read it, over before the menu
    # says its own instruction.
    start = INTRO_SAID_FRAME
    root.sound(root.frame_of("Intro", start),
               narrate(pack, "say_intro", [INTRO_SAID], (span[1] - span[0] - start) / pack.stage["fps"], 587.33))


def _intro_animation(pack: Pack):
    """`aaaa`: the letter ح grows from the middle, then the first letters appear under it."""
    badge = pack.clip("IntroLetterBadge")
    badge.add_shape("art", circle(150, 150, 150, "#FFD166", "#E09F3E", 6))
    badge.add_shape("art", text(0, 20, 300, 240, "ح", 190, "#7B2D26", "center"))

    # The badge is 300 pixels square; its centre stays at (190, 150) while it grows, so
    # its top left corner moves in step with its scale.
    clip = pack.clip("IntroAnimation", 30)
    small, full = 0.1, 1.0

    def corner(scale):
        return 190 - 150 * scale, 150 - 150 * scale

    clip.place("art", badge, frames=(1, 20), x=corner(small)[0], y=corner(small)[1],
               scale_x=small, scale_y=small,
               tween={"x": (corner(small)[0], corner(full)[0]), "y": (corner(small)[1], corner(full)[1]),
                      "scaleX": (small, full), "scaleY": (small, full)})
    clip.place("art", badge, frames=(21, 30), x=corner(full)[0], y=corner(full)[1])
    clip.add_shape("words", text(0, 320, 380, 90, "أ  ب  ت  ث", 64, INK, "center"), (21, 30))
    return clip


def _clock_face(pack: Pack):
    face = pack.clip("IntroClockFace")
    half = CLOCK_SIZE / 2
    face.add_shape("art", circle(half, half, half - 4, WHITE, "#6B4226", 8))
    for hour in range(12):
        angle = math.radians(hour * 30)
        r_out, r_in = half - 16, half - (30 if hour % 3 == 0 else 24)
        dot = 6 if hour % 3 == 0 else 4
        cx = half + (r_out + r_in) / 2 * math.sin(angle)
        cy = half - (r_out + r_in) / 2 * math.cos(angle)
        face.add_shape("art", circle(cx, cy, dot, "#6B4226"))
    face.add_shape("art", circle(half, half, 9, "#6B4226"))
    return face


def _clock_hand(pack: Pack, name: str, length: float, width: float, colour: str, hold: int):
    """A hand that turns a twelfth of the way every `hold` frames (the format has no rotation)."""
    hand = pack.clip(name, 12 * hold)
    half = CLOCK_SIZE / 2
    for step in range(12):
        angle = math.radians(step * 30)
        dx, dy = math.sin(angle), -math.cos(angle)   # along the hand
        nx, ny = -dy, dx                             # across it
        tip = (half + dx * length, half + dy * length)
        back = (half - dx * 12, half - dy * 12)
        points = [
            (back[0] + nx * width / 2, back[1] + ny * width / 2),
            (tip[0] + nx * width / 4, tip[1] + ny * width / 4),
            (tip[0] - nx * width / 4, tip[1] - ny * width / 4),
            (back[0] - nx * width / 2, back[1] - ny * width / 2),
        ]
        hand.add_shape("art", polygon(points, colour), (step * hold + 1, step * hold + hold))
    return hand


def _twinkle_star(pack: Pack):
    star = pack.clip("IntroTwinkleStar", 12)
    star.add_shape("art", polygon(star_points(60, 60, 56, 24), "#FFD166", "#E09F3E", 3), (1, 6))
    star.add_shape("art", polygon(star_points(60, 60, 44, 19), "#FFE29A", "#E09F3E", 3), (7, 12))
    return star


def _logo_badge(pack: Pack):
    face = [circle(60, 60, 58, "#7B2D26"), *bilingual(0, 22, 120, "حروف", "Huruf", WHITE, 30, 16, 0)]
    return pack.button("IntroLogoBadge", up=face, hit=[circle(60, 60, 58, "#000000")])


# ---------------------------------------------------------------------------------------
# "Scene 2": entry frame and index pages

def _index_pages(pack: Pack) -> None:
    root = pack.root
    entry = root.frame_of("Scene 2", 1)
    title_bar(root, (entry, entry), "فهرس الدروس", "Lesson index", INDEX_COLOUR)
    root.add_shapes("titles", bilingual(240, 360, 800, "هيا نختار درساً!", "Let's pick a lesson!", INK,
                                        48, 28), (entry, entry))
    for page in range(1, INDEX_PAGES + 1):
        frame = root.frame_of("Scene 2", page + 1)
        title_bar(root, (frame, frame), f"فهرس الدروس {page}/{INDEX_PAGES}",
                  f"Lesson index {page}/{INDEX_PAGES}", INDEX_COLOUR)
        # Page dots under the content area, the first at the right, the current page filled.
        for dot in range(1, INDEX_PAGES + 1):
            fill = INDEX_COLOUR if dot == page else "#C9DCE8"
            root.add_shape("background", circle(640 + (2.5 - dot) * 36, 672, 9, fill), (frame, frame))


# ---------------------------------------------------------------------------------------
# Lesson scenes

def _lesson_titles(pack: Pack) -> None:
    root = pack.root
    for lesson in course():
        span = root.scene_span(lesson_scene(lesson.number))
        title_bar(root, span, f"الدرس {lesson.number}: {lesson.section.arabic}",
                  f"Lesson {lesson.number}: {lesson.section.english}", LESSON_COLOUR)



def verify(doc: dict) -> None:
    clip = doc["symbols"][doc["root"]]
    require(clip["frames"] == 196 and len(clip["scenes"]) == 53, "the root has 196 frames in 53 scenes")
    require([(s["name"], s["frames"]) for s in clip["scenes"]] == SCENES, "the root's scenes are out of order")
    require("aaaa" in instances_on(doc, doc["root"], 3), "intro frame 3 needs aaaa")
    named = {item.get("name") for layer in clip["layers"] for item in layer}
    for name in ("button_x2", "cccc", "bighand", "smallhand", "clockskin"):
        require(name in named, f"the root places no {name!r}")
    # The ad-break clip, `waitPanelS`, stands where a child pauses, inside the clips of the
    # activities they finish.
    placed = {(item.get("name"), item.get("symbol")) for symbol in doc["symbols"].values()
              for layer in symbol.get("layers", []) for item in layer}
    require(("waitPanelS", "SymbolWitePcopy4_69") in placed, "no ad-break clip waitPanelS stands anywhere")
