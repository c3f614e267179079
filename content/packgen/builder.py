"""Building blocks of a content pack: symbols, layers, placements, shapes, labels, tones.

Everything here produces plain dicts in the shape content.json expects. Dicts keep the
order in which keys are written, and symbols, sounds and images are emitted sorted by
name, so the same build steps always give the same bytes.
"""

from __future__ import annotations

import math

from typing import Iterable, Optional, Sequence

Span = tuple[int, int]


class PackError(Exception):
    """A mistake in the pack being built, reported with the place it was found."""


def _num(value: float) -> float | int:
    """Whole numbers as ints, others rounded, so the JSON stays short and stable."""
    if isinstance(value, bool):
        raise PackError(f"number expected, got {value!r}")
    rounded = round(float(value), 3)
    return int(rounded) if rounded == int(rounded) else rounded


# ---------------------------------------------------------------------------------------
# Shapes

def rect(x, y, width, height, fill, stroke=None, stroke_width=None, radius=None) -> dict:
    shape = {"shape": "rect", "x": _num(x), "y": _num(y), "width": _num(width),
             "height": _num(height), "fill": fill}
    _outline(shape, stroke, stroke_width)
    if radius:
        shape["radius"] = _num(radius)
    return shape


def ellipse(x, y, width, height, fill, stroke=None, stroke_width=None) -> dict:
    shape = {"shape": "ellipse", "x": _num(x), "y": _num(y), "width": _num(width),
             "height": _num(height), "fill": fill}
    _outline(shape, stroke, stroke_width)
    return shape


def circle(cx, cy, r, fill, stroke=None, stroke_width=None) -> dict:
    return ellipse(cx - r, cy - r, 2 * r, 2 * r, fill, stroke, stroke_width)


def star_points(cx, cy, outer, inner, tips=5) -> list[tuple[float, float]]:
    """Corners of a star with its first tip straight up."""
    points = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(i * 180 / tips)
        points.append((cx + radius * math.sin(angle), cy - radius * math.cos(angle)))
    return points


def polygon(points: Iterable[Sequence[float]], fill, stroke=None, stroke_width=None) -> dict:
    pts = [[_num(x), _num(y)] for x, y in points]
    if len(pts) < 3:
        raise PackError("a polygon needs at least 3 points")
    shape = {"shape": "polygon", "points": pts, "fill": fill}
    _outline(shape, stroke, stroke_width)
    return shape


# Who reads a text, which sets the smallest size it may have on a phone (the crawler's
# check): the letter, syllable or word a screen teaches; other Arabic that a child reads;
# the English line for the parent. A text made without a role takes "child" when it holds
# Arabic letters and "parent" otherwise.
TEXT_ROLES = ("taught", "child", "parent")


def is_arabic(content: str) -> bool:
    return any("\u0600" <= c <= "\u06FF" or "\u0750" <= c <= "\u077F" or "\uFB50" <= c <= "\uFEFF"
               for c in content)


def default_role(content: str) -> str:
    return "child" if is_arabic(content) else "parent"


def text(x, y, width, height, content: str, size, color, align="center", role: Optional[str] = None) -> dict:
    """A text shape. Its role rides along under ROLE_KEY until the pack is written, where
    Pack.to_json takes it off into the pack's table of text roles."""
    if role is not None and role not in TEXT_ROLES:
        raise PackError(f"text {content!r}: unknown role {role!r}")
    return {"shape": "text", "x": _num(x), "y": _num(y), "width": _num(width),
            "height": _num(height), "text": content, "size": _num(size), "color": color,
            "align": align, ROLE_KEY: role or default_role(content)}


ROLE_KEY = "_role"


def bilingual(x, y, width, arabic: str, english: str, color, ar_size=36, en_size=22,
              gap=6, align="center", ar_role: str = "child") -> list[dict]:
    """An Arabic line with its English line below it, in one column of the given width."""
    ar_height = round(ar_size * 1.4)
    en_height = round(en_size * 1.4)
    return [
        text(x, y, width, ar_height, arabic, ar_size, color, align, ar_role),
        text(x, y + ar_height + gap, width, en_height, english, en_size, color, align, "parent"),
    ]


def bilingual_height(ar_size=36, en_size=22, gap=6) -> int:
    return round(ar_size * 1.4) + gap + round(en_size * 1.4)


def _outline(shape: dict, stroke, stroke_width) -> None:
    if stroke:
        shape["stroke"] = stroke
        shape["strokeWidth"] = _num(stroke_width if stroke_width is not None else 2)


def _without_roles(items: list[dict]) -> list[dict]:
    return [{k: v for k, v in item.items() if k != ROLE_KEY} if ROLE_KEY in item else item for item in items]


