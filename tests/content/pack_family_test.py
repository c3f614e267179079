#!/usr/bin/env python3
"""What a family meets in the default pack, read from its content.json: each case a row.

    pack_family_test.py PACK_FOLDER FAMILY_TABLES

the course has ends: a lesson page leads only to the lesson before it and the one after, so
    the first lesson has no way back to the last one.
next left, previous right: on every lesson page and in every drill, next stands in the left
    half and previous in the right half, as Arabic reads.
arabic alone: every drill question's Arabic line (its largest text) holds no Latin letter,
    so no answer needs English.
arabic icons: the pack carries none of the emoji font's Latin letter and digit icons.
lessons by what they teach: every lesson button shows Arabic letters (what it teaches), not a
    number alone, so a child who cannot read numbers picks one.
no button hidden for good: a button placed hidden stands in a board with pages, whose arrows
    show it; a board that hides buttons it cannot show has lost them on a phone.
"""

from __future__ import annotations

import json
import os
import re
import sys

LATIN = re.compile("[A-Za-z]")
ARABIC = re.compile("[\u0600-\u06FF]")
LETTERS = re.compile("[\u0621-\u064A]")  # Arabic letters, not its digits
LATIN_ICONS = ("1f520", "1f521", "1f522", "1f523", "1f524")


def scene_starts(root: dict) -> dict[str, int]:
    starts, first = {}, 1
    for scene in root["scenes"]:
        starts[scene["name"]] = first
        first += scene["frames"]
    return starts


def placements_on(symbol: dict, frame: int):
    for layer in symbol.get("layers", []):
        for item in layer:
            first, last = item.get("frames", [1, symbol.get("frames", 1)])
            if "symbol" in item and first <= frame <= last:
                yield item


def lesson_targets(doc: dict, tables: dict) -> dict[str, int]:
    """Jump button class -> the lesson it leads to."""
    found = {}
    for jump in tables["sceneJumps"]:
        match = re.fullmatch(r"Scene (\d+)", jump["scene"])
        if match and int(match.group(1)) >= 3:
            found[jump["symbol"]] = int(match.group(1)) - 2
    return found


def lesson_jumps(doc: dict, tables: dict):
    """(lesson, lesson led to, placement) of each lesson button on each lesson page."""
    root = doc["symbols"][doc["root"]]
    starts = scene_starts(root)
    targets = lesson_targets(doc, tables)
    for lesson in range(1, len(targets) + 1):
        for item in placements_on(root, starts[f"Scene {lesson + 2}"]):
            if item["symbol"] in targets:
                yield lesson, targets[item["symbol"]], item


def button_width(doc: dict, symbol: str) -> float:
    """The width of a jump class's button `a`, or of a button symbol itself."""
    body = doc["symbols"][symbol]
    if body.get("kind") == "button":
        return max(shape["x"] + shape["width"] for shape in body.get("hit", body["up"]))
    inner = next(item for layer in body["layers"] for item in layer if item.get("name") == "a")
    return button_width(doc, inner["symbol"]) + inner.get("x", 0)


def check_course_ends(doc, tables) -> list[str]:
    return [f"lesson {lesson} leads to lesson {to}" for lesson, to, _ in lesson_jumps(doc, tables)
            if abs(to - lesson) != 1]


def drills(doc):
    """(name, symbol) of each drill: a clip with a finish button `buu` and next buttons `aaa1`..."""
    for name, symbol in doc["symbols"].items():
        names = {item.get("name") for layer in symbol.get("layers", []) for item in layer}
        if "buu" in names and "aaa1" in names:
            yield name, symbol


