#!/usr/bin/env python3
"""What the default pack says and how it sounds, checked against the tools that make and
play it.

    pack_speech_test.py synthesis|loudness|lessons PACK_FOLDER REPORT

synthesis: every word of every voice, as espeak-ng is given it, read back with `-x`: a
    pausal ة must not end in /t/; a word must say the vowels its marks give it, in order,
    short or long (a vowel lost after a shadda, a و or ي said as a vowel); a diphthong (َيْ,
    َوْ) ends in its glide; a doubled و or ي is said twice; an article after a word has lost
    its alif (fi l-kalimati, as-sāʿatu l-wāḥidah, fi š-šamsi) and the long vowel before it
    its length, while at the start of a phrase it keeps its "a"; so has another hamzat al-wasl
    after a word or a one-letter prefix (wa-ḍghaṭ, al-ʿadadu-thnān).
loudness: every voice's speech RMS (sox, with the pauses taken out) lies within 1.5 dB of
    every other's.
lessons: no two lessons teach the same set; each narration says every unit its lesson shows
    and ends within 5 s of the lesson's end frame, never after it.

REPORT is the generator's account of what each voice says and what each lesson holds. The
voices are measured as they are shipped: an Ogg Opus file is decoded by opusdec first. Exits
77 (a skip) with a message when espeak-ng, opusenc, sox or opusdec is missing, as the
build then makes no voices (or they cannot be decoded here).
"""

from __future__ import annotations

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from contextlib import contextmanager

SKIP = 77
MARKS = "\u064b\u064c\u064d\u064e\u064f\u0650\u0651\u0652\u0670"
PUNCTUATION = "،.:!؟"
LOUDNESS_SPREAD_DB = 1.5
END_WITHIN_SECONDS = 5.0


def need(tool: str) -> str:
    path = shutil.which(tool)
    if not path:
        print(f"SKIP: {tool} is not installed (scripts/setup installs it)")
        sys.exit(SKIP)
    return path


# ---------------------------------------------------------------------------------------
# What espeak-ng says

FATHA, DAMMA, KASRA, SUKUN, SHADDA = "\u064e", "\u064f", "\u0650", "\u0652", "\u0651"
TANWEEN = {"\u064b": "a", "\u064c": "u", "\u064d": "i"}
VOWELS = {FATHA: "a", DAMMA: "u", KASRA: "i"}
LENGTHENERS = {FATHA: "اى", DAMMA: "و", KASRA: "ي"}  # the letter after a vowel that makes it long
GLIDES = {"ي": "j", "و": "w"}
SUN_LETTERS = "تثدذرزسشصضطظلن"
LETTER_AND_MARKS = re.compile(f"([^{MARKS}])([{MARKS}]*)")


def words_of(text: str) -> list[str]:
    return [word.strip(PUNCTUATION) for word in text.split(" ") if word.strip(PUNCTUATION)]


def words_read(given: str) -> list[str]:
    """The words of a synthesiser's text as espeak-ng reads them: the last with the stop that
    ends every phrase (voices.py adds "." where the phrase has none), for after a lone letter
    a stop makes an abbreviation of it (دٍ. is "ad-duktūrin")."""
    words = words_of(given)
    end = given.rstrip()[-1:]
    return words[:-1] + [words[-1] + (end if end in ".!؟" else ".")] if words else []


def phrase_starts(text: str) -> list[bool]:
    """For each word of words_of(text): whether it starts a phrase (first, or after a pause)."""
    raw = [word for word in text.split(" ") if word.strip(PUNCTUATION)]
    return [index == 0 or raw[index - 1].endswith(tuple(PUNCTUATION)) for index in range(len(raw))]


def phonemes(espeak: str, words: list[str]) -> list[str]:
    """espeak-ng's phonemes of each word, all in one run: a paragraph per word, the phonemes
    separated by "_"."""
    command = [espeak, "-v", "ar", "-q", "-x", "--sep=_"]
    done = subprocess.run(command, input="\n\n".join(words) + "\n", capture_output=True, text=True, check=True)
    blocks = [block.strip() for block in re.split(r"\n\s*\n", done.stdout.strip())]
    if len(blocks) != len(words):
        # Something split a word in two: read them one by one instead.
        return [subprocess.run(command + [word], capture_output=True, text=True, check=True).stdout.strip()
                for word in words]
    return blocks


def tokens(said: str) -> list[str]:
    """The phonemes of espeak-ng's "_"-separated output, without their stress marks."""
    return [token.strip("',=%") for token in re.split(r"[_\s]+", said) if token.strip("',=%")]