def _symbol_without_roles(symbol: dict) -> dict:
    """The symbol as content.json has it: its texts' roles are the pack's table, not keys of
    the format."""
    out = dict(symbol)
    if "layers" in out:
        out["layers"] = [_without_roles(items) for items in out["layers"]]
    for key in ("up", "over", "down", "hit"):
        if key in out:
            out[key] = _without_roles(out[key])
    return out


def _roles_of(items: Iterable[dict]) -> dict[str, str]:
    roles: dict[str, str] = {}
    for item in items:
        role = item.get(ROLE_KEY)
        if role and item["text"] and TEXT_ROLES.index(role) < TEXT_ROLES.index(roles.get(item["text"], "parent")):
            roles[item["text"]] = role
        elif role and item["text"]:
            roles.setdefault(item["text"], role)
    return roles


# ---------------------------------------------------------------------------------------
# Symbols

class Symbol:
    kind = "clip"

    def __init__(self, name: str):
        if not name:
            raise PackError("a symbol needs a name")
        self.name = name

    def text_roles(self) -> dict[str, str]:
        return {}

    def to_json(self) -> dict:  # pragma: no cover - overridden
        raise NotImplementedError


class ClipSymbol(Symbol):
    """A clip: frames, optional scenes and labels, named layers of items, frame sounds.

    Layers are kept in the order they were first asked for (bottom first); an area module
    that adds to an existing layer by name lands in the same place every build.
    """

    kind = "clip"

    def __init__(self, name: str, frames: int = 1, scenes: Optional[Sequence[tuple[str, int]]] = None):
        super().__init__(name)
        if frames < 1:
            raise PackError(f"{name}: a clip needs at least one frame")
        self.frames = frames
        self.scenes: list[tuple[str, int]] = list(scenes or [])
        self.labels: dict[str, int] = {}
        self.layers: dict[str, list[dict]] = {}
        self.sounds: list[dict] = []
        if self.scenes and sum(n for _, n in self.scenes) != frames:
            raise PackError(f"{name}: scene frame counts do not add up to {frames}")

    # Frames -------------------------------------------------------------------------

    def frame_of(self, scene: str, number: int = 1) -> int:
        """Frame over the whole clip of frame `number` of `scene`."""
        first = 1
        for scene_name, count in self.scenes:
            if scene_name == scene:
                if not 1 <= number <= count:
                    raise PackError(f"{self.name}: {scene!r} has no frame {number}")
                return first + number - 1
            first += count
        raise PackError(f"{self.name}: no scene {scene!r}")

    def scene_span(self, scene: str) -> Span:
        count = dict(self.scenes)[scene]
        first = self.frame_of(scene, 1)
        return (first, first + count - 1)

    def all_frames(self) -> Span:
        return (1, self.frames)

    # Content ------------------------------------------------------------------------

    def layer(self, name: str) -> list[dict]:
        return self.layers.setdefault(name, [])

    def add_shape(self, layer: str, shape: dict, frames: Optional[Span] = None) -> dict:
        item = dict(shape)
        if frames is not None:
            item["frames"] = self._span(frames)
        self.layer(layer).append(item)
        return item

    def add_shapes(self, layer: str, shapes: Iterable[dict], frames: Optional[Span] = None) -> None:
        for shape in shapes:
            self.add_shape(layer, shape, frames)

    def place(self, layer: str, symbol: "Symbol | str", name: Optional[str] = None,
              frames: Optional[Span] = None, x=0, y=0, scale_x=1, scale_y=1, alpha=1,
              visible=True, tween: Optional[dict] = None) -> dict:
        item: dict = {"symbol": symbol if isinstance(symbol, str) else symbol.name}
        if name is not None:
            item["name"] = name
        if frames is not None:
            item["frames"] = self._span(frames)
        if x:
            item["x"] = _num(x)
        if y:
            item["y"] = _num(y)
        if scale_x != 1:
            item["scaleX"] = _num(scale_x)
        if scale_y != 1:
            item["scaleY"] = _num(scale_y)
        if alpha != 1:
            item["alpha"] = _num(alpha)
        if not visible:
            item["visible"] = False
        if tween:
            item["tween"] = {key: [_num(a), _num(b)] for key, (a, b) in tween.items()}
        self.layer(layer).append(item)
        return item

    def label(self, label: str, frame: int) -> None:
        if label in self.labels:
            raise PackError(f"{self.name}: label {label!r} given twice")
        self.labels[label] = frame

    def sound(self, frame: int, sound_id: str) -> None:
        self.sounds.append({"frame": frame, "sound": sound_id})

    def text_roles(self) -> dict[str, str]:
        return _roles_of([item for items in self.layers.values() for item in items])

    def _span(self, frames: Span) -> list[int]:
        first, last = frames
        return [int(first), int(last)]

    def to_json(self) -> dict:
        out: dict = {"kind": "clip", "frames": self.frames}
        if self.scenes:
            out["scenes"] = [{"name": n, "frames": c} for n, c in self.scenes]
        if self.labels:
            out["labels"] = dict(sorted(self.labels.items()))
        non_empty = [items for items in self.layers.values() if items]
        if non_empty:
            out["layers"] = non_empty
        if self.sounds:
            out["sounds"] = sorted(self.sounds, key=lambda s: (s["frame"], s["sound"]))
        return out