def check_sides(doc, tables) -> list[str]:
    problems = []
    middle = doc["stage"]["width"] / 2
    for lesson, to, item in lesson_jumps(doc, tables):
        centre = item.get("x", 0) + button_width(doc, item["symbol"]) / 2
        if to == lesson + 1 and centre >= middle:
            problems.append(f"lesson {lesson}: next stands right, at x {centre:g}")
        if to == lesson - 1 and centre <= middle:
            problems.append(f"lesson {lesson}: previous stands left, at x {centre:g}")
    for name, symbol in drills(doc):
        card = next(item for layer in symbol["layers"] for item in layer if item.get("shape") == "rect")
        for layer in symbol["layers"]:
            for item in layer:
                if re.fullmatch(r"aaa\d+", item.get("name", "")) and "Next" in json.dumps(doc["symbols"][item["symbol"]]):
                    centre = item.get("x", 0) + button_width(doc, item["symbol"]) / 2
                    if centre >= card["x"] + card["width"] / 2:
                        problems.append(f"{name}: next {item['name']} stands right, at x {centre:g}")
    return problems


def check_arabic_alone(doc, tables) -> list[str]:
    problems = []
    for name, symbol in drills(doc):
        texts: dict[int, list[dict]] = {}
        for layer in symbol["layers"]:
            for item in layer:
                if item.get("shape") == "text" and ARABIC.search(item["text"]):
                    texts.setdefault(item.get("frames", [1])[0], []).append(item)
        for frame, shapes in sorted(texts.items()):
            question = max(shapes, key=lambda shape: shape["size"])
            if LATIN.search(question["text"]):
                problems.append(f"{name} frame {frame}: {question['text']!r}")
    return problems


def check_arabic_icons(doc, tables) -> list[str]:
    return [f"{image} is a Latin icon" for image in doc.get("images", {})
            if any(image.startswith(f"emoji_{code}") for code in LATIN_ICONS)]


def face_texts(doc: dict, symbol: str) -> list[str]:
    """Every text a symbol draws, its placed symbols' too."""
    body, found = doc["symbols"][symbol], []
    for key in ("up", "layers"):
        for item in body.get(key, []):
            for shape in (item if isinstance(item, list) else [item]):
                if shape.get("shape") == "text":
                    found.append(shape["text"])
                elif "symbol" in shape:
                    found += face_texts(doc, shape["symbol"])
    return found


def check_lessons_by_content(doc, tables) -> list[str]:
    return [f"lesson {lesson}'s button shows only {face_texts(doc, symbol)}"
            for symbol, lesson in sorted(lesson_targets(doc, tables).items(), key=lambda pair: pair[1])
            if not any(LETTERS.search(text) for text in face_texts(doc, symbol))]


def check_hidden_buttons(doc, tables) -> list[str]:
    problems = []
    # The root's menu hides the buttons it keeps for the logic on purpose; a board's are entries.
    for name, symbol in doc["symbols"].items():
        if name == doc["root"]:
            continue
        items = [item for layer in symbol.get("layers", []) for item in layer]
        paged = any(item.get("symbol", "").endswith("Pages") for item in items)
        hidden = [item["name"] for item in items if item.get("visible") is False and "symbol" in item
                  and doc["symbols"][item["symbol"]].get("kind") == "button"]
        if hidden and not paged:
            problems.append(f"{name} hides {len(hidden)} buttons and has no pages to show them: {hidden[:4]}")
    return problems


CASES = (
    ("the course has ends", check_course_ends),
    ("next left, previous right", check_sides),
    ("arabic alone", check_arabic_alone),
    ("arabic icons", check_arabic_icons),
    ("lessons by what they teach", check_lessons_by_content),
    ("no button hidden for good", check_hidden_buttons),
)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(os.path.join(sys.argv[1], "content.json"), encoding="utf-8") as file:
        doc = json.load(file)
    with open(sys.argv[2], encoding="utf-8") as file:
        tables = json.load(file)
    failed = 0
    for case, check in CASES:
        problems = check(doc, tables)
        print(f"{'ok  ' if not problems else 'FAIL'} {case}")
        for problem in problems[:10]:
            print(f"     {problem}")
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
