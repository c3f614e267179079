"""Shared look and screen layout of the default pack.

Every screen of the root has a title bar at the top; the area between CONTENT_TOP and
CONTENT_BOTTOM is free for what the area modules place there. The strip under CONTENT_BOTTOM is left empty because the banner advert covers it.
"""

from .builder import ClipSymbol, Span, bilingual, readable_fill, rect

# A wide stage, 15:8: letterboxed into a 844 x 390 landscape phone it covers 87% of the
# screen (731 x 390 CSS px, 0.4875 CSS px to a stage pixel), and into a 1180 x 820 tablet 77%
# (1180 x 629).
STAGE_WIDTH = 1500
STAGE_HEIGHT = 800

# The smallest sizes, in stage pixels, that stay usable on that phone (the crawler checks
# them there): a tap target of 48 CSS px, Arabic a child reads at 16, the letter, syllable or
# word being taught at 32, and the English line for the parent at 11.
MIN_TAP = 100
CHILD_SIZE = 34
TAUGHT_SIZE = 68
PARENT_SIZE = 24
FPS = 24
BACKGROUND = "#FFF8E7"

TITLE_HEIGHT = 120
# The title stands between two margins this wide, which leave room for the home button at
# the right and a button at the left.
TITLE_SIDE = 140
CONTENT_TOP = 170
CONTENT_BOTTOM = 690

# The speaker button that says a screen's instruction again: left of the title, across the
# bar from the home button, a fingertip across.
SPEAKER_SIZE = 100
SPEAKER_X, SPEAKER_Y = 12, (TITLE_HEIGHT - SPEAKER_SIZE) // 2

# Layers of the root clip, bottom first. Area modules draw onto them by name.
ROOT_LAYERS = ("background", "decor", "titles", "content", "controls", "overlay")

INK = "#3B2A1A"
WHITE = "#FFFFFF"
CREAM = "#FFFDF6"
# The cells of the letters' example words: pale green, which every one of their pictures
# stands out from (picture_contrast.py), orange, brown and yellow animals and the sun alike.
WORD_CELL = "#CAFFBF"

# One colour per part of the app, so a child can tell where they are.
INTRO_COLOUR = "#F4A259"
MENU_COLOUR = "#E07A5F"
SCREEN_COLOUR = "#5B8E7D"
INDEX_COLOUR = "#3D84A8"
LESSON_COLOUR = "#8E6C8A"

# Menu button groups.
GROUP_COLOURS = {"a": "#E76F51", "b": "#2A9D8F", "c": "#4D7CC4", "d": "#9B5DE5"}


def title_bar(clip: ClipSymbol, frames: Span, arabic: str, english: str, colour: str) -> None:
    """The coloured bar with the screen's title in Arabic and English."""
    clip.add_shape("background", rect(0, 0, STAGE_WIDTH, TITLE_HEIGHT, readable_fill(colour, WHITE)), frames)
    clip.add_shapes("titles", bilingual(TITLE_SIDE, 8, STAGE_WIDTH - 2 * TITLE_SIDE, arabic, english, WHITE,
                                        ar_size=44, en_size=26, gap=2), frames)
