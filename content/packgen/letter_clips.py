"""The 22 letter clips: each draws its letter large, grows it in over frames 1 to 19, then
bounces it with the letter's name under it and says the name from frame 20 (the frame a tap
replays from) until its end frame, where the logic stops it.

They stand on the entry frames of the letter names board (boards.py), so tapping a letter's
button there shows the letter clip playing; a tap on the clip itself replays it.
"""

from .activity_art import spark
from .alphabet import LETTERS, pitch
from .builder import ClipSymbol, Pack, bilingual, circle, polygon, rect, text
from .tables import letter_clips
from .verify import instances_on, require
from .layout import CREAM, INK
from .speech_text import spoken
from .voices import say

# (class, letter, end frame)
LETTER_CLIPS = letter_clips()
REPLAY_FRAME = 20
WIDTH, HEIGHT = 390, 440
GLYPH = 300
COLOURS = ("#E76F51", "#2A9D8F", "#4D7CC4", "#9B5DE5")


def _drawn_as(letter: str) -> str:
    """The letter as the alphabet lists it (the alif clip draws alif with hamza)."""
    return "ا" if letter == "أ" else letter


def letter_clip(pack: Pack, letter: str) -> ClipSymbol | None:
    """The letter clip of a letter of the alphabet, made once; None for the six letters
    that have none."""
    for index, (symbol, clip_letter, end) in enumerate(LETTER_CLIPS):
        if _drawn_as(clip_letter) == letter:
            existing = pack.symbols.get(symbol)
            return existing if isinstance(existing, ClipSymbol) else _make(pack, index, symbol, clip_letter, end)
    return None


BOB_FRAMES = 24


def bobbing_letter(pack: Pack, letter: str, index: int) -> ClipSymbol:
    """For the letters that have no letter clip: the same card with the letter large and its
    name under it, the letter bobbing gently for as long as the card is shown. A clip without
    behaviour plays round and round, so its frames make one smooth loop."""
    name = f"LetterBob_{index + 1:02d}"
    existing = pack.symbols.get(name)
    if isinstance(existing, ClipSymbol):
        return existing
    colour = COLOURS[index % len(COLOURS)]
    clip = pack.clip(name, BOB_FRAMES)
    for layer in ("card", "glyph", "words"):
        clip.layer(layer)
    clip.add_shape("card", rect(0, 0, WIDTH, HEIGHT, CREAM, colour, 5, radius=24))
    glyph = pack.clip(f"LetterGlyph_{name}")
    glyph.add_shape("art", text(0, 0, GLYPH, GLYPH, letter, 230, colour))
    x, y = WIDTH / 2 - GLYPH / 2, 170 - GLYPH / 2
    half = BOB_FRAMES // 2
    clip.place("glyph", glyph, frames=(1, half), x=x, y=y, tween={"y": (y, y - 24)})
    clip.place("glyph", glyph, frames=(half + 1, BOB_FRAMES), x=x, y=y - 24, tween={"y": (y - 24, y)})
    letter_name, name_en = next((entry[1], entry[2]) for entry in LETTERS if entry[0] == letter)
    clip.add_shapes("words", bilingual(20, 330, WIDTH - 40, letter_name, name_en, INK, 40, 24))
    return clip


def _make(pack: Pack, index: int, symbol: str, letter: str, end: int) -> ClipSymbol:
    colour = COLOURS[index % len(COLOURS)]
    clip = pack.clip(symbol, end)
    for layer in ("card", "glyph", "words", "sparks", "tap"):
        clip.layer(layer)
    clip.add_shape("card", rect(0, 0, WIDTH, HEIGHT, CREAM, colour, 5, radius=24))

    glyph = pack.clip(f"LetterGlyph_{symbol}")
    glyph.add_shape("art", text(0, 0, GLYPH, GLYPH, letter, 230, colour))

    # The glyph's box is centred on (WIDTH / 2, 170) whatever its scale.
    def corner(scale: float) -> tuple[float, float]:
        return WIDTH / 2 - GLYPH / 2 * scale, 170 - GLYPH / 2 * scale

    small = 0.2
    (x0, y0), (x1, y1) = corner(small), corner(1)
    clip.place("glyph", glyph, frames=(1, REPLAY_FRAME - 1), x=x0, y=y0, scale_x=small, scale_y=small, alpha=0.2,
               tween={"x": (x0, x1), "y": (y0, y1), "scaleX": (small, 1), "scaleY": (small, 1), "alpha": (0.2, 1)})
    # Then it hops up and lands again, and rests on the end frame.
    middle = (REPLAY_FRAME + end) // 2
    clip.place("glyph", glyph, frames=(REPLAY_FRAME, middle), x=x1, y=y1, tween={"y": (y1, y1 - 30)})
    clip.place("glyph", glyph, frames=(middle + 1, end - 1), x=x1, y=y1 - 30, tween={"y": (y1 - 30, y1)})
    clip.place("glyph", glyph, frames=(end, end), x=x1, y=y1)

    name, name_en = next((entry[1], entry[2]) for entry in LETTERS if entry[0] == _drawn_as(letter))
    clip.add_shapes("words", bilingual(20, 330, WIDTH - 40, name, name_en, INK, 40, 24), (REPLAY_FRAME, end))
    star = spark(pack)
    last_spark = min(end, REPLAY_FRAME + 15)
    clip.place("sparks", star, frames=(REPLAY_FRAME, last_spark), x=20, y=20)
    clip.place("sparks", star, frames=(REPLAY_FRAME, last_spark), x=WIDTH - 100, y=20)
    clip.sound(REPLAY_FRAME, say(pack, spoken(letter), pitch(index), 0.8, sound_id=f"letterName{index + 1:02d}"))

    # `tn` covers the whole card, so a tap anywhere on it replays; its badge shows where.
    badge = [circle(WIDTH - 42, HEIGHT - 42, 28, colour, "#FFFFFF", 3),
             polygon([(WIDTH - 52, HEIGHT - 57), (WIDTH - 52, HEIGHT - 27), (WIDTH - 26, HEIGHT - 42)], "#FFFFFF")]
    tap = pack.symbols.get(f"LetterTap_{colour[1:]}") or pack.button(
        f"LetterTap_{colour[1:]}", up=badge, hit=[rect(0, 0, WIDTH, HEIGHT, "#000000")])
    clip.place("tap", tap, name="tn")
    return clip


def verify(doc: dict) -> None:
    for symbol, _, end in LETTER_CLIPS:
        clip = doc["symbols"].get(symbol)
        require(clip is not None, f"no letter clip {symbol}")
        require(clip["frames"] >= end, f"{symbol}: fewer frames than its end frame {end}")
        for frame in range(1, clip["frames"] + 1):
            on = instances_on(doc, symbol, frame)
            require(doc["symbols"][on.get("tn", symbol)].get("kind") == "button", f"{symbol}: no button tn on {frame}")
