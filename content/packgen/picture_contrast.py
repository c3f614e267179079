"""Every picture stands out from the fill it is drawn on.

A picture's colour is the average of its opaque pixels (alpha at least half), in sRGB; the
fill under it is that of the topmost opaque rect or ellipse drawn before it in the same
drawing (on a frame they share) that holds the picture's centre. Both go to CIE Lab (D65),
and their distance (CIE76 delta E) must be at least MIN_DELTA_E: below that a picture melts
into its cell, as a sand-coloured camel on an orange one does.
"""

from __future__ import annotations

import struct
import zlib

from .builder import PackError

MIN_DELTA_E = 25.0


# ---------------------------------------------------------------------------------------
# The average colour of a PNG

def _unfilter(raw: bytes, stride: int, height: int, channels: int) -> bytearray:
    out = bytearray(stride * height)
    previous = bytearray(stride)
    at = 0
    for row in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise PackError(f"a PNG row has the unknown filter {kind}")
        out[row * stride:(row + 1) * stride] = line
        previous = line
    return out


def average_colour(png: bytes) -> tuple[float, float, float] | None:
    """The mean sRGB colour (0..255) of the picture's pixels of alpha 128 and up; None when it
    has none. Reads the non-interlaced files the pack's tools write: RGB and RGBA of 8 bits,
    and palettes (with their alpha) of 1 to 8."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise PackError("a picture is not a PNG file")
    at, data, header, palette, alphas = 8, b"", None, b"", b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alphas = body
        at += 12 + length
    if header is None:
        raise PackError("a picture has no PNG header")
    width, height, depth, colour_type, _, _, interlace = header
    if interlace or not ((depth == 8 and colour_type in (2, 6)) or (colour_type == 3 and depth in (1, 2, 4, 8))):
        raise PackError(f"a picture's PNG kind ({depth}-bit, type {colour_type}) is not one the check reads")
    raw = zlib.decompress(data)
    if colour_type == 3:
        rows = _unfilter(raw, (width * depth + 7) // 8, height, 1)
        stride, per_byte, mask = (width * depth + 7) // 8, 8 // depth, (1 << depth) - 1
        pixels = bytearray()
        for y in range(height):
            for x in range(width):
                byte = rows[y * stride + x // per_byte]
                index = (byte >> (8 - depth * (x % per_byte + 1))) & mask
                pixels += palette[3 * index:3 * index + 3] + bytes([alphas[index] if index < len(alphas) else 255])
        channels = 4
    else:
        channels = 4 if colour_type == 6 else 3
        pixels = _unfilter(raw, width * channels, height, channels)
    total, sums = 0, [0, 0, 0]
    for i in range(0, len(pixels), channels):
        if channels == 4 and pixels[i + 3] < 128:
            continue
        total += 1
        sums[0] += pixels[i]
        sums[1] += pixels[i + 1]
        sums[2] += pixels[i + 2]
    return None if total == 0 else (sums[0] / total, sums[1] / total, sums[2] / total)


# ---------------------------------------------------------------------------------------
# Colour distance

def lab(rgb: tuple[float, float, float]) -> tuple[float, float, float]:
    """CIE L*a*b* (D65) of an sRGB colour given in 0..255."""
    def linear(channel: float) -> float:
        v = channel / 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t: float) -> float:
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def delta_e(a: tuple[float, float, float], b: tuple[float, float, float]) -> float:
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def hex_rgb(colour: str) -> tuple[int, int, int]:
    value = colour.lstrip("#")
    return int(value[0:2], 16), int(value[2:4], 16), int(value[4:6], 16)


# ---------------------------------------------------------------------------------------
# Pictures on their fills

def _drawings(symbol: dict) -> list[tuple[str, list[dict], int]]:
    """(which, shapes in drawing order, frame count) of each drawing of a symbol."""
    kind = symbol.get("kind", "clip")
    if kind == "button":
        up = symbol.get("up", [])
        return [(state, symbol.get(state, up), 1) for state in ("up", "over", "down")]
    if kind == "clip":
        shapes = [item for layer in symbol.get("layers", []) for item in layer if "shape" in item]
        return [("", shapes, symbol.get("frames", 1))]
    return []


def _span(shape: dict, frames: int) -> tuple[int, int]:
    first, last = shape.get("frames", [1, frames])
    return first, last


def _opaque(colour: str) -> bool:
    return len(colour.lstrip("#")) == 6 or colour.upper().endswith("FF")


def _images_on_fills(shapes: list[dict], frames: int) -> list[tuple[dict, str]]:
    """(image shape, fill under it) of the pictures of one drawing that stand on a fill."""
    found = []
    for index, shape in enumerate(shapes):
        if shape["shape"] != "image":
            continue
        cx, cy = shape["x"] + shape["width"] / 2, shape["y"] + shape["height"] / 2
        first, last = _span(shape, frames)
        for under in reversed(shapes[:index]):
            low, high = _span(under, frames)
            if (under["shape"] in ("rect", "ellipse") and _opaque(under["fill"]) and low <= last
                    and first <= high and under["x"] <= cx <= under["x"] + under["width"]
                    and under["y"] <= cy <= under["y"] + under["height"]):
                found.append((shape, under["fill"]))
                break
    return found


def pictures_on_fills(doc: dict) -> list[tuple[str, str, str]]:
    """(where, image id, fill) of every picture drawn on a fill of its own drawing."""
    return [(f"{name} ({which})" if which else name, image["image"], fill)
            for name, symbol in doc["symbols"].items()
            for which, shapes, frames in _drawings(symbol)
            for image, fill in _images_on_fills(shapes, frames)]


def verify_files(doc: dict, files: dict[str, bytes]) -> None:
    averages: dict[str, tuple[float, float, float] | None] = {}
    faint = set()
    for where, image, fill in pictures_on_fills(doc):
        if image not in averages:
            averages[image] = average_colour(files[doc["images"][image]["file"]])
        average = averages[image]
        if average is None:
            continue
        distance = delta_e(average, hex_rgb(fill))
        if distance < MIN_DELTA_E:
            faint.add(f"{image} on {fill} in {where} (delta E {distance:.1f})")
    if faint:
        listed = sorted(faint)
        raise PackError(f"{len(listed)} pictures melt into the fill under them (delta E under {MIN_DELTA_E:g}): "
                        + "; ".join(listed[:8]) + (" ..." if len(listed) > 8 else ""))


# ---------------------------------------------------------------------------------------
# Mats

# Soft colours a picture may stand on, in the order they are tried; the dark one last, for a
# picture that is pale against every soft colour.
MAT_COLOURS = ("#CFE8FF", "#D8F5D0", "#E9DDF7", "#FFF1B8", "#FFE0E6", "#FFFFFF", "#2B2D42")


def add_mats(pack, files: dict[str, bytes]) -> None:
    """Lays a disc under each picture that would melt into the fill under it, of the first
    mat colour far enough from the picture, so that it keeps its shape on any card."""
    averages: dict[str, tuple[float, float, float] | None] = {}
    matted: set[tuple[int, int]] = set()
    for name, symbol in pack.symbols.items():
        for _, shapes, frames in _drawings(symbol.to_json()):
            for image, fill in _images_on_fills(shapes, frames):
                # A button's drawings are its own lists, which may share an image's shape.
                owner = shapes if symbol.kind == "button" else next(
                    items for items in symbol.layers.values() if any(item is image for item in items))
                if (id(owner), id(image)) in matted:
                    continue
                matted.add((id(owner), id(image)))
                key = image["image"]
                if key not in averages:
                    averages[key] = average_colour(files[pack.images[key]["file"]])
                average = averages[key]
                if average is None or delta_e(average, hex_rgb(fill)) >= MIN_DELTA_E:
                    continue
                far = [colour for colour in MAT_COLOURS if delta_e(average, hex_rgb(colour)) >= MIN_DELTA_E + 5]
                mat = far[0] if far else max(MAT_COLOURS, key=lambda colour: delta_e(average, hex_rgb(colour)))
                disc = {"shape": "ellipse", "x": image["x"], "y": image["y"], "width": image["width"],
                        "height": image["height"], "fill": mat}
                if "frames" in image:
                    disc["frames"] = list(image["frames"])
                owner.insert(next(i for i, item in enumerate(owner) if item is image), disc)
