"""Checks the finished content.json document before it is written.

These are the loader's refusals that a generator can get wrong (key names, types, ranges,
references, spans, overlapping instance names, containment, nesting depth), so a mistake
shows at build time with the JSON pointer of the offending value.
"""

from __future__ import annotations

import re
from typing import Iterator

from .builder import PackError

COLOUR = re.compile(r"^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$")
MAX_DEPTH = 64

TOP_KEYS = {"format", "stage", "root", "sounds", "images", "symbols"}
STAGE_KEYS = {"width", "height", "fps", "background"}
CLIP_KEYS = {"kind", "frames", "scenes", "labels", "layers", "sounds"}
BUTTON_KEYS = {"kind", "up", "over", "down", "hit"}
TEXT_KEYS = {"kind", "width", "height", "text", "size", "color", "align"}
PLACEMENT_KEYS = {"symbol", "name", "frames", "x", "y", "scaleX", "scaleY", "alpha", "visible", "tween"}
TWEEN_KEYS = {"x", "y", "scaleX", "scaleY", "alpha"}
OUTLINE = {"stroke", "strokeWidth"}
SHAPE_KEYS = {
    "rect": ({"x", "y", "width", "height", "fill"}, OUTLINE | {"radius"}),
    "ellipse": ({"x", "y", "width", "height", "fill"}, OUTLINE),
    "polygon": ({"points", "fill"}, OUTLINE),
    "text": ({"x", "y", "width", "height", "text", "size", "color", "align"}, set()),
    "image": ({"image", "x", "y", "width", "height"}, set()),
}
ALIGNS = {"left", "center", "right"}


def fail(pointer: str, problem: str) -> None:
    raise PackError(f"{pointer}: {problem}")


def check_document(doc: dict, files: dict[str, bytes]) -> None:
    _keys(doc, "", TOP_KEYS, {"format", "stage", "symbols"})
    if doc["format"] != 1:
        fail("/format", "must be 1")
    stage = doc["stage"]
    _keys(stage, "/stage", STAGE_KEYS, STAGE_KEYS)
    for key, low, high in (("width", 1, 16384), ("height", 1, 16384), ("fps", 1, 240)):
        if not isinstance(stage[key], int) or not low <= stage[key] <= high:
            fail(f"/stage/{key}", f"must be a whole number in {low}..{high}")
    _colour(stage["background"], "/stage/background")

    sounds = doc.get("sounds", {})
    for sound_id, sound in sounds.items():
        pointer = f"/sounds/{sound_id}"
        if set(sound) == {"tone"}:
            tone = sound["tone"]
            _keys(tone, pointer + "/tone", {"hz", "seconds"}, {"hz", "seconds"})
            if not (_positive(tone["hz"]) and _positive(tone["seconds"])):
                fail(pointer + "/tone", "hz and seconds must be positive numbers")
        elif set(sound) == {"file"}:
            _file(sound["file"], pointer + "/file", files)
        else:
            fail(pointer, "needs exactly one of file or tone")
    images = doc.get("images", {})
    for image_id, image in images.items():
        _keys(image, f"/images/{image_id}", {"file"}, {"file"})
        _file(image["file"], f"/images/{image_id}/file", files)

    symbols = doc["symbols"]
    root = doc.get("root", "RootClip")
    if symbols.get(root, {}).get("kind", "clip") != "clip" or root not in symbols:
        fail("/root", f"root symbol {root!r} is missing or not a clip")
    for name, symbol in symbols.items():
        _symbol(name, symbol, symbols, sounds, images)
    _nesting(root, symbols)


def _symbol(name: str, symbol: dict, symbols: dict, sounds: dict, images: dict) -> None:
    pointer = f"/symbols/{name}"
    kind = symbol.get("kind", "clip")
    if kind == "button":
        _keys(symbol, pointer, BUTTON_KEYS, {"up"})
        for key in ("up", "over", "down", "hit"):
            for index, shape in enumerate(symbol.get(key, [])):
                _shape(shape, f"{pointer}/{key}/{index}", images, None)
        return
    if kind == "text":
        _keys(symbol, pointer, TEXT_KEYS, TEXT_KEYS - {"kind", "align"})
        if not isinstance(symbol["text"], str):
            fail(pointer + "/text", "must be a string")
        _colour(symbol["color"], pointer + "/color")
        return
    if kind != "clip":
        fail(pointer + "/kind", f"unknown kind {kind!r}")

    _keys(symbol, pointer, CLIP_KEYS, set())
    frames = symbol.get("frames", 1)
    if not isinstance(frames, int) or frames < 1:
        fail(pointer + "/frames", "must be a whole number of at least 1")
    scenes = symbol.get("scenes", [])
    if scenes:
        names = [scene["name"] for scene in scenes]
        if len(set(names)) != len(names):
            fail(pointer + "/scenes", "scene names repeat")
        if sum(scene["frames"] for scene in scenes) != frames:
            fail(pointer + "/scenes", f"scene counts do not add up to {frames}")
    for label, frame in symbol.get("labels", {}).items():
        if not 1 <= frame <= frames:
            fail(f"{pointer}/labels/{label}", f"frame {frame} lies outside frames 1..{frames}")
    for index, sound in enumerate(symbol.get("sounds", [])):
        if not 1 <= sound["frame"] <= frames:
            fail(f"{pointer}/sounds/{index}/frame", f"frame {sound['frame']} lies outside frames 1..{frames}")
        if sound["sound"] not in sounds:
            fail(f"{pointer}/sounds/{index}/sound", f"no sound {sound['sound']!r}")

    named: dict[str, list[tuple[int, int, str]]] = {}
    for item_pointer, item in _items(symbol, pointer):
        span = item.get("frames", [1, frames])
        if (len(span) != 2 or not all(isinstance(f, int) for f in span)
                or not 1 <= span[0] <= span[1] <= frames):
            fail(item_pointer + "/frames", f"span {span} lies outside frames 1..{frames}")
        if "symbol" in item:
            _placement(item, item_pointer, symbols)
            if "name" in item:
                for first, last, other in named.get(item["name"], []):
                    if span[0] <= last and first <= span[1]:
                        fail(item_pointer + "/name",
                             f"instance name {item['name']!r} also stands on frames {first}..{last} ({other})")
                named.setdefault(item["name"], []).append((span[0], span[1], item_pointer))
        else:
            _shape(item, item_pointer, images, span)