def vowel(token: str) -> str | None:
    """A vowel phoneme as its quality with ":" when long (a thick "a." is an "a")."""
    found = re.fullmatch(r"([aeiou])\.?(:?)\.?", token)
    return found.group(1) + found.group(2) if found else None


def article(word: str) -> str | None:
    """"sun" or "moon" for a word that starts with the article (alone or after وَ), else None."""
    found = re.match(f"^(?:و{FATHA}?)?ا{FATHA}?ل{SUKUN}?([^{MARKS}])([{MARKS}]*)", word)
    if not found or not found.group(1).strip():
        return None
    return "sun" if found.group(1) in SUN_LETTERS and SHADDA in found.group(2) else "moon"


# A hamzat al-wasl other than the article's: a bare alif before a letter with a sukun that does
# not end the word, after a one-letter conjunction or preposition (وَاضْغَطْ, بِاسْمِ), or an alif
# (marked or not) opening such a word.
PREFIXED_WASL = re.compile(f"^[وفبلك][{FATHA}{KASRA}]ا[^{MARKS}ل]{SUKUN}[^{MARKS}{PUNCTUATION}]")
OPENING_WASL = re.compile(f"^ا[{FATHA}{DAMMA}{KASRA}]?[^{MARKS}ل]{SUKUN}")


def wasl_of(word: str) -> int:
    """Where in the word's letters the alif of a hamzat al-wasl stands (the article's or
    another's), or -1."""
    if article(word):
        return 1 if word.startswith("و") else 0
    if PREFIXED_WASL.match(word):
        return 1
    return 0 if OPENING_WASL.match(word) else -1


def vowels_marked(word: str, first: bool) -> list[str]:
    """The vowels the marks give a word, in order: "a", "a:" and so on. The alif of a hamzat
    al-wasl is said only at the start of a phrase (the article's unmarked one as "a"); after
    a word or a prefix it is silent, and the prefix's vowel before it short (وَاضْغَطْ is
    "wa-ḍghaṭ")."""
    letters = LETTER_AND_MARKS.findall(word)
    wasl = wasl_of(word)
    out = []
    for index, (letter, marks) in enumerate(letters):
        said_alone = index == 0 and first
        if index == wasl and not (said_alone and marks):
            if said_alone:
                out.append("a")
            continue
        if letter == "آ":
            out.append("a:")
        after = letters[index + 1] if index + 1 < len(letters) else ("", "x")
        for mark in marks:
            if mark in VOWELS:
                long = after[0] in LENGTHENERS[mark] and not after[1] and index + 1 != wasl
                out.append(VOWELS[mark] + (":" if long else ""))
            elif mark in TANWEEN:
                out.append(TANWEEN[mark])
            elif mark == "\u0670":
                out.append("a:")
    return out


def vowels_said(said: str) -> list[str]:
    return [found for found in map(vowel, tokens(said)) if found]


def faults_of(marked: str, said: str, first: bool, before_article: bool = False) -> list[str]:
    """What espeak-ng says wrong in one word, given whether the word starts its phrase and
    whether an article that has lost its alif follows it. Before such an article a long last
    vowel is said short: the article's two consonants close its syllable (فِي الْكَلِمَةِ is
    "fi l-kalimati")."""
    faults = []
    plain, said_tokens = said.replace("_", ""), tokens(said)
    if re.search(f"ة{SUKUN}?$", marked) and re.search(r"t[\[,.':]*$", plain):
        faults.append("a pausal ة said as /t/")
    expected, heard = vowels_marked(marked, first), vowels_said(said)
    if before_article and re.search(f"({FATHA}[اى]|{DAMMA}و|{KASRA}ي)$", marked):
        if heard and heard[-1].endswith(":"):
            faults.append("the long vowel before the article is said long")
        expected[-1] = expected[-1].rstrip(":")
    if expected != heard:
        faults.append(f"vowels marked [{' '.join(expected)}], said [{' '.join(heard)}]")
    pairs = list(zip(said_tokens, said_tokens[1:]))
    for letter, glide in GLIDES.items():
        marked_diphthongs = len(re.findall(f"{FATHA}{letter}{SUKUN}", marked))
        said_diphthongs = sum(1 for one, two in pairs if vowel(one) == "a" and two == glide)
        if said_diphthongs < marked_diphthongs:
            faults.append(f"the diphthong a{glide} said as two vowels")
        marked_doubled = len(re.findall(f"{letter}[{MARKS}]*{SHADDA}", marked))
        said_doubled = sum(1 for one, two in pairs if one == two == glide) + said_tokens.count(glide + ":")
        if said_doubled < marked_doubled:
            faults.append(f"the doubled {letter} not said twice")
    kind = article(marked)
    if kind:
        # After وَ the article starts after its "wa"; otherwise at the start of the word.
        rest = said_tokens[2:] if marked.startswith("و") else said_tokens
        if first and not marked.startswith("و"):
            voiced = rest[1:] if rest[:1] == ["?"] else rest
            if not voiced or vowel(voiced[0]) != "a":
                faults.append("the article at the start of a phrase lost its vowel")
        elif not rest or vowel(rest[0]) or rest[0] == "?":
            faults.append("the article keeps its vowel after a word")
        elif kind == "sun" and not (len(rest) > 1 and rest[0] == rest[1] or rest[0].endswith(":")):
            faults.append("the article's ل not assimilated to the sun letter")
        elif kind == "moon" and not (rest[0] == "l" and len(rest) > 1 and not vowel(rest[1])):
            faults.append("the article's ل not said before the moon letter")
    return faults


