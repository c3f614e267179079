"""What a child who cannot read yet hears: each screen says what to do as it opens, each
drill question and board prompt is said as it appears, and a speaker button beside it says
it again.

A voice that opens a screen is a frame sound of the clip that shows it (the root's screen
frame, a drill's question frame, a board's prompt frame), so it starts when the clip
arrives there and at no other time. The speaker buttons are one symbol, `SayAgainButton`:
frame 1 is the button at rest, and every instruction stands on a frame of its own with its
voice, under a label that is also the instance name of each button that says it (the
behaviour shows the frame labelled with its own instance name). The button says nothing when
placed, so a screen never hears its instruction twice at once.

The root's screens are listed here once, by frame, so a screen builder needs no change to
speak; drills and boards ask for their own with `spoken` and `speaker`.
"""

from __future__ import annotations

import hashlib

from .builder import ClipSymbol, Pack, PackError, Span, circle, rect, readable_fill, shade
from .layout import SPEAKER_SIZE, SPEAKER_X, SPEAKER_Y, WHITE
from .pictures import icon, image_shape
from .root import INDEX_PAGES
from .shell import MENU_FRAME, MENU_SCENE, PANEL_X, PANEL_Y
from .voices import narrate

SYMBOL = "SayAgainButton"
FACE = "SayAgainFace"
COLOUR = "#2A9D8F"
# The longest an instruction may take; a longer one is said faster, and one that does not
# fit even then is a content error.
LONGEST_SECONDS = 3.2
FALLBACK_HZ = 587.33

# The instructions of the root's screens by label, vowel-marked.
SCREEN_TEXTS = {
    "chooseWhatYouLike": "اِخْتَرْ مَا تُحِبُّ",
    "chooseAGame": "أَلْعَابٌ، اِخْتَرْ لُعْبَةً",
    "chooseAColour": "اِخْتَرْ لَوْنًا وَلَوِّنْ",
    "tapALetterOrWord": "اِضْغَطْ عَلَى حَرْفٍ أَوْ كَلِمَةٍ",
    "tapALetter": "اِضْغَطْ عَلَى الْحَرْفِ لِتَسْمَعَهُ",
    "tapAnApple": "اِضْغَطْ عَلَى تُفَّاحَةٍ لِتَسْمَعَهَا",
    "dragTheApples": "اِسْحَبِ التُّفَّاحَ إِلَى السَّلَّةِ",
    "theLetters": "هَذِهِ الْحُرُوفُ الْعَرَبِيَّةُ",
    "tapANumber": "اِضْغَطْ عَلَى عَدَدٍ لِتَسْمَعَهُ",
    "tapADigit": "اِضْغَطْ عَلَى رَقْمٍ لِتَسْمَعَهُ",
    "chooseADrill": "اِخْتَرْ تَمْرِينًا",
    "listenAndAnswer": "اِسْمَعِ السُّؤَالَ وَأَجِبْ",
    "chooseATopic": "اِخْتَرْ مَوْضُوعًا",
    "tapAFruit": "اِضْغَطْ عَلَى فَاكِهَةٍ لِتَسْمَعَهَا",
    "tapAnAnimal": "اِضْغَطْ عَلَى حَيَوَانٍ لِتَسْمَعَهُ",
    "tapAPicture": "اِضْغَطْ عَلَى صُورَةٍ لِتَسْمَعَهَا",
    "tapANote": "اِضْغَطْ عَلَى نَغْمَةٍ لِتَسْمَعَهَا",
    "chooseAnHour": "اِخْتَرْ سَاعَةً لِتَسْمَعَهَا",
    "tapToMove": "اِضْغَطْ عَلَى صُورَةٍ لِتَتَحَرَّكَ",
    "tapToSee": "اِضْغَطْ عَلَى صُورَةٍ لِتَرَاهَا",
    "tapForASurprise": "اِضْغَطْ لِتَرَى الْمُفَاجَأَةَ",
    "chooseALesson": "اِخْتَرْ دَرْسًا",
    "listenAndTap": "اِسْمَعْ وَاضْغَطْ",
    "wellDoneAnotherRound": "أَحْسَنْتَ! اِضْغَطْ لِجَوْلَةٍ أُخْرَى",
    "doYouWantToLeave": "هَلْ تُرِيدُ الْخُرُوجَ؟",
}