class ButtonSymbol(Symbol):
    kind = "button"

    def __init__(self, name: str, up: list[dict], over=None, down=None, hit=None):
        super().__init__(name)
        if not up:
            raise PackError(f"{name}: a button needs an up drawing")
        self.up, self.over, self.down, self.hit = up, over, down, hit

    def to_json(self) -> dict:
        out: dict = {"kind": "button", "up": self.up}
        for key in ("over", "down", "hit"):
            value = getattr(self, key)
            if value is not None:
                out[key] = value
        return out

    def text_roles(self) -> dict[str, str]:
        return _roles_of([*self.up, *(self.over or []), *(self.down or [])])


class TextSymbol(Symbol):
    kind = "text"

    def __init__(self, name: str, width, height, content: str, size, color, align="center", role="parent"):
        super().__init__(name)
        if role not in TEXT_ROLES:
            raise PackError(f"{name}: unknown text role {role!r}")
        self.width, self.height, self.text = width, height, content
        self.size, self.color, self.align, self.role = size, color, align, role

    def text_roles(self) -> dict[str, str]:
        return {self.text: self.role}

    def to_json(self) -> dict:
        return {"kind": "text", "width": _num(self.width), "height": _num(self.height),
                "text": self.text, "size": _num(self.size), "color": self.color,
                "align": self.align}


# ---------------------------------------------------------------------------------------
# The pack

class Pack:
    """The pack being built. Area modules add symbols and sounds and draw onto `root`."""

    def __init__(self, width=1280, height=800, fps=24, background="#FFF8E7", root="RootClip"):
        self.stage = {"width": width, "height": height, "fps": fps, "background": background}
        self.root_name = root
        self.symbols: dict[str, Symbol] = {}
        self.sounds: dict[str, dict] = {}
        self.images: dict[str, dict] = {}
        # Other files of the pack by relative path (images, WAV sounds); embedded verbatim.
        self.files: dict[str, bytes] = {}
        # Titles of the sub-screens of the menu's scene, by frame number within the scene;
        # an area that fills a sub-screen may rename it before the titles are drawn.
        self.screen_titles: dict[int, tuple[str, str]] = {}
        self._requests: dict[str, dict] = {}

    @property
    def root(self) -> ClipSymbol:
        symbol = self.symbols.get(self.root_name)
        if not isinstance(symbol, ClipSymbol):
            raise PackError(f"the root clip {self.root_name!r} has not been made yet")
        return symbol

    def add(self, symbol: Symbol) -> Symbol:
        if symbol.name in self.symbols:
            raise PackError(f"symbol {symbol.name!r} is made twice")
        self.symbols[symbol.name] = symbol
        return symbol

    def clip(self, name: str, frames: int = 1, scenes=None) -> ClipSymbol:
        return self.add(ClipSymbol(name, frames, scenes))  # type: ignore[return-value]

    def button(self, name: str, up, over=None, down=None, hit=None) -> ButtonSymbol:
        return self.add(ButtonSymbol(name, up, over, down, hit))  # type: ignore[return-value]

    def text_field(self, name: str, width, height, content: str, size, color, align="center",
                   role="parent") -> TextSymbol:
        return self.add(TextSymbol(name, width, height, content, size, color, align, role))  # type: ignore[return-value]

    def tone(self, sound_id: str, hz: float, seconds: float) -> str:
        tone = {"tone": {"hz": _num(hz), "seconds": _num(seconds)}}
        if self.sounds.get(sound_id, tone) != tone:
            raise PackError(f"sound {sound_id!r} is made twice with different tones")
        self.sounds[sound_id] = tone
        return sound_id

    def requests(self, area: str) -> dict:
        """An area's own record of what it was asked for while the others drew (made on first
        use), for its `finish` to make."""
        return self._requests.setdefault(area, {})

    def name_screen(self, frame: int, arabic: str, english: str) -> None:
        self.screen_titles[frame] = (arabic, english)

    def to_json(self) -> dict:
        out: dict = {"format": 1, "stage": dict(self.stage), "root": self.root_name}
        if self.sounds:
            out["sounds"] = dict(sorted(self.sounds.items()))
        if self.images:
            out["images"] = dict(sorted(self.images.items()))
        out["symbols"] = {name: _symbol_without_roles(self.symbols[name].to_json()) for name in sorted(self.symbols)}
        return out

    def text_roles(self) -> dict[str, dict[str, str]]:
        """Symbol -> text -> role of every text the pack draws, for the check of text sizes
        on a phone (a text drawn twice in one symbol takes its most demanding role)."""
        roles = {name: self.symbols[name].text_roles() for name in sorted(self.symbols)}
        return {name: found for name, found in roles.items() if found}


