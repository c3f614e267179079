"""Practice (تدرّب): a tile on the games hub that opens a round of ten spoken questions,
chosen at run time from what the app has learnt of the child (the behaviour `practiceRound`).

The round clip stands on the whole stage. Frame 1 shows only its tile, in the hub's row;
frame 2 is the question screen, frame 3 the end of the round with its stars. The logic
fills the texts, and reaches the voices and pictures by frame labels of two bank clips:
`letter<i>` (the letter's name), `word<i>` (the word of the letter), `syllable<i>_<v>` (the
letter with fatha, damma or kasra) on `voice`, and `picture<i>` on `picture`, with i the
letter's place in the alphabet from 0. The voices are those the other areas ask for where
they say the same words, so most are shared.
"""

from .activity_art import answer_tones
from .alphabet import LETTERS
from .builder import Pack, bilingual, circle, polygon, rect, text
from .instructions import instruction, speaker
from .layout import BACKGROUND, CHILD_SIZE, CREAM, INK, SPEAKER_X, SPEAKER_Y, STAGE_HEIGHT, STAGE_WIDTH, title_bar
from .pictures import LARGE_SIZE, icon, image_shape, picture
from .shell import HUB_EXTRA_TILES, MENU_SCENE, hub_slot, hub_tile
from .verify import require
from .voices import say, say_label

ROUND = "practiceRound"
HUB = 23           # the games hub
TILE_INDEX = 2     # after the hub's own two tiles, so leftmost
SHORT_VOWELS = ("\u064E", "\u064F", "\u0650")
OPTION_W, OPTION_H, OPTION_GAP, OPTION_Y = 230, 170, 30, 430
PRACTICE_COLOUR = "#2A9D8F"
# The screens' instructions (packgen/instructions.py): a question screen opens with its
# question, said by the round, so its instruction is there to be asked for again.
QUESTION_INSTRUCTION = "listenAndTap"
END_INSTRUCTION = "wellDoneAnotherRound"


def option_x(slot: int) -> float:
    """Slot 0 at the right, as Arabic reads; four slots centred."""
    width = 4 * OPTION_W + 3 * OPTION_GAP
    right = (STAGE_WIDTH + width) / 2
    return right - (slot + 1) * OPTION_W - slot * OPTION_GAP


def contribute(pack: Pack) -> None:
    HUB_EXTRA_TILES[HUB] = HUB_EXTRA_TILES.get(HUB, 0) + 1
    round_clip = pack.clip(ROUND, 3)
    for layer in ("background", "titles", "content", "controls"):
        round_clip.layer(layer)
    _tile(pack, round_clip)
    _question_screen(pack, round_clip)
    _end_screen(pack, round_clip)
    root = pack.root
    at = root.frame_of(MENU_SCENE, HUB)
    # Over the hub's own tiles, which the round's screens cover.
    root.place("overlay", round_clip, name="practice", frames=(at, at))


def _tile(pack: Pack, clip) -> None:
    x, y, scale = hub_slot(HUB, TILE_INDEX)
    face = hub_tile(pack, "practiceTileFace", "تدرّب", "Practice", icon(pack, "quiz", LARGE_SIZE))
    clip.place("controls", face, name="start", frames=(1, 1), x=x, y=y, scale_x=scale, scale_y=scale)


def _button(pack: Pack, name: str, width, height, fill, shapes) -> str:
    def face(colour, lift):
        return [rect(0, lift, width, height, colour, INK, 3, radius=24), *[_lift(s, lift) for s in shapes]]
    return pack.button(name, up=face(fill, 0), over=face(fill, 0), down=face(fill, 4),
                       hit=[rect(0, 0, width, height, "#000000")]).name


def _lift(shape: dict, lift: float) -> dict:
    out = dict(shape)
    if "y" in out:
        out["y"] = out["y"] + lift
    if "points" in out:
        out["points"] = [[px, py + lift] for px, py in out["points"]]
    return out


def _panel(pack: Pack, clip, frames, label: str) -> None:
    """The screen's background and title bar, and its speaker, which says `label` again where
    the hub's speaker stands (the round hides the hub's while its screens show). The way home
    is the hub's own home button, which stays above the round, where every screen has it."""
    clip.add_shape("background", rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, BACKGROUND), frames)
    title_bar(clip, frames, "تدرّب", "Practice", PRACTICE_COLOUR)
    instruction(pack, label)
    speaker(pack, clip, "controls", frames, label, SPEAKER_X, SPEAKER_Y)


