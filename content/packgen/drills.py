"""The drills: six multiple-choice drill clips and the yes-no board.

A drill binds every button while its frame 2 shows, so every button stands from frame 1.
Item k's buttons stand until its last answer frame and no longer; the buttons of earlier
items are drawn on top, so on item k's frames its own buttons cover those of the items
after it, slot for slot. The finish button `buu` stands on every frame, closing run too.

Two drills stand on screens of their own; the others are hosted by the boards' sub-menus
(boards.py).
"""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Optional

from .activity_art import answer_sounds, answer_tones, closing_run, spark, sparkle_on, word_button
from .alphabet import LETTERS, MEANINGS, NUMBERS
from .builder import ClipSymbol, Pack, bilingual, circle, polygon, rect, text
from .verify import instances_on, require
from .layout import CHILD_SIZE, CREAM, INK, MIN_TAP, PARENT_SIZE, STAGE_WIDTH, TITLE_HEIGHT, WORD_CELL
from .pictures import image_shape, picture
from .shell import MENU_SCENE, ad_break
from .speech_text import letter_name, spoken as spoken_word
from . import board_pages, instructions

# A drill fits under the back button of the sub-menus that host most of them. From the top:
# which question of how many, the question, the three answers, the verdict on the answer,
# and the buttons.
DRILL_W, DRILL_H = STAGE_WIDTH - 40, 448
COUNT_Y, QUESTION_Y = 4, 50
SLOT_W, SLOT_H, SLOT_Y = 400, 120, 150
SLOT_XS = (1010, 530, 50)  # the first answer at the right
RESPONSE_Y, RESPONSE_H = 276, 52
BOTTOM_Y, BOTTOM_W, BOTTOM_H = 334, 300, MIN_TAP + 4
# The question's speaker at its left, clear of the train's apple in the corner, a fingertip
# across; the question's picture at its right, under the count.
QUESTION_SPEAKER_X, QUESTION_SPEAKER_Y, QUESTION_SPEAKER_SIZE = 72, QUESTION_Y - 6, MIN_TAP
QUESTION_PICTURE_X = DRILL_W - 136
# Next at the left, where a line of Arabic ends, as on the lesson pages; finish at the right.
NEXT_X, SKIP_X, FINISH_X = 40, (DRILL_W - 300) / 2, DRILL_W - 340

# The first nine items of four drills: the answer buttons' prefix and which answer frame
# (1..3 after the question) each of `a1`, `a2`, `a3` shows.
TABLE_T = (("n3", (1, 2, 3)), ("n5", (1, 3, 2)), ("n1", (3, 1, 2)), ("n7", (1, 2, 3)), ("n4", (1, 3, 2)),
           ("n9", (1, 2, 3)), ("n2", (3, 1, 2)), ("n6", (1, 3, 2)), ("n8", (3, 2, 1)))
TABLE_T81 = TABLE_T[:8] + (("n81", (1, 2, 3)),)


@dataclass
class Item:
    question: tuple[str, str]
    options: tuple[tuple[str, str], ...]   # answer frames 1..3: (Arabic, English or "")
    right: int                             # 1..3
    picture: Optional[str] = None          # the word whose picture stands beside the question
    pictured_options: bool = False         # each option with its word's picture
    said: str = ""                         # the question as it is said, vowel-marked


@dataclass
class Member:
    symbol: str
    items: list[Item]
    stop: int
    next_buttons: int
    table: tuple = ()
    rename: Optional[tuple[int, int, str]] = None   # (item, answer, name)
    inert: tuple[str, ...] = ()                      # placed below the renamed button
    decor: list = field(default_factory=list)

    @property
    def closing(self) -> int:
        return 4 * len(self.items) + 2


def answer_buttons(member: Member) -> list[tuple[str, int, int]]:
    """(name, item, answer frame 1..3) in binding order."""
    out = []
    for item in range(1, len(member.items) + 1):
        for answer in range(1, 4):
            if item <= len(member.table):
                prefix, frames = member.table[item - 1]
                out.append((f"{prefix}a{answer}", item, frames[answer - 1]))
            elif member.rename and member.rename[:2] == (item, answer):
                out.append((member.rename[2], item, answer))
            else:
                out.append((f"n{item}a{answer}", item, answer))
    return out