def phrase_faults(marked: str, given: str, said: dict[str, str]) -> list[tuple[str, str, str]]:
    """(marked word, given word, fault) for each fault espeak-ng makes in a phrase, each word
    read as `said` has it."""
    marked_words, given_words, starts = words_of(marked), words_read(given), phrase_starts(marked)
    # An article or another hamzat al-wasl after a word, not after its own وَ, loses its alif
    # to the word before it.
    elided = [not first and wasl_of(word) == 0 for word, first in zip(marked_words, starts)]
    found = []
    for index, (word, given_word) in enumerate(zip(marked_words, given_words)):
        if not any(c in MARKS for c in word):
            continue
        before_article = index + 1 < len(elided) and elided[index + 1]
        found += [(word, given_word, fault)
                  for fault in faults_of(word, said[given_word], starts[index], before_article)]
    return found


# Phrases espeak-ng says wrong when given as marked, with the fault the check must find in
# each: if it finds none, it would pass whatever the pack said (another espeak-ng version,
# another phoneme notation).
KNOWN_WRONG = (
    ("بَطَّةْ", "vowels marked"),          # the vowel after a shadda dropped
    ("الدَّرْسُ", "vowels marked"),
    ("سَمَكَةْ", "pausal ة"),
    ("بَيْتْ", "diphthong aj"),            # "ba-it"
    ("مَوْزْ", "diphthong aw"),            # "ma-uz"
    ("أَوَّلِ", "doubled و"),              # "ʔa-u:li"
    ("سَيَّارَةْ", "doubled ي"),            # "sa-ī-ārat"
    ("ثَمَانِيَةْ", "vowels marked"),       # "thamānīa"
    ("فِي الْكَلِمَةِ", "keeps its vowel"),  # "fi: al-kalimati"
    ("فِي الْكَلِمَةِ", "long vowel before the article"),
    ("فِي الشَّمْسِ", "keeps its vowel"),    # "fī ʔaš-šamsi"
    ("دًا، دٌ، دٍ", "vowels marked"),        # "دٍ." as an abbreviation: "ad-duktūrin"
    ("اِسْمَعْ وَاضْغَطْ", "vowels marked"),  # the wasl after وَ said long: "wā-ḍghaṭ"
    ("الْعَدَدُ اِثْنَانْ", "vowels marked"),  # the wasl after a word said: "ʔithnān"
)


def check_synthesis(report: dict) -> list[str]:
    espeak = need("espeak-ng")
    phrases = {}
    for sound_id, voice in report["voices"].items():
        for marked, given in zip(voice["marked"], voice["synthesised"]):
            phrases.setdefault((marked, given), sound_id)
    known = [(text, text) for text, _ in KNOWN_WRONG]
    words = sorted({word for pair in [*phrases, *known] for word in words_read(pair[1])})
    said = dict(zip(words, phonemes(espeak, words)))

    blind = [f"the check finds no {fault!r} fault in {text} said unrewritten: it cannot be trusted"
             for text, fault in KNOWN_WRONG if not any(fault in found for _, _, found in phrase_faults(text, text, said))]
    if blind:
        return blind
    problems, seen = [], set()
    for (marked, given), sound_id in phrases.items():
        if len(words_of(marked)) != len(words_of(given)):
            problems.append(f"{sound_id}: the synthesiser's text {given!r} has another number of words than the marked one")
            continue
        for word, given_word, fault in phrase_faults(marked, given, said):
            if (word, said[given_word], fault) not in seen:
                seen.add((word, said[given_word], fault))
                problems.append(f"{sound_id}: {word} (given as {given_word}) is said [{said[given_word]}]: {fault}")
    print(f"synthesis: {len(phrases)} distinct phrases, {len(words)} distinct words of {len(report['voices'])} "
          f"voices read back")
    return problems


# ---------------------------------------------------------------------------------------
# How loud the voices are

