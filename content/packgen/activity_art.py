"""Drawings shared by the drills and the boards: the sparkle that plays on an answer or an
entry, the entry card, the sounds of right and wrong answers, and once-only symbols."""

from typing import Optional

from .alphabet import pitch
from .builder import (ClipSymbol, Pack, Span, bilingual, circle, label_button, picture_beside, polygon,
                      readable_fill, rect, shade, star_points, state_fills, text)
from .layout import CHILD_SIZE, INK, PARENT_SIZE
from .pictures import image_shape
from .effects import pluck
from .voices import say_label

RIGHT_TONE = "answerRight"
WRONG_TONE = "answerWrong"
RIGHT_CHORD = ("C5", "E5", "G5", "C6")  # bright and major, rising
WRONG_CHORD = ("A3", "E3")              # soft, low and falling
# The closing run's tune: a rising arpeggio, then the chord.
CLOSING_TONES = (("closingNote1", ("C5",)), ("closingNote2", ("E5",)), ("closingNote3", ("G5",)),
                 ("closingNote4", ("C5", "E5", "G5", "C6")))
SPARK = "ActivitySpark"
SPARK_SIZE = 80


def answer_tones(pack: Pack) -> tuple[str, str]:
    """The plucked chords of a right and a wrong answer."""
    return pluck(pack, RIGHT_TONE, RIGHT_CHORD, 1.0), pluck(pack, WRONG_TONE, WRONG_CHORD, 0.7, stagger=0.12)


def answer_sounds(pack: Pack, right: bool, answer: str) -> tuple[str, str]:
    """What an answer frame sounds: the chord of right or wrong, and the answer said aloud."""
    right_chord, wrong_chord = answer_tones(pack)
    if right:
        return right_chord, say_label(pack, answer, 880, 0.5)
    return wrong_chord, say_label(pack, answer, 196, 0.6)


def entry_tone(pack: Pack, index: int, hz: float | None = None, say: str | None = None) -> str:
    """The sound of an entry: its label said aloud, or else a rising note for each entry of a list
    (also what a spoken entry falls back to when the build cannot make voices)."""
    value = hz if hz is not None else pitch(index)
    if say is not None:
        return say_label(pack, say, value)
    return pack.tone(f"entryTone{int(round(value * 100))}", value, 0.7)


def spark(pack: Pack) -> ClipSymbol:
    """A star that grows and twinkles over 16 frames, again and again; it starts from its
    smallest whenever the frame it stands on is shown afresh."""
    existing = pack.symbols.get(SPARK)
    if isinstance(existing, ClipSymbol):
        return existing
    clip = pack.clip(SPARK, 16)
    half = SPARK_SIZE / 2
    for frame in range(1, 17):
        grow = min(1.0, 0.3 + frame * 0.07)
        outer = half * grow
        fill = "#FFD166" if frame % 4 < 2 else "#FFE29A"
        clip.add_shape("art", polygon(star_points(half, half, outer, outer * 0.45), fill, "#E09F3E", 2),
                       (frame, frame))
    return clip


def word_button(pack: Pack, name: str, width, height, arabic: str, english: str, fill: str,
                ar_size=30, en_size=16, ink="#FFFFFF", picture: Optional[str] = None):
    """A button with a word (or a letter) in Arabic and its English below, or the Arabic alone
    (drawn 1.4 times `ar_size`) when there is no English, and the image `picture` at its right
    when given; made once by name."""
    existing = pack.symbols.get(name)
    if existing is not None:
        return existing
    if english:
        return label_button(pack, name, width, height, arabic, english, fill, ink=ink, ar_size=ar_size,
                            en_size=en_size, picture=picture)

    fill = readable_fill(fill, ink)
    over_fill, down_fill = state_fills(fill, ink)
    pictured, label_w = picture_beside(width, height, picture)

    def face(colour: str, lift: float) -> list[dict]:
        size = ar_size * 1.4
        return [rect(0, lift, width, height, colour, shade(fill, 0.7), 3, radius=min(18, height / 4)),
                *[dict(shape, y=shape["y"] + lift) for shape in pictured],
                text(6, (height - size * 1.35) / 2 + lift, label_w - 12, size * 1.35, arabic, size, ink)]

    return pack.button(name, up=face(fill, 0), over=face(over_fill, 0), down=face(down_fill, 3),
                       hit=[rect(0, 0, width, height, "#000000")])


def entry_card(clip: ClipSymbol, frames: Span, x, y, width, height, big: str, arabic: str, english: str,
               colour: str, big_size=110, layer="entry", picture: Optional[str] = None) -> None:
    """The card of one entry: the letter, number or word large (with the image `picture` at
    its right when given), its word and English below."""
    colour = readable_fill(colour, "#FFFDF6")
    clip.add_shape(layer, rect(x, y, width, height, "#FFFDF6", colour, 5, radius=24), frames)
    big_height = round(big_size * 1.35)
    big_w = width - 20
    if picture:
        side = min(big_height + 10, width * 0.4)
        clip.add_shape(layer, image_shape(picture, x + width - 16 - side, y + 10, side), frames)
        big_w -= side + 6
    clip.add_shape(layer, text(x + 10, y + 12, big_w, big_height, big, big_size, colour, role="taught"), frames)
    clip.add_shapes(layer, bilingual(x + 10, y + 20 + big_height, width - 20, arabic, english, INK, CHILD_SIZE + 4,
                                     PARENT_SIZE), frames)


def prompt(clip: ClipSymbol, frames: Span, x, y, width, arabic: str, english: str, layer="entry") -> None:
    clip.add_shapes(layer, bilingual(x, y, width, arabic, english, INK, CHILD_SIZE, PARENT_SIZE), frames)


def sparkle_on(pack: Pack, clip: ClipSymbol, frame: int, x, y, layer="sparks") -> None:
    clip.place(layer, spark(pack), frames=(frame, frame), x=x, y=y)


def closing_run(pack: Pack, clip: ClipSymbol, first: int, last: int, x, y, width, height) -> None:
    """A closing run over frames first..last: a big star grows, the words of praise, a tune."""
    span = (first, last)
    clip.add_shape("closing", rect(x, y, width, height, "#FFF1C1", "#E09F3E", 5, radius=30), span)
    grow_end = min(last, first + 30)
    star = spark(pack)
    clip.place("closing", star, frames=(first, grow_end), x=x + width / 2 - 40, y=y + 30,
               tween={"scaleX": (0.5, 2.0), "scaleY": (0.5, 2.0), "x": (x + width / 2 - 20, x + width / 2 - 80)})
    if grow_end < last:
        clip.place("closing", star, frames=(grow_end + 1, last), x=x + width / 2 - 80, y=y + 30,
                   scale_x=2, scale_y=2)
    clip.add_shapes("closing", bilingual(x, y + height - 150, width, "أحسنت! انتهى التمرين",
                                         "Well done! You have finished", INK, 44, 26), span)
    for offset, (sound_id, notes) in zip(range(0, 4 * 8, 8), CLOSING_TONES):
        if first + offset <= last:
            clip.sound(first + offset, pluck(pack, sound_id, notes, 1.2 if len(notes) > 1 else 0.6))
    # Confetti that lands as the run goes on.
    for index in range(12):
        dot_x = x + 40 + index * (width - 80) / 11
        colour = ("#E76F51", "#2A9D8F", "#4D7CC4", "#9B5DE5")[index % 4]
        land = first + 4 + index * 3
        if land <= last:
            clip.add_shape("closing", circle(dot_x, y + height - 175 + (index % 3) * 8, 9, colour), (land, last))