def bound_buttons(member: Member) -> list[str]:
    return (["buu"] + [f"aaa{k}" for k in range(1, member.next_buttons + 1)]
            + [name for name, _, _ in answer_buttons(member)])


# ---------------------------------------------------------------------------------------
# Questions

def _arrange(right: tuple[str, str], wrong: list[tuple[str, str]], position: int) -> tuple:
    options = list(wrong)
    options.insert(position - 1, right)
    return tuple(options)


def _position(index: int) -> int:
    return (index * 2 + index // 3) % 3 + 1


def first_letter_items(indices) -> list[Item]:
    items = []
    for i in indices:
        letter, _, _, word, word_en = LETTERS[i]
        wrong = [(LETTERS[(i + 5) % 28][0], ""), (LETTERS[(i + 11) % 28][0], "")]
        items.append(Item((f"بأي حرف تبدأ كلمة «{word}»؟", f"Which letter does {word_en} ({word}) begin with?"),
                          _arrange((letter, ""), wrong, _position(i)), _position(i), picture=word,
                          said=f"بِأَيِّ حَرْفٍ تَبْدَأُ كَلِمَةُ {spoken_word(word)}؟"))
    return items


def word_items(indices) -> list[Item]:
    items = []
    for i in indices:
        letter, _, name_en, word, word_en = LETTERS[i]
        wrong = [LETTERS[(i + 7) % 28][3:5], LETTERS[(i + 13) % 28][3:5]]
        items.append(Item((f"أي كلمة تبدأ بحرف {letter}؟", f"Which word begins with {letter} ({name_en})?"),
                          _arrange((word, word_en), wrong, _position(i + 1)), _position(i + 1),
                          pictured_options=True, said=f"أَيُّ كَلِمَةٍ تَبْدَأُ بِحَرْفِ {letter_name(letter)}؟"))
    return items


def letter_name_items(indices) -> list[Item]:
    items = []
    for i in indices:
        letter, name, name_en, _, _ = LETTERS[i]
        wrong = [(LETTERS[(i + 3) % 28][0], ""), (LETTERS[(i + 9) % 28][0], "")]
        items.append(Item((f"أين حرف {name}؟", f"Where is the letter {name_en}?"),
                          _arrange((letter, ""), wrong, _position(i + 2)), _position(i + 2),
                          said=f"أَيْنَ حَرْفُ {letter_name(letter)}؟"))
    return items


def next_letter_items() -> list[Item]:
    items = []
    for i in range(28):
        question = (("ما أول حرف في الحروف العربية؟", "Which letter comes first?") if i == 0 else
                    (f"أي حرف يأتي بعد {LETTERS[i - 1][0]}؟", f"Which letter comes after {LETTERS[i - 1][0]}?"))
        said = ("مَا أَوَّلُ حَرْفٍ فِي الْحُرُوفِ الْعَرَبِيَّةِ؟" if i == 0 else
                f"أَيُّ حَرْفٍ يَأْتِي بَعْدَ {letter_name(LETTERS[i - 1][0])}؟")
        wrong = [(LETTERS[(i + 4) % 28][0], ""), (LETTERS[(i + 15) % 28][0], "")]
        items.append(Item(question, _arrange((LETTERS[i][0], ""), wrong, _position(i)), _position(i), said=said))
    return items


def meaning_items() -> list[Item]:
    items = []
    for i, (word, _) in enumerate(MEANINGS):
        wrong = [(MEANINGS[(i + 2) % 9][0], ""), (MEANINGS[(i + 5) % 9][0], "")]
        # The picture asks the question: the child reads the Arabic words and picks the one
        # it shows, with no English word to read.
        items.append(Item(("أي كلمة تعني هذه الصورة؟", "Which word means this picture?"),
                          _arrange((word, ""), wrong, _position(i)), _position(i), picture=word,
                          said="أَيُّ كَلِمَةٍ تَعْنِي هَذِهِ الصُّورَةَ؟"))
    return items


def number_items() -> list[Item]:
    items = []
    for n in range(1, 10):
        digit, word, english = NUMBERS[n]
        wrong = [(NUMBERS[(n + 2) % 9 + 1][0], ""), (NUMBERS[(n + 5) % 9 + 1][0], "")]
        items.append(Item((f"أين العدد {word}؟", f"Where is the number {english}?"),
                          _arrange((digit, ""), wrong, _position(n)), _position(n),
                          said=f"أَيْنَ الْعَدَدُ {spoken_word(word)}؟"))
    return items


MEMBERS = (
    Member("m1000000_1491", first_letter_items(range(28)) + word_items(range(0, 27, 3)), 254, 37,
           rename=(11, 1, "n11aa1"), inert=("n11a1",)),
    Member("w20000_1757", word_items(range(28)) + letter_name_items(range(0, 28, 4)), 246, 36,
           rename=(11, 1, "n11aa1")),
    Member("menue9_553", letter_name_items(range(28)), 210, 28, table=TABLE_T),
    Member("menue9_713", next_letter_items(), 210, 28, table=TABLE_T, decor=["a", "mcHead", "mcTail"]),
    Member("menue18_1181", meaning_items(), 142, 9, table=TABLE_T),
    Member("menue29copy2_2302", number_items(), 142, 9, table=TABLE_T81),
)

# The drills that stand on screens of their own: "Scene 1" frame, title.
OWN_SCREENS = {
    "m1000000_1491": (13, ("تمرين: أول حرف في الكلمة", "Drill: the first letter of a word")),
    "w20000_1757": (14, ("تمرين: كلمات الحروف", "Drill: words for each letter")),
}
OWN_SCREEN_X, OWN_SCREEN_Y = 20, TITLE_HEIGHT + 50


# ---------------------------------------------------------------------------------------
# Drawing

def contribute(pack: Pack) -> None:
    answer_tones(pack)
    for member in MEMBERS:
        _drill(pack, member)
    yes_no_board(pack)
    root = pack.root
    for symbol, (screen, (arabic, english)) in OWN_SCREENS.items():
        pack.name_screen(screen, arabic, english)
        at = root.frame_of(MENU_SCENE, screen)
        root.place("content", symbol, frames=(at, at), x=OWN_SCREEN_X, y=OWN_SCREEN_Y)


class _Faces:
    """Button drawings shared by every drill, one symbol for each label."""

    def __init__(self, pack: Pack):
        self.pack = pack
        self.names: dict[tuple, str] = {}

    def option(self, arabic: str, english: str, pictured: bool = False):
        key = ("option", arabic, english, pictured)
        if key not in self.names:
            self.names[key] = f"DrillOptionFace{len(self.names) + 1}"
        size = 54 if not english and len(arabic) <= 2 else CHILD_SIZE
        return word_button(self.pack, self.names[key], SLOT_W, SLOT_H, arabic, english, "#4D7CC4",
                           ar_size=size, en_size=PARENT_SIZE, picture=picture(self.pack, arabic) if pictured else None)

    def control(self, name: str, arabic: str, english: str, colour: str):
        return word_button(self.pack, name, BOTTOM_W, BOTTOM_H, arabic, english, colour, ar_size=CHILD_SIZE,
                           en_size=PARENT_SIZE)


def _drill(pack: Pack, member: Member) -> ClipSymbol:
    faces = _shared_faces(pack)
    n = len(member.items)
    closing, stop = member.closing, member.stop
    clip = pack.clip(member.symbol, stop)
    # The bottom row reads from the right: finish, then to the end, then next, each placed
    # in that order, so finish lies above the closing run and next above finish's layer.
    for layer in ("card", "question", "response", "sparks", "buttons", "closing", "finish", "onward", "adbreak"):
        clip.layer(layer)
    clip.add_shape("card", rect(0, 0, DRILL_W, DRILL_H, CREAM, "#4D7CC4", 4, radius=26), (1, closing - 1))

    for k, item in enumerate(member.items, start=1):
        question = 4 * k - 2
        span = (question, question + 3)
        clip.add_shape("question", text(DRILL_W - 420, COUNT_Y, 400, 46, f"السؤال {k} من {n}", CHILD_SIZE, INK,
                                        "right"), span)
        clip.add_shape("question", text(DRILL_W - 720, COUNT_Y + 8, 290, 36, f"Question {k} of {n}", PARENT_SIZE,
                                        INK, "right"), span)
        image = picture(pack, item.picture) if item.picture else None
        if image:
            clip.add_shape("question", image_shape(image, QUESTION_PICTURE_X, QUESTION_Y, 96), span)
        # Between the speaker at the left and the picture at the right.
        left = QUESTION_SPEAKER_X + QUESTION_SPEAKER_SIZE + 16
        clip.add_shapes("question", bilingual(left, QUESTION_Y, QUESTION_PICTURE_X - 16 - left, *item.question, INK,
                                              40, PARENT_SIZE, 0), span)
        # The question is said as it appears; its speaker says it again.
        label = instructions.spoken(pack, item.said)
        clip.sound(question, instructions.instruction(pack, label))
        instructions.speaker(pack, clip, "question", span, label, QUESTION_SPEAKER_X, QUESTION_SPEAKER_Y,
                             QUESTION_SPEAKER_SIZE)
        for answer in range(1, 4):
            _response(pack, clip, question + answer, answer == item.right, item.options[answer - 1][0])

    # Later items first, so that on each item's frames its own buttons lie on top.
    wiring = answer_buttons(member)
    for k in range(n, 0, -1):
        item = member.items[k - 1]
        on = (1, 4 * k + 1)
        for slot, (name, _, answer) in enumerate([b for b in wiring if b[1] == k]):
            face = faces.option(*item.options[answer - 1], pictured=item.pictured_options)
            if member.rename and name == member.rename[2]:
                for inert in member.inert:
                    clip.place("buttons", face, name=inert, frames=on, x=SLOT_XS[slot], y=SLOT_Y)
            clip.place("buttons", face, name=name, frames=on, x=SLOT_XS[slot], y=SLOT_Y)
    closing_run(pack, clip, closing, stop, 0, 0, DRILL_W, DRILL_H)
    if member.symbol not in OWN_SCREENS:
        # Where the ad break's cover stands, its voice is the praise (one voice at a time).
        _well_done(pack, clip, closing)
    clip.place("finish", faces.control("DrillFinishFace", "إنهاء", "Finish", "#E76F51"), name="buu",
               frames=(1, stop), x=FINISH_X, y=BOTTOM_Y)
    for extra in range(n + 1, member.next_buttons + 1):
        # A next button past the last item: it leads into the closing run, to its end card.
        clip.place("onward", faces.control("DrillSkipFace", "إلى النهاية", "To the end", "#9B5DE5"),
                   name=f"aaa{extra}", frames=(1, closing - 1), x=SKIP_X, y=BOTTOM_Y)
    for k in range(n, 0, -1):
        clip.place("onward", faces.control("DrillNextFace", "التالي", "Next", "#2A9D8F"), name=f"aaa{k}",
                   frames=(1, 4 * k + 1), x=NEXT_X, y=BOTTOM_Y)
    if member.symbol in OWN_SCREENS:
        # The pause after a finished drill is where an advert may come; placed so that its
        # cover lies over the whole stage.
        clip.place("adbreak", ad_break(pack), name="waitPanelS", frames=(closing, stop), x=-OWN_SCREEN_X,
                   y=-OWN_SCREEN_Y)
    _decor(pack, clip, member)
    return clip


def _well_done(pack: Pack, clip: ClipSymbol, closing: int) -> None:
    """The closing run's praise, said as its card appears."""
    clip.sound(closing, instructions.instruction(pack, instructions.spoken(pack, "أَحْسَنْتَ! اِنْتَهَى التَّمْرِينُ")))


def _shared_faces(pack: Pack) -> _Faces:
    faces = getattr(pack, "_drill_faces", None)
    if faces is None:
        faces = _Faces(pack)
        setattr(pack, "_drill_faces", faces)
    return faces


def _response(pack: Pack, clip: ClipSymbol, frame: int, right: bool, answer: str) -> None:
    span = (frame, frame)
    colour, fill = ("#2A9D8F", "#E3F4EA") if right else ("#E76F51", "#FDE8E4")
    words = ("أحسنت! إجابة صحيحة", "Well done! That is right") if right else \
        ("ليست هذه، حاول مرة أخرى", "Not this one, try again")
    left, width = 300, DRILL_W - 600
    clip.add_shape("response", rect(left, RESPONSE_Y, width, RESPONSE_H, fill, colour, 3, radius=18), span)
    clip.add_shape("response", text(left + width / 2, RESPONSE_Y + 2, width / 2 - 10, RESPONSE_H - 4, words[0],
                                    CHILD_SIZE, INK, "right"), span)
    clip.add_shape("response", text(left + 10, RESPONSE_Y + 8, width / 2 - 20, RESPONSE_H - 12, words[1],
                                    PARENT_SIZE, INK, "left"), span)
    # The chord tells right from wrong at once; the voice then says the answer chosen.
    for sound in answer_sounds(pack, right, answer):
        clip.sound(frame, sound)
    if right:
        sparkle_on(pack, clip, frame, 270, RESPONSE_Y - 14)
        sparkle_on(pack, clip, frame, DRILL_W - 350, RESPONSE_Y - 14)


def _decor(pack: Pack, clip: ClipSymbol, member: Member) -> None:
    """`menue9_713`'s letter train: an engine, a last wagon and an apple, drawn content only."""
    if not member.decor:
        return
    head = pack.clip("DrillTrainHead")
    head.add_shape("art", rect(0, 20, 70, 40, "#E76F51", INK, 2, radius=8))
    head.add_shape("art", rect(40, 0, 26, 24, "#E76F51", INK, 2))
    head.add_shapes("art", [circle(16, 64, 10, INK), circle(54, 64, 10, INK)])
    tail = pack.clip("DrillTrainTail")
    tail.add_shape("art", rect(0, 20, 60, 40, "#F4A259", INK, 2, radius=8))
    tail.add_shapes("art", [circle(14, 64, 10, INK), circle(46, 64, 10, INK)])
    apple = pack.clip("DrillApple")
    apple.add_shape("art", circle(22, 26, 20, "#D62828"))
    apple.add_shape("art", polygon([(22, 8), (30, 0), (33, 4)], "#43AA8B"))
    span = (1, member.closing - 1)
    clip.place("sparks", head, name="mcHead", frames=span, x=40, y=RESPONSE_Y - 30)
    clip.place("sparks", tail, name="mcTail", frames=span, x=DRILL_W - 110, y=RESPONSE_Y - 30)
    clip.place("sparks", apple, name="a", frames=span, x=20, y=COUNT_Y)


# ---------------------------------------------------------------------------------------
# The yes-no board

YES_NO = "menue10_912"
YES_NO_FRAMES, BOARD_FRAME, LAST_ENTRY_FRAME, YES_NO_CLOSING = 237, 11, 67, 133
# Fourteen entries a page, four a row: each its card (the letter and the word's picture),
# then its yes and no, a fingertip each; the verdict and the finish button share the short
# last row. On a phone the board holds no more at that size, so entries 15 to 28 stand on a
# second page, in the places of entries 1 to 14; the pages' arrows stand above the board, in
# the top bar of the sub-menu that hosts it, right of its back button.
YES_NO_ENTRIES, YES_NO_PER_PAGE = 28, 14
YES_NO_PAGES = "YesNoPages"
PAGES_X, PAGES_Y = 240, -MIN_TAP
YES_NO_COLUMNS = 4
CARD_W, ANSWER_W, ENTRY_H, PART_GAP = 120, MIN_TAP + 4, MIN_TAP + 4, 6
CELL_W = CARD_W + 2 * ANSWER_W + 2 * PART_GAP
CELL_X_GAP, CELL_Y_GAP, CELL_TOP = 26, 4, 6
CELL_LEFT = (DRILL_W - YES_NO_COLUMNS * CELL_W - (YES_NO_COLUMNS - 1) * CELL_X_GAP) / 2
LAST_ROW_Y = CELL_TOP + 3 * (ENTRY_H + CELL_Y_GAP)
# Rows read from the right, so the short last row leaves its left free: the finish button at
# the left edge, the verdict between it and the last entries.
FINISH_W = 140
FINISH_X_YES_NO = CELL_LEFT
VERDICT_X = CELL_LEFT + FINISH_W + 12
VERDICT_W = CELL_LEFT + 2 * (CELL_W + CELL_X_GAP) - 12 - VERDICT_X


def yes_no_entries() -> list[tuple[int, bool]]:
    """For entry 1..28: the letter shown and whether the word shown begins with it."""
    return [(k - 1, k % 3 != 0) for k in range(1, 29)]


def _verdict(clip: ClipSymbol, frame: int, arabic: str, english: str, width: float = VERDICT_W) -> None:
    # Two lines of Arabic when the reason is long, and the English under them.
    clip.add_shape("response", text(VERDICT_X, LAST_ROW_Y - 10, width, 98, arabic, CHILD_SIZE, INK), (frame, frame))
    clip.add_shape("response", text(VERDICT_X, LAST_ROW_Y + 88, width, 30, english, PARENT_SIZE, INK),
                   (frame, frame))


def yes_no_board(pack: Pack) -> ClipSymbol:
    clip = pack.clip(YES_NO, YES_NO_FRAMES)
    for layer in ("card", "highlight", "cells", "response", "sparks", "closing", "finish"):
        clip.layer(layer)
    entries_span = (1, LAST_ENTRY_FRAME)
    clip.add_shape("card", rect(0, 0, DRILL_W, DRILL_H, CREAM, "#2A9D8F", 4, radius=26), (1, YES_NO_CLOSING - 1))
    # The question, said as the board appears, with its speaker at the verdict's right end.
    _verdict(clip, BOARD_FRAME, "هل تبدأ الكلمة بهذا الحرف؟", "Does it begin with the letter?",
             VERDICT_W - ENTRY_H - 6)
    asked = instructions.spoken(pack, "هَلْ تَبْدَأُ الْكَلِمَةُ بِهَذَا الْحَرْفِ؟")
    clip.sound(BOARD_FRAME, instructions.instruction(pack, asked))
    instructions.speaker(pack, clip, "response", (BOARD_FRAME, BOARD_FRAME), asked, VERDICT_X + VERDICT_W - ENTRY_H,
                         LAST_ROW_Y, ENTRY_H)

    pages = board_pages.pages_clip(pack, YES_NO_PAGES, -(-YES_NO_ENTRIES // YES_NO_PER_PAGE), "#2A9D8F")
    clip.place("finish", pages, name="pages", frames=entries_span, x=PAGES_X, y=PAGES_Y)
    for k, (letter_index, matches) in enumerate(yes_no_entries(), start=1):
        letter = LETTERS[letter_index][0]
        word, word_en = LETTERS[letter_index if matches else (letter_index + 9) % 28][3:5]
        slot = (k - 1) % YES_NO_PER_PAGE
        shown = k <= YES_NO_PER_PAGE
        column, row = YES_NO_COLUMNS - 1 - slot % YES_NO_COLUMNS, slot // YES_NO_COLUMNS
        x, y = CELL_LEFT + column * (CELL_W + CELL_X_GAP), CELL_TOP + row * (ENTRY_H + CELL_Y_GAP)
        # The word's picture and the letter on the card; the verdict says the word.
        card = _yes_no_card(pack, f"YesNoCard{k:02d}", letter, picture(pack, word))
        # From the right: the card, yes, no.
        clip.place("cells", card, name=f"aa{k:02d}", frames=entries_span, x=x + 2 * (ANSWER_W + PART_GAP), y=y,
                   visible=shown)
        no = word_button(pack, "YesNoNoFace", ANSWER_W, ENTRY_H, "لا", "", "#E76F51", ar_size=CHILD_SIZE)
        yes = word_button(pack, "YesNoYesFace", ANSWER_W, ENTRY_H, "نعم", "", "#2A9D8F", ar_size=CHILD_SIZE)
        clip.place("cells", yes, name=f"yes{k}", frames=entries_span, x=x + ANSWER_W + PART_GAP, y=y, visible=shown)
        clip.place("cells", no, name=f"no{k}", frames=entries_span, x=x, y=y, visible=shown)
        for frame, said_yes in ((10 + 2 * k, False), (11 + 2 * k, True)):
            right = said_yes == matches
            clip.add_shape("highlight", rect(x - 4, y - 3, CELL_W + 8, ENTRY_H + 6,
                                             "#43AA8B" if right else "#E76F51", radius=12), (frame, frame))
            verdict = ("أحسنت!", "Well done!") if right else ("حاول مرة أخرى", "Try again")
            reason = (f"«{word}» تبدأ بحرف {word[0]}", f"{word_en} begins with {word[0]}")
            _verdict(clip, frame, f"{verdict[0]} {reason[0]}", f"{verdict[1]} — {reason[1]}")
            for sound in answer_sounds(pack, right, word):
                clip.sound(frame, sound)
            if right:
                sparkle_on(pack, clip, frame, VERDICT_X + VERDICT_W - 40, LAST_ROW_Y - 16)

    # The last entry's yes plays on: a row of stars marches across before the closing run.
    march = (LAST_ENTRY_FRAME + 1, YES_NO_CLOSING - 1)
    clip.add_shapes("closing", bilingual(40, 150, DRILL_W - 80, "وصلت إلى آخر بطاقة!", "You reached the last card!",
                                         INK, 44, 26), march)
    clip.place("sparks", spark(pack), frames=march, x=40, y=60, tween={"x": (40, DRILL_W - 120)})
    closing_run(pack, clip, YES_NO_CLOSING, YES_NO_FRAMES, 0, 0, DRILL_W, DRILL_H)
    _well_done(pack, clip, YES_NO_CLOSING)
    finish = word_button(pack, "YesNoFinishFace", FINISH_W, ENTRY_H, "إنهاء", "Finish", "#9B5DE5",
                         ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
    clip.place("finish", finish, name="buu", frames=(1, YES_NO_FRAMES), x=FINISH_X_YES_NO, y=LAST_ROW_Y)
    return clip


def _yes_no_card(pack: Pack, name: str, letter: str, image: Optional[str]) -> ClipSymbol:
    """An entry's card, a drawing that takes no taps: its letter and its word's picture."""
    existing = pack.symbols.get(name)
    if isinstance(existing, ClipSymbol):
        return existing
    card = pack.clip(name)
    card.add_shape("art", rect(0, 0, CARD_W, ENTRY_H, WORD_CELL, "#2A9D8F", 3, radius=16))
    card.add_shape("art", text(CARD_W / 2, 4, CARD_W / 2 - 4, ENTRY_H - 8, letter, 48, INK))
    if image:
        card.add_shape("art", image_shape(image, 6, (ENTRY_H - 52) / 2, 52))
    return card


def yes_no_bound_buttons() -> list[str]:
    return ["buu"] + [f"{kind}{k}" for k in range(1, YES_NO_ENTRIES + 1) for kind in ("no", "yes")]


# ---------------------------------------------------------------------------------------
# What the logic relies on

def verify(doc: dict) -> None:
    for member in MEMBERS:
        for frame in (1, 2):
            on = instances_on(doc, member.symbol, frame)
            missing = [name for name in bound_buttons(member) if name not in on]
            require(not missing, f"{member.symbol} frame {frame}: no {missing[:3]}")
        require(doc["symbols"][member.symbol]["frames"] == member.stop, f"{member.symbol}: wrong frame count")
        # A question and its answers are read in Arabic alone; the English line is for grown-ups.
        for k, item in enumerate(member.items, start=1):
            latin = [line for line in (item.question[0], *(arabic for arabic, _ in item.options))
                     if any("a" <= c.lower() <= "z" for c in line)]
            require(not latin, f"{member.symbol} question {k}: {latin[:1]} needs English to answer")
    for frame in (1, BOARD_FRAME):
        on = instances_on(doc, YES_NO, frame)
        missing = [name for name in yes_no_bound_buttons() if name not in on]
        require(not missing, f"{YES_NO} frame {frame}: no {missing[:3]}")
