"""The fifty lessons as a course: what each one teaches, shows and says.

The course runs as a teacher's would: the 28 letters; their forms at the start, middle and
end of a word; the short vowels; the long vowels; tanween; shadda; then short words read
letter by letter. Each lesson teaches its own units and no two teach the same set.

A unit is one thing a lesson teaches about one letter or word. On the page it is the tap
item of that letter (or word) with, under it, what this lesson shows of it (its forms, its
vowels...). The narration says every unit: its key phrase once in the main run, then more
when the lesson's span has room (teach's encores).
"""

from __future__ import annotations

from dataclasses import dataclass, field
from .speech_text import DAMMA, FATHA, KASRA, LESSON_OPENING, LESSON_WORD, LETTERS, MARKS, SHADDA, TANWEEN, WORDS

# The tap item of each letter: the instance `aNN` whose class shows and says that letter.
ITEM_LETTERS = "ابتثجحخدذرزسشصضطظعغفقكلمنهوية" + "ى"


def letter_instance(letter: str) -> str:
    return f"a{ITEM_LETTERS.index('ا' if letter == 'أ' else letter) + 1:02d}"


# Words of the word lessons, each on the second class (the one with a plain clip `a`) of an
# instance whose letter the word does not hold, so the word and its letters share a page.
WORD_ITEMS = {  # instance -> (word, English)
    "a01": ("قلم", "pen"), "a02": ("شمس", "sun"), "a05": ("قمر", "moon"), "a06": ("بيت", "house"),
    "a08": ("كلب", "dog"), "a09": ("وردة", "rose"), "a10": ("سمك", "fish"), "a13": ("خبز", "bread"),
    "a16": ("فيل", "elephant"), "a22": ("عنب", "grapes"), "a28": ("أسد", "lion"),
}

NON_CONNECTING = "ادذرزو"


@dataclass(frozen=True)
class Unit:
    key: str                 # what is taught, e.g. "vowels:ب"; unique within the course
    instance: str            # the tap item that stands for it
    word_item: bool          # the item is a word card (the instance's second class)
    shown: str | None        # what the page shows under the item, if anything
    said: str                # the key phrase the narration says for it, vowel-marked
    more: tuple = ()         # what a teacher adds when there is time


@dataclass(frozen=True)
class Section:
    name: str
    arabic: str              # the topic on the page's title
    english: str
    topic: str              # the topic as the narration says it
    groups: tuple


@dataclass
class Lesson:
    number: int
    section: Section
    units: list = field(default_factory=list)


def _name(letter: str) -> str:
    return LETTERS[letter][0]


def _word(letter: str) -> str:
    return LETTERS[letter][1]


def _letter_unit(letter: str) -> Unit:
    return Unit(f"letter:{letter}", letter_instance(letter), False, None, f"{_name(letter)}، {_word(letter)}",
                (_name(letter), 2.0, f"{_name(letter)}، {_word(letter)}"))


def _forms_unit(letter: str) -> Unit:
    name = _name(letter)
    if letter in "ةى":
        shown, said = f"ـ{letter}   {letter}", f"{name} فِي آخِرِ الْكَلِمَةْ"
    elif letter in NON_CONNECTING:
        shown, said = f"{letter}   ـ{letter}", f"{name} فِي أَوَّلِ الْكَلِمَةِ، وَفِي آخِرِهَا"
    else:
        shown, said = f"{letter}ـ   ـ{letter}ـ   ـ{letter}", f"{name} فِي أَوَّلِ الْكَلِمَةِ، وَفِي وَسَطِهَا، وَفِي آخِرِهَا"
    return Unit(f"forms:{letter}", letter_instance(letter), False, shown, said,
                (name, 1.5, f"{name}، {_word(letter)}"))


FATHATAN, DAMMATAN, KASRATAN = TANWEEN


def syllables(kind: str, letter: str) -> tuple[tuple[str, str, str], tuple[str, str, str]]:
    """(shown, said): a letter under the three vowels in the way `kind` teaches them. Alif
    carries them on its hamza (أَ أُ إِ, آ أُو إِي); a shadda is read with the vowel before it
    (أَبَّ، أُبُّ، إِبِّ)."""
    if letter == "ا":
        on = {"vowels": ("أَ", "أُ", "إِ"), "long": ("آ", "أُو", "إِي"), "tanween": ("أً", "أٌ", "إٍ")}[kind]
        return on, on
    if kind == "vowels":
        shown = (letter + FATHA, letter + DAMMA, letter + KASRA)
    elif kind == "long":
        shown = (letter + FATHA + "ا", letter + DAMMA + "و", letter + KASRA + "ي")
    elif kind == "tanween":
        shown = (letter + FATHATAN + "ا", letter + DAMMATAN, letter + KASRATAN)
    else:
        shown = (letter + SHADDA + FATHA, letter + SHADDA + DAMMA, letter + SHADDA + KASRA)
        return shown, ("أَ" + shown[0], "أُ" + shown[1], "إِ" + shown[2])
    return shown, shown


def _syllable_unit(kind: str):
    def unit(letter: str) -> Unit:
        shown, said = syllables(kind, letter)
        phrase = "، ".join(said)
        return Unit(f"{kind}:{letter}", letter_instance(letter), False, "  ".join(shown), phrase,
                    (_name(letter), 1.2, phrase))
    return unit