def _question_screen(pack: Pack, clip) -> None:
    on = (2, 2)
    _panel(pack, clip, on, QUESTION_INSTRUCTION)
    prompt = pack.text_field("practicePrompt", 900, 110, "", CHILD_SIZE, INK)
    clip.place("content", prompt, name="prompt", frames=on, x=190, y=128)
    progress = pack.text_field("practiceProgress", 140, 40, "", 26, INK)
    clip.place("content", progress, name="progress", frames=on, x=30, y=150)
    speaker = _button(pack, "practiceHearAgain", 120, 120, CREAM,
                      [polygon([(30, 48), (50, 48), (74, 26), (74, 94), (50, 72), (30, 72)], INK),
                       rect(84, 44, 8, 32, INK, radius=4), rect(98, 34, 8, 52, INK, radius=4)])
    clip.place("controls", speaker, name="again", frames=on, x=1050, y=230)
    clip.place("content", _voices(pack), name="voice", frames=on)
    clip.place("content", _pictures(pack), name="picture", frames=on, x=(STAGE_WIDTH - 200) / 2, y=225)
    clip.place("content", _mark(pack), name="mark", frames=on, x=110, y=230)
    option = _option(pack)
    for slot in range(4):
        clip.place("controls", option, name=f"opt{slot + 1}", frames=on, x=option_x(slot), y=OPTION_Y)


def _end_screen(pack: Pack, clip) -> None:
    on = (3, 3)
    _panel(pack, clip, on, END_INSTRUCTION)
    # The end of the round says what to do next as it opens, as every screen does.
    clip.sound(3, instruction(pack, END_INSTRUCTION))
    clip.add_shapes("content", bilingual(140, 170, STAGE_WIDTH - 280, "أحسنت! انتهت الجولة", "Well done! The round is over",
                                         INK, 40, 24), on)
    stars = pack.text_field("practiceStars", 1000, 200, "", 48, INK)
    clip.place("content", stars, name="stars", frames=on, x=140, y=290)
    more = _button(pack, "practiceMore", 360, 120, "#F9C74F",
                   bilingual(10, 18, 340, "جولة أخرى", "Another round", INK, 36, 22))
    clip.place("controls", more, name="more", frames=on, x=(STAGE_WIDTH - 360) / 2, y=530)


def _option(pack: Pack) -> str:
    option = pack.clip("practiceOption")
    option.add_shape("card", rect(0, 0, OPTION_W, OPTION_H, CREAM, INK, 4, radius=28))
    label = pack.text_field("practiceOptionLabel", OPTION_W, OPTION_H - 20, "", 90, INK)
    option.place("label", label, name="label", y=4)
    return option.name


def _mark(pack: Pack) -> str:
    right_chord, wrong_chord = answer_tones(pack)
    mark = pack.clip("practiceMark", 3)
    mark.add_shapes("mark", [circle(80, 80, 76, "#43AA8B"),
                             polygon([(40, 82), (56, 66), (74, 86), (118, 44), (132, 60), (74, 116)], "#FFFFFF")], (2, 2))
    mark.add_shapes("mark", [circle(80, 80, 76, "#D62828"),
                             polygon([(46, 58), (58, 46), (114, 102), (102, 114)], "#FFFFFF"),
                             polygon([(102, 46), (114, 58), (58, 114), (46, 102)], "#FFFFFF")], (3, 3))
    mark.sound(2, right_chord)
    mark.sound(3, wrong_chord)
    mark.label("none", 1)
    mark.label("right", 2)
    mark.label("wrong", 3)
    return mark.name


def _voices(pack: Pack) -> str:
    entries = []
    for i, (letter, _, _, word, _) in enumerate(LETTERS):
        entries.append((f"letter{i}", say_label(pack, letter, 440)))
        entries.append((f"word{i}", say_label(pack, word, 440)))
        for v, mark in enumerate(SHORT_VOWELS):
            entries.append((f"syllable{i}_{v}", say(pack, letter + mark, 440)))
    bank = pack.clip("practiceVoices", 1 + len(entries))
    for frame, (label, sound_id) in enumerate(entries, start=2):
        bank.label(label, frame)
        bank.sound(frame, sound_id)
    return bank.name


def _pictures(pack: Pack) -> str:
    bank = pack.clip("practicePictures", 1 + len(LETTERS))
    for i, (_, _, _, word, _) in enumerate(LETTERS):
        frame = 2 + i
        bank.label(f"picture{i}", frame)
        image = picture(pack, word)
        if image:
            bank.add_shape("picture", image_shape(image, 0, 0, 200), (frame, frame))
        else:
            bank.add_shape("picture", text(0, 60, 200, 80, word, 56, INK), (frame, frame))
    return bank.name


def verify(doc: dict) -> None:
    labels = doc["symbols"]["practiceVoices"].get("labels", {})
    for i in range(len(LETTERS)):
        for label in (f"letter{i}", f"word{i}", *(f"syllable{i}_{v}" for v in range(3))):
            require(label in labels, f"practice has no voice {label}")
    require(len(doc["symbols"]["practicePictures"].get("labels", {})) == len(LETTERS), "practice lacks pictures")
