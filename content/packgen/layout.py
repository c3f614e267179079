"""Shared look and screen layout of the default pack.

Every screen of the root has a title bar at the top and a hint strip below it; the area
between CONTENT_TOP and CONTENT_BOTTOM is free for what the area modules place there. The
strip under CONTENT_BOTTOM is left empty because the banner advert covers it.
"""

from .builder import ClipSymbol, Span, bilingual, readable_fill, rect, text

STAGE_WIDTH = 1280
STAGE_HEIGHT = 800
FPS = 24
BACKGROUND = "#FFF8E7"

TITLE_HEIGHT = 120
HINT_TOP = 124
HINT_HEIGHT = 32
CONTENT_TOP = 170
CONTENT_BOTTOM = 690

# Layers of the root clip, bottom first. Area modules draw onto them by name.
ROOT_LAYERS = ("background", "decor", "titles", "content", "controls", "overlay")

INK = "#3B2A1A"
WHITE = "#FFFFFF"
CREAM = "#FFFDF6"

# One colour per part of the app, so a child can tell where they are.
INTRO_COLOUR = "#F4A259"
MENU_COLOUR = "#E07A5F"
SCREEN_COLOUR = "#5B8E7D"
INDEX_COLOUR = "#3D84A8"
LESSON_COLOUR = "#8E6C8A"

# Menu button groups.
GROUP_COLOURS = {"a": "#E76F51", "b": "#2A9D8F", "c": "#4D7CC4", "d": "#9B5DE5"}

BACK_HINT_AR = "اضغط زر الرجوع للعودة إلى القائمة"
BACK_HINT_EN = "Press the Back key to go back to the menu"


def title_bar(clip: ClipSymbol, frames: Span, arabic: str, english: str, colour: str) -> None:
    """The coloured bar with the screen's title in Arabic and English."""
    clip.add_shape("background", rect(0, 0, STAGE_WIDTH, TITLE_HEIGHT, readable_fill(colour, WHITE)), frames)
    clip.add_shapes("titles", bilingual(140, 8, STAGE_WIDTH - 280, arabic, english, WHITE,
                                        ar_size=44, en_size=26, gap=2), frames)


def back_hint(clip: ClipSymbol, frames: Span) -> None:
    """A strip under the title telling how to get back to the menu."""
    clip.add_shape("background", rect(0, HINT_TOP, STAGE_WIDTH, HINT_HEIGHT, "#F3E6CC"), frames)
    clip.add_shape("titles", text(640, HINT_TOP + 2, 610, HINT_HEIGHT - 4, BACK_HINT_AR, 20,
                                  INK, "right"), frames)
    clip.add_shape("titles", text(30, HINT_TOP + 4, 610, HINT_HEIGHT - 6, BACK_HINT_EN, 17,
                                  INK, "left"), frames)