@contextmanager
def decoded(path: str):
    """A file sox reads with what `path` holds: an Ogg Opus file (told by its header, as the
    loader tells it) decoded to WAV by opusdec, anything else itself."""
    with open(path, "rb") as file:
        head = file.read(64)
    if not (head.startswith(b"OggS") and b"OpusHead" in head):
        yield path
        return
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "decoded.wav")
        subprocess.run([need("opusdec"), "--quiet", "--rate", "22050", path, wav], check=True, capture_output=True)
        yield wav


def sox_figures(sox: str, path: str, effects: list[str]) -> dict:
    with decoded(path) as readable:
        done = subprocess.run([sox, readable, "-n", *effects, "stat"], capture_output=True, text=True)
    figures = {}
    for line in done.stderr.splitlines():
        name, _, value = line.partition(":")
        figures[" ".join(name.split())] = value.strip()
    return figures


def speech_db(sox: str, path: str, lead: float) -> float | None:
    effects = (["trim", str(lead)] if lead else []) + ["silence", "1", "0.03", "-45d", "-1", "0.03", "-45d"]
    try:
        rms = float(sox_figures(sox, path, effects)["RMS amplitude"])
    except (KeyError, ValueError):
        return None
    return 20 * math.log10(rms) if rms > 0 else None


def check_loudness(report: dict, pack: dict, folder: str) -> list[str]:
    sox = need("sox")
    levels = {}
    for sound_id, voice in report["voices"].items():
        entry = pack["sounds"].get(sound_id, {})
        if "file" not in entry:
            return [f"{sound_id} is a tone: this build made no voices"]
        level = speech_db(sox, os.path.join(folder, entry["file"]), voice.get("lead", 0))
        if level is None:
            return [f"{sound_id}: sox could not measure {entry['file']}"]
        levels[sound_id] = level
    quietest, loudest = min(levels, key=levels.get), max(levels, key=levels.get)
    spread = levels[loudest] - levels[quietest]
    print(f"loudness: {len(levels)} voices, speech RMS {levels[quietest]:.1f} ({quietest}) to "
          f"{levels[loudest]:.1f} dB ({loudest}), spread {spread:.2f} dB")
    if spread > LOUDNESS_SPREAD_DB:
        return [f"the voices' loudness spreads {spread:.2f} dB, more than {LOUDNESS_SPREAD_DB} dB"]
    return []


# ---------------------------------------------------------------------------------------
# The lessons

def check_lessons(report: dict, pack: dict, folder: str) -> list[str]:
    sox = need("sox")
    problems, seen = [], {}
    for lesson in report["lessons"]:
        where = f"lesson {lesson['lesson']}"
        taught = frozenset(unit["key"] for unit in lesson["units"])
        if taught in seen:
            problems.append(f"{where} teaches what lesson {seen[taught]} teaches: {sorted(taught)}")
        seen.setdefault(taught, lesson["lesson"])

        voice = report["voices"][lesson["narration"]]
        said = " ".join(voice["marked"])
        for unit in lesson["units"]:
            if unit["said"] not in said:
                problems.append(f"{where}: the narration never says {unit['said']} ({unit['key']})")

        entry = pack["sounds"][lesson["narration"]]
        if "file" not in entry:
            problems.append(f"{where}: the narration is a tone: this build made no voices")
            continue
        with decoded(os.path.join(folder, entry["file"])) as readable:
            seconds = float(subprocess.run([sox, "--i", "-D", readable], capture_output=True, text=True,
                                           check=True).stdout)
        span = (lesson["endFrame"] - lesson["startFrame"]) / lesson["fps"]
        if seconds > span:
            problems.append(f"{where}: the narration runs {seconds:.1f} s, past its end frame at {span:.1f} s")
        elif span - seconds > END_WITHIN_SECONDS:
            problems.append(f"{where}: the narration ends {span - seconds:.1f} s before its end frame")
    print(f"lessons: {len(report['lessons'])} lessons, {len(seen)} distinct sets")
    return problems


def main(argv: list[str]) -> int:
    if len(argv) != 4 or argv[1] not in ("synthesis", "loudness", "lessons"):
        print(__doc__, file=sys.stderr)
        return 2
    check, folder, report_path = argv[1:]
    # The build makes voices only with these; without them the pack speaks in tones.
    for tool in ("espeak-ng", "opusenc", "sox"):
        need(tool)
    with open(report_path, encoding="utf-8") as file:
        report = json.load(file)
    with open(os.path.join(folder, "content.json"), encoding="utf-8") as file:
        pack = json.load(file)
    if check == "synthesis":
        problems = check_synthesis(report)
    elif check == "loudness":
        problems = check_loudness(report, pack, folder)
    else:
        problems = check_lessons(report, pack, folder)
    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