def _word_units(instance: str) -> list:
    """A word read letter by letter: each letter's item, under it the letter as the word
    joins it, then the word's own card."""
    word, _ = WORD_ITEMS[instance]
    marked = WORDS[word]
    units = []
    for index, written in enumerate(word):
        letter = "ا" if written == "أ" else written
        joins_before = index > 0 and word[index - 1] not in NON_CONNECTING + "أ"
        joins_after = index < len(word) - 1 and written not in NON_CONNECTING + "أة"
        shown = ("ـ" if joins_before else "") + written + ("ـ" if joins_after else "")
        units.append(Unit(f"spell:{word}:{letter}", letter_instance(letter), False, shown, _name(letter),
                          (_name(letter), 1.0)))
    spelled = "، ".join(unit.said for unit in units)
    units.append(Unit(f"word:{word}", instance, True, None, marked, (f"{spelled}: {marked}", 2.0, marked)))
    return units


SECTIONS = (
    Section("letters", "الحروف", "Letters", "حُرُوفٌ جَدِيدَةْ",
            ("اب", "تث", "جحخ", "دذرز", "سشصض", "طظعغ", "فقك", "لمن", "هوي")),
    Section("forms", "أشكال الحروف", "Letter forms", "أَشْكَالُ الْحُرُوفِ فِي الْكَلِمَةْ",
            ("بتث", "جحخ", "سشصض", "طظعغ", "فقكل", "منهي", "ادذرزو", "ةى")),
    Section("vowels", "الحركات", "Short vowels", "اَلْفَتْحَةُ وَالضَّمَّةُ وَالْكَسْرَةْ",
            ("ابتث", "جحخد", "ذرزس", "شصضط", "ظعغف", "قكلم", "نهوي")),
    Section("long", "المدود", "Long vowels", "اَلْمُدُودْ",
            ("ابتثج", "حخدذر", "زسشصض", "طظعغ", "فقكل", "منهي")),
    Section("tanween", "التنوين", "Tanween", "اَلتَّنْوِينْ",
            ("بتثج", "حخدر", "سشصط", "عفقك", "لمنه")),
    Section("shadda", "الشدة", "Shadda", "اَلشَّدَّةْ",
            ("بتدرس", "شطعفق", "كلمنه", "ويجحز")),
    Section("words", "كلمات", "Words", "نَقْرَأُ كَلِمَةْ",
            tuple(WORD_ITEMS)),
)

_UNITS = {
    "letters": _letter_unit, "forms": _forms_unit,
    "vowels": _syllable_unit("vowels"), "long": _syllable_unit("long"),
    "tanween": _syllable_unit("tanween"), "shadda": _syllable_unit("shadda"),
}


def course() -> list[Lesson]:
    lessons = []
    for section in SECTIONS:
        for group in section.groups:
            lesson = Lesson(len(lessons) + 1, section)
            if section.name == "words":
                lesson.units = _word_units(group)
            else:
                lesson.units = [_UNITS[section.name](letter) for letter in group]
            lessons.append(lesson)
    return lessons


PRAISE = "أَحْسَنْتْ!"
AGAIN = "مَرَّةً أُخْرَى"


def narration_steps(lesson: Lesson, seconds: float) -> tuple[list, tuple]:
    """(steps, encores) of a lesson's narration for a span of `seconds`: the lesson (with
    its topic and "listen and repeat" where the span has room for them), each unit's key
    phrase with a pause for the child to repeat it, and praise; then, while the span has
    room, each unit again as a teacher adds to it, twice more its key phrase, and all the
    key phrases in one breath."""
    core = []
    for unit in lesson.units:
        core += [unit.said, 2.2]
    core += [PRAISE, 0.5]
    opening = [f"{LESSON_WORD} {lesson.number}", lesson.section.topic, LESSON_OPENING, 0.6]
    if planned_seconds(opening + core) > 0.8 * seconds:
        opening = [f"{LESSON_WORD} {lesson.number}", 0.4]
    # Each round again, one unit at a time, so the span is filled as closely as it can be.
    rounds = ([(*unit.more, 1.6) for unit in lesson.units],
              [(unit.said, 1.8) for unit in lesson.units],
              [(unit.said, 1.4) for unit in lesson.units])
    encores = [((AGAIN, 0.6) if index == 0 else ()) + block
               for blocks in rounds for index, block in enumerate(blocks)]
    encores.append((0.4, "، ".join(unit.said for unit in lesson.units), 2.0))
    return opening + core, tuple(encores)


def full_seconds(lesson: Lesson) -> float:
    """About how long all a lesson can say takes: what decides which span it gets."""
    steps, encores = narration_steps(lesson, 1e9)
    return planned_seconds(steps + [step for encore in encores for step in encore])


def planned_seconds(steps: list) -> float:
    """About how long steps take at a learner's pace: espeak-ng says about seven letters a
    second, after a short start."""
    def letters(phrase: str) -> int:
        return sum(1 for c in phrase if c.isalpha() and c not in MARKS)
    return sum(0.6 + letters(step) / 7 if isinstance(step, str) else step for step in steps)
