"""The behaviour families' tables, as the app prints them (`huruf_family_tables`).

The build passes the printed file's path in HURUF_FAMILY_TABLES; the tables are the app's,
so the pack always matches its logic.
"""

from __future__ import annotations

import json
import os
from functools import lru_cache

from .builder import PackError


@lru_cache(maxsize=None)
def family_tables() -> dict:
    path = os.environ.get("HURUF_FAMILY_TABLES")
    if not path:
        raise PackError("HURUF_FAMILY_TABLES does not name the app's family tables")
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def narrations() -> tuple[tuple[str, int], ...]:
    """Narration class of each lesson (lesson 1 first) and its end frame."""
    return tuple((row["symbol"], row["end"]) for row in family_tables()["narrations"])


def item_classes() -> dict[str, tuple[str, str | None]]:
    """Item classes by instance: the one whose touch target `a` is a button, and the one
    whose `a` is a plain clip (None where the instance has none)."""
    classes: dict[str, list] = {}
    for row in family_tables()["tapItems"]:
        pair = classes.setdefault(row["instance"], [None, None])
        pair[0 if row["target"] == "button" else 1] = row["symbol"]
    return {instance: (pair[0], pair[1]) for instance, pair in classes.items()}


def scene_jumps() -> list[dict]:
    """The jump buttons: class, `playFrom` or `showFrame`, target scene and frame in it."""
    return list(family_tables()["sceneJumps"])


def palette() -> tuple[tuple[str, str], ...]:
    """The colouring page's palette in the order it is bound: (button, colour)."""
    return tuple((row["button"], row["colour"]) for row in family_tables()["palette"])


def letter_clips() -> tuple[tuple[str, str, int], ...]:
    """(class, letter, end frame) of each letter clip."""
    return tuple((row["symbol"], row["letter"], row["end"]) for row in family_tables()["letters"])


def replay_clips() -> tuple[tuple[str, str, int | None], ...]:
    """(class, kind, end frame) of each replay clip; kind WB has none."""
    return tuple((row["symbol"], row["kind"], row["end"]) for row in family_tables()["replays"])