# ---------------------------------------------------------------------------------------
# Ready-made drawings

def picture_beside(width, height, picture: Optional[str]) -> tuple[list[dict], float]:
    """The picture of a button or card at its right edge, where Arabic starts reading, and
    the width left for the label at its left; no shapes and the whole width without one."""
    if not picture:
        return [], width
    side = min(height - 20, width * 0.36)
    pad = max(6, (height - side) / 2)
    shape = {"shape": "image", "image": picture, "x": _num(width - pad - side), "y": _num((height - side) / 2),
             "width": _num(side), "height": _num(side)}
    return [shape], width - side - pad


def _lifted(shapes: list[dict], lift: float) -> list[dict]:
    return [dict(shape, y=_num(shape["y"] + lift)) for shape in shapes]


def label_button(pack: Pack, name: str, width, height, arabic: str, english: str,
                 fill: str, ink: str = "#FFFFFF", ar_size=30, en_size=18,
                 picture: Optional[str] = None) -> ButtonSymbol:
    """A rounded button with its Arabic and English label, and the image `picture` at its
    right when given; darker when pressed."""
    fill = readable_fill(fill, ink)
    pictured, label_w = picture_beside(width, height, picture)

    def face(colour: str, border: str, lift: float) -> list[dict]:
        block = bilingual_height(ar_size, en_size)
        top = (height - block) / 2 + lift
        return [rect(0, lift, width, height, colour, border, 3, radius=min(18, height / 4)),
                *_lifted(pictured, lift),
                *bilingual(6, top, label_w - 12, arabic, english, ink, ar_size, en_size)]

    over_fill, down_fill = state_fills(fill, ink)
    return pack.button(
        name,
        up=face(fill, shade(fill, 0.7), 0),
        over=face(over_fill, shade(fill, 0.6), 0),
        down=face(down_fill, shade(fill, 0.5), 3),
        hit=[rect(0, 0, width, height, "#000000")],
    )


def label_card(width, height, arabic: str, english: str, fill: str, ink: str = "#FFFFFF",
               ar_size=30, en_size=18, picture: Optional[str] = None) -> list[dict]:
    """The drawing of a button-like card, for clips that act as buttons."""
    fill = readable_fill(fill, ink)
    block = bilingual_height(ar_size, en_size)
    pictured, label_w = picture_beside(width, height, picture)
    return [rect(0, 0, width, height, fill, shade(fill, 0.7), 3, radius=min(18, height / 4)), *pictured,
            *bilingual(6, (height - block) / 2, label_w - 12, arabic, english, ink, ar_size, en_size)]


# Contrast between a label's ink and the fill under it, at least: small text is read by
# children at arm's length on a phone.
TEXT_CONTRAST = 4.5


def contrast(a: str, b: str) -> float:
    """The contrast ratio of two colours, from 1 (the same) to 21 (black on white)."""
    def luminance(colour: str) -> float:
        value = colour.lstrip("#")
        channels = [int(value[i:i + 2], 16) / 255 for i in (0, 2, 4)]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def readable_fill(fill: str, ink: str) -> str:
    """The fill, darkened (under light ink) or lightened (under dark ink) just enough for
    the ink to stand out from it."""
    light_ink = contrast(ink, "#000000") > contrast(ink, "#FFFFFF")
    step = 0
    candidate = fill
    while contrast(candidate, ink) < TEXT_CONTRAST and step < 100:
        step += 1
        candidate = shade(fill, 1 - step / 100 if light_ink else 1 + step / 100)
    return candidate


def state_fills(fill: str, ink: str) -> tuple[str, str]:
    """The fills of a labelled button under the pointer and pressed: a step away from the
    ink's shade each, so the label stays as readable as on the button at rest."""
    light_ink = contrast(ink, "#000000") > contrast(ink, "#FFFFFF")
    if light_ink:
        return readable_fill(shade(fill, 0.9), ink), readable_fill(shade(fill, 0.8), ink)
    return readable_fill(shade(fill, 1.12), ink), readable_fill(shade(fill, 1.2), ink)


def shade(colour: str, factor: float) -> str:
    """The colour made darker (factor < 1) or lighter (factor > 1)."""
    value = colour.lstrip("#")
    channels = [int(value[i:i + 2], 16) for i in (0, 2, 4)]
    if factor <= 1:
        mixed = [round(c * factor) for c in channels]
    else:
        mixed = [round(c + (255 - c) * (factor - 1)) for c in channels]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in mixed) + value[6:]