def _items(symbol: dict, pointer: str) -> Iterator[tuple[str, dict]]:
    for layer_index, layer in enumerate(symbol.get("layers", [])):
        for item_index, item in enumerate(layer):
            yield f"{pointer}/layers/{layer_index}/{item_index}", item


def _placement(item: dict, pointer: str, symbols: dict) -> None:
    _keys(item, pointer, PLACEMENT_KEYS, {"symbol"})
    if item["symbol"] not in symbols:
        fail(pointer + "/symbol", f"no symbol {item['symbol']!r}")
    if not 0 <= item.get("alpha", 1) <= 1:
        fail(pointer + "/alpha", "must lie in 0..1")
    tween = item.get("tween", {})
    _keys(tween, pointer + "/tween", TWEEN_KEYS, set())
    for key, ends in tween.items():
        if len(ends) != 2:
            fail(f"{pointer}/tween/{key}", "needs [from, to]")
        if key == "alpha" and not all(0 <= a <= 1 for a in ends):
            fail(f"{pointer}/tween/{key}", "must lie in 0..1")


def _shape(shape: dict, pointer: str, images: dict, span) -> None:
    kind = shape.get("shape")
    if kind not in SHAPE_KEYS:
        fail(pointer, f"unknown shape {kind!r}")
    required, optional = SHAPE_KEYS[kind]
    allowed = required | optional | {"shape"} | ({"frames"} if span is not None else set())
    _keys(shape, pointer, allowed, required)
    for key in ("fill", "stroke", "color"):
        if key in shape:
            _colour(shape[key], f"{pointer}/{key}")
    if kind == "polygon" and len(shape["points"]) < 3:
        fail(pointer + "/points", "needs at least 3 points")
    if kind == "text" and shape["align"] not in ALIGNS:
        fail(pointer + "/align", f"unknown alignment {shape['align']!r}")
    if kind == "image" and shape["image"] not in images:
        fail(pointer + "/image", f"no image {shape['image']!r}")
    for key in ("width", "height"):
        if key in shape and shape[key] < 0:
            fail(f"{pointer}/{key}", "must not be negative")


def _nesting(root: str, symbols: dict) -> None:
    """No symbol contains itself, and no chain of placements is deeper than MAX_DEPTH."""
    depth: dict[str, int] = {}
    visiting: set[str] = set()

    def visit(name: str) -> int:
        if name in depth:
            return depth[name]
        if name in visiting:
            fail(f"/symbols/{name}", "contains itself")
        visiting.add(name)
        children = [item["symbol"] for _, item in _items(symbols[name], f"/symbols/{name}") if "symbol" in item]
        depth[name] = 1 + max((visit(child) for child in children), default=0)
        visiting.discard(name)
        return depth[name]

    for name in sorted(symbols):
        if visit(name) > MAX_DEPTH:
            fail(f"/symbols/{name}", f"nesting is deeper than {MAX_DEPTH}")


def _keys(obj, pointer: str, allowed: set, required: set) -> None:
    if not isinstance(obj, dict):
        fail(pointer or "/", "must be an object")
    for key in obj:
        if key not in allowed:
            fail(f"{pointer}/{key}", "unknown key")
    for key in required:
        if key not in obj:
            fail(f"{pointer}/{key}", "is missing")


def _colour(value, pointer: str) -> None:
    if not isinstance(value, str) or not COLOUR.match(value):
        fail(pointer, f"{value!r} is not a colour")


def _positive(value) -> bool:
    return isinstance(value, (int, float)) and not isinstance(value, bool) and value > 0


def _file(path: str, pointer: str, files: dict[str, bytes]) -> None:
    if path.startswith("/") or ".." in path.split("/") or "\\" in path:
        fail(pointer, f"{path!r} leaves the pack's folder")
    if path not in files:
        fail(pointer, f"{path!r} is not among the pack's files")


# ---------------------------------------------------------------------------------------
# Helpers for the areas' own checks

def instances_on(doc: dict, symbol: str, frame: int) -> dict[str, str]:
    """Instance name -> symbol name of the named placements that stand on `frame`."""
    clip = doc["symbols"][symbol]
    found = {}
    for _, item in _items(clip, ""):
        if "symbol" in item and "name" in item:
            first, last = item.get("frames", [1, clip.get("frames", 1)])
            if first <= frame <= last:
                found[item["name"]] = item["symbol"]
    return found


def require(condition: bool, problem: str) -> None:
    if not condition:
        raise PackError(problem)
