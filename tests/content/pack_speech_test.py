#!/usr/bin/env python3
"""What the default pack says and how it sounds, checked against the tools that make and
play it.

    pack_speech_test.py synthesis|loudness|lessons PACK_FOLDER REPORT

synthesis: every word of every voice, as espeak-ng is given it, read back with `-x`: a
    pausal ة must not end in /t/, and a word must keep as many vowels as its marks give it
    (a vowel lost after a shadda shows up as a consonant cluster).
loudness: every voice's speech RMS (sox, with the pauses taken out) lies within 1.5 dB of
    every other's.
lessons: no two lessons teach the same set; each narration says every unit its lesson shows
    and ends within 5 s of the lesson's end frame, never after it.

REPORT is the generator's account of what each voice says and what each lesson holds. Exits
77 (a skip) with a message when espeak-ng, oggenc or sox is missing, as the build then makes
no voices.
"""

from __future__ import annotations

import json
import math
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
MARKS = "\u064b\u064c\u064d\u064e\u064f\u0650\u0651\u0652\u0670"
VOWEL_MARKS = "\u064b\u064c\u064d\u064e\u064f\u0650"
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

def words_of(text: str) -> list[str]:
    return [word.strip(PUNCTUATION) for word in text.split(" ") if word.strip(PUNCTUATION)]


def phonemes(espeak: str, words: list[str]) -> list[str]:
    """espeak-ng's phonemes of each word, all in one run: a paragraph per word."""
    done = subprocess.run([espeak, "-v", "ar", "-q", "-x"], input="\n\n".join(words) + "\n",
                          capture_output=True, text=True, check=True)
    blocks = [block.strip() for block in re.split(r"\n\s*\n", done.stdout.strip())]
    if len(blocks) != len(words):
        # Something split a word in two: read them one by one instead.
        return [subprocess.run([espeak, "-v", "ar", "-q", "-x", word], capture_output=True, text=True,
                               check=True).stdout.strip() for word in words]
    return blocks


def vowels_marked(word: str) -> int:
    return sum(1 for c in word if c in VOWEL_MARKS)


def vowels_said(marked: str, said: str) -> int:
    count = len(re.findall(r"[aeiou]+", said))
    # The alif of an unmarked article (ال) is voiced only at the start of a phrase; espeak
    # may say it, and the marks do not count it.
    if marked.startswith("ا") and (len(marked) < 2 or marked[1] not in MARKS) and re.match(r"^[?']*[aeiou]", said):
        count -= 1
    return count


def faults_of(marked: str, said: str) -> list[str]:
    faults = []
    if re.search(f"ة{chr(0x652)}?$", marked) and re.search(r"t[\[,.':]*$", said):
        faults.append("a pausal ة said as /t/")
    if vowels_said(marked, said) < vowels_marked(marked):
        faults.append(f"{vowels_marked(marked)} vowels marked, {vowels_said(marked, said)} said")
    return faults


# Words espeak-ng says wrong when given as marked: the check must see their faults, or it
# would pass whatever the pack said (another espeak-ng version, another phoneme notation).
KNOWN_WRONG = ("بَطَّةْ", "الدَّرْسُ", "سَمَكَةْ")


def check_synthesis(report: dict) -> list[str]:
    espeak = need("espeak-ng")
    blind = [word for word, said in zip(KNOWN_WRONG, phonemes(espeak, list(KNOWN_WRONG))) if not faults_of(word, said)]
    if blind:
        return [f"the check finds nothing wrong in {word} said unrewritten: it cannot be trusted" for word in blind]
    pairs = {}
    for sound_id, voice in report["voices"].items():
        for marked, given in zip(voice["marked"], voice["synthesised"]):
            marked_words, given_words = words_of(marked), words_of(given)
            if len(marked_words) != len(given_words):
                pairs.setdefault(("", given), sound_id)
                continue
            for pair in zip(marked_words, given_words):
                if any(c in MARKS for c in pair[0]):
                    pairs.setdefault(pair, sound_id)
    problems = [f"{sound_id}: the synthesiser's text {given!r} has another number of words than the marked one"
                for (marked, given), sound_id in pairs.items() if not marked]
    checked = [pair for pair in pairs if pair[0]]
    for (marked, given), said in zip(checked, phonemes(espeak, [given for _, given in checked])):
        for fault in faults_of(marked, said):
            problems.append(f"{pairs[(marked, given)]}: {marked} (given as {given}) is said [{said}]: {fault}")
    print(f"synthesis: {len(checked)} distinct words of {len(report['voices'])} voices read back")
    return problems


# ---------------------------------------------------------------------------------------
# How loud the voices are

def sox_figures(sox: str, path: str, effects: list[str]) -> dict:
    done = subprocess.run([sox, path, "-n", *effects, "stat"], capture_output=True, text=True)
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
        seconds = float(subprocess.run([sox, "--i", "-D", os.path.join(folder, entry["file"])],
                                       capture_output=True, text=True, check=True).stdout)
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
    # The build makes voices only with all three; without them the pack speaks in tones.
    for tool in ("espeak-ng", "oggenc", "sox"):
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