# Panels that another class shows and hides, each with the instruction said as it comes into
# view: symbol -> label. The voice is a frame of `SaidWhenShown`, labelled "shown_" and the
# instruction's label, placed in the panel under that name beside the panel's speaker button.
SHOWN_SYMBOL = "SaidWhenShown"
EXIT_PANEL = "ExitClipe"
SAID_WHEN_SHOWN = {"Symbol3copy40_59": "doYouWantToLeave"}  # the exit panel
# Where each panel's speaker button stands in it: at the left of its title.
SAID_WHEN_SHOWN_SPEAKER = {"Symbol3copy40_59": (PANEL_X + 24, PANEL_Y + 4)}

MENU = "chooseWhatYouLike"
# "Scene 1" frame -> (label, whether the root's frame says it as the screen opens). A drill's
# screen opens with its first question, said by the drill, so its own instruction is only
# there to be asked for again.
SCREENS = {
    2: ("chooseWhatYouLike", True), 3: ("chooseAColour", True), 4: ("tapALetterOrWord", True),
    5: ("tapALetter", True), 6: ("tapAnApple", True), 7: ("dragTheApples", True), 8: ("theLetters", True),
    9: ("tapANumber", True), 10: ("tapADigit", True), 11: ("chooseADrill", True), 12: ("chooseADrill", True),
    13: ("listenAndAnswer", False), 14: ("listenAndAnswer", False), 15: ("chooseATopic", True),
    16: ("tapAFruit", True), 17: ("tapAnAnimal", True), 18: ("tapAPicture", True), 19: ("tapAPicture", True),
    20: ("tapAPicture", True), 21: ("tapANote", True), 22: ("chooseAnHour", True), 23: ("chooseAGame", True),
    24: ("tapToMove", True), 25: ("tapToSee", True), 26: ("tapForASurprise", True),
}
INDEX_PAGE_INSTRUCTION = "chooseALesson"


def _texts(pack: Pack) -> dict[str, str]:
    """Every instruction asked for so far, label -> vowel-marked text, in the order asked."""
    return pack.requests("instructions").setdefault("texts", {})


def instruction(pack: Pack, label: str, marked: str | None = None) -> str:
    """The voice of the instruction `label`: one of SCREEN_TEXTS, one asked for before, or new
    with its text `marked`."""
    texts = _texts(pack)
    if marked is None:
        marked = texts.get(label) or SCREEN_TEXTS.get(label)
        if marked is None:
            raise PackError(f"no instruction {label!r}; add it to packgen/instructions.py")
    if texts.setdefault(label, marked) != marked:
        raise PackError(f"instruction {label!r} is asked for with two texts")
    return narrate(pack, f"say_{label}", [marked], LONGEST_SECONDS, FALLBACK_HZ)


def spoken(pack: Pack, marked: str) -> str:
    """The label of a question or prompt said as written (vowel-marked), made from its text;
    its voice is instruction(pack, label)."""
    label = "said" + hashlib.sha1(marked.encode("utf-8")).hexdigest()[:10]
    instruction(pack, label, marked)
    return label


def speaker(pack: Pack, clip: ClipSymbol, layer: str, frames: Span, label: str, x, y,
            size: float = SPEAKER_SIZE) -> None:
    """The speaker button that says `label` again, `size` pixels across at (x, y) of `clip`."""
    if label not in _texts(pack):
        raise PackError(f"no instruction {label!r} to say again")
    scale = size / SPEAKER_SIZE
    clip.place(layer, SYMBOL, name=label, frames=frames, x=x, y=y, scale_x=scale, scale_y=scale)


def contribute(pack: Pack) -> None:
    # Asked for now, while every area draws, so the voices are made with the others.
    for label in SCREEN_TEXTS:
        instruction(pack, label)


def finish(pack: Pack) -> None:
    """The root's screens speak, and the speaker symbol is made with every instruction asked
    for. Run after the shell has drawn the screens, so each speaker comes after the home
    button in the title bar's row, read from the right."""
    root = pack.root
    screens = [(root.frame_of(MENU_SCENE, MENU_FRAME), MENU, True)]
    screens += [(root.frame_of(MENU_SCENE, frame), label, speaks) for frame, (label, speaks) in SCREENS.items()]
    screens += [(root.frame_of("Scene 2", page + 1), INDEX_PAGE_INSTRUCTION, True)
                for page in range(1, INDEX_PAGES + 1)]
    for frame, label, speaks in screens:
        if speaks:
            root.sound(frame, instruction(pack, label))
        speaker(pack, root, "overlay", (frame, frame), label, SPEAKER_X, SPEAKER_Y)
    # The exit panel over everything the menu shows, its speaker too: a tap beside the panel's
    # box reaches the panel, not the menu's speaker under it.
    overlay = root.layer("overlay")
    panel = next(item for item in overlay if item.get("name") == EXIT_PANEL)
    overlay.remove(panel)
    overlay.append(panel)
    _symbol(pack)
    _said_when_shown(pack)


def _said_when_shown(pack: Pack) -> None:
    """`SaidWhenShown`: frame 1 rests, 2 waits and 3 looks whether its panel came into view;
    each instruction of SAID_WHEN_SHOWN stands on a frame of its own with its voice, and the
    frame after it leads back to 1."""
    clip = pack.clip(SHOWN_SYMBOL, 3 + 2 * len(SAID_WHEN_SHOWN))
    clip.layer("watch")
    for index, (panel, label) in enumerate(SAID_WHEN_SHOWN.items()):
        frame = 4 + 2 * index
        # Named apart from the panel's speaker button, which says the same label.
        name = f"shown_{label}"
        clip.label(name, frame)
        clip.sound(frame, instruction(pack, label))
        symbol = pack.symbols.get(panel)
        if not isinstance(symbol, ClipSymbol):
            raise PackError(f"no panel {panel!r} to say {label!r} in")
        symbol.place("voice", SHOWN_SYMBOL, name=name, frames=(1, symbol.frames))
        speaker(pack, symbol, "voice", (1, symbol.frames), label, *SAID_WHEN_SHOWN_SPEAKER[panel])


def _symbol(pack: Pack) -> None:
    texts = _texts(pack)
    clip = pack.clip(SYMBOL, 1 + len(texts))
    clip.place("button", _face(pack), name="a")
    for frame, label in enumerate(texts, start=2):
        clip.label(label, frame)
        clip.sound(frame, instruction(pack, label))


def _face(pack: Pack):
    """A round button with a loudspeaker, darker when pressed."""
    picture = icon(pack, "speaker")
    half, inset = SPEAKER_SIZE / 2, SPEAKER_SIZE * 0.2
    colour = readable_fill(COLOUR, WHITE)

    def face(fill: str, lift: float) -> list[dict]:
        return [circle(half, half + lift, half - 3, fill, WHITE, 5),
                image_shape(picture, inset, inset + lift, SPEAKER_SIZE - 2 * inset)]

    return pack.button(FACE, up=face(colour, 0), over=face(shade(colour, 0.9), 0), down=face(shade(colour, 0.8), 3),
                       hit=[rect(0, 0, SPEAKER_SIZE, SPEAKER_SIZE, "#000000")])


def verify(doc: dict) -> None:
    symbol = doc["symbols"].get(SYMBOL)
    if symbol is None:
        raise PackError(f"{SYMBOL} is not made")
    labels = symbol.get("labels", {})
    sounds = {entry["frame"] for entry in symbol.get("sounds", [])}
    for label, frame in labels.items():
        if frame not in sounds:
            raise PackError(f"{SYMBOL}: the instruction {label!r} on frame {frame} has no voice")
    # Every speaker button says an instruction the symbol holds.
    for name, other in doc["symbols"].items():
        for layer in other.get("layers", []):
            for item in layer:
                if item.get("symbol") == SYMBOL and item.get("name") not in labels:
                    raise PackError(f"{name}: a speaker button named {item.get('name')!r} says nothing")
