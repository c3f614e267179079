"""The colouring page `_5sss_1046`: a picture to colour part by part, a palette of 21
swatches and the swatch of the colour chosen.

The logic finds `pallet_mc` (with its 21 buttons), `currentColor_mc` and `color_mc` by
instance name. Every part of the picture that can be coloured on its own is a child clip of
`color_mc`, drawn pale with dark outlines like a colouring book. A full-strength tint turns
what it is given into one flat colour, so each part's paint, details and outlines are clips
of their own (see below): a tap paints the paint and leaves the lines on top.
"""

import math

from .builder import ClipSymbol, Pack, circle, ellipse, polygon, rect, shade, star_points, text
from .tables import palette
from .verify import instances_on, require
from .layout import CHILD_SIZE, CREAM, INK, MIN_TAP, PARENT_SIZE, STAGE_WIDTH

PAGE = "_5sss_1046"
PAGE_W, PAGE_H = STAGE_WIDTH - 40, 556

# The palette in the order the page binds it: (button, colour).
PALETTE = palette()

PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H = 16, 16, 760, 488
# The picture is drawn at PICTURE_W x PICTURE_H and shown smaller, so that the palette's
# swatches beside it are a fingertip on a phone and the strip under it holds the "I'm done"
# button and the chosen colour.
PICTURE_SCALE = 0.84
BORDER = 14
# Each swatch answers a tap on a whole SWATCH square, a fingertip wide, in six columns
# beside the picture.
SWATCH, SWATCH_GAP, SWATCH_COLUMNS = MIN_TAP + 4, 4, 6
PALETTE_ROWS = -(-21 // SWATCH_COLUMNS)
PALETTE_X = PAGE_W - 16 - SWATCH_COLUMNS * SWATCH - (SWATCH_COLUMNS - 1) * SWATCH_GAP
PALETTE_Y = PAGE_H - 14 - PALETTE_ROWS * SWATCH - (PALETTE_ROWS - 1) * SWATCH_GAP
OUTLINE = INK
PALE = "#FFFFFF"
# Where the "I'm done" button (`Symbol118_49`, placed by the screen) stands on the page: the
# strip under the picture, the chosen colour's box beside it.
STRIP_Y = PICTURE_Y + PICTURE_H * PICTURE_SCALE + 12
STRIP_W = PICTURE_W * PICTURE_SCALE
DONE_X, DONE_Y, DONE_W, DONE_H = PICTURE_X, STRIP_Y, 260, PAGE_H - 10 - STRIP_Y


def make_page(pack: Pack) -> ClipSymbol:
    page = pack.clip(PAGE)
    for layer in ("card", "picture", "palette", "labels"):
        page.layer(layer)
    page.add_shape("card", rect(0, 0, PAGE_W, PAGE_H, CREAM, "#E76F51", 4, radius=26))
    page.place("picture", _picture(pack), name="color_mc", x=PICTURE_X, y=PICTURE_Y, scale_x=PICTURE_SCALE,
               scale_y=PICTURE_SCALE)
    labels_w = PAGE_W - PALETTE_X - 16
    page.add_shape("labels", text(PALETTE_X, 8, labels_w, 50, "اختر لوناً ثم اضغط على الصورة", CHILD_SIZE, INK,
                                  "right"))
    page.add_shape("labels", text(PALETTE_X, 58, labels_w, 36, "Choose a colour, then tap the picture", PARENT_SIZE,
                                  INK, "right"))
    page.place("palette", _palette(pack), name="pallet_mc", x=PALETTE_X, y=PALETTE_Y)
    box_x, box_w, box_h = DONE_X + DONE_W + 10, STRIP_W - DONE_W - 10, DONE_H
    page.add_shape("palette", rect(box_x, STRIP_Y, box_w, box_h, "#FFF1C1", "#E09F3E", 3, radius=18))
    page.place("palette", _current_colour(pack), name="currentColor_mc", x=box_x + box_w - 86,
               y=STRIP_Y + (box_h - 76) / 2)
    page.add_shape("labels", text(box_x + 8, STRIP_Y + 4, box_w - 100, 50, "لونك", CHILD_SIZE, INK, "right"))
    page.add_shape("labels", text(box_x + 8, STRIP_Y + 54, box_w - 100, 36, "Your colour", PARENT_SIZE, INK, "right"))
    return page


# ---------------------------------------------------------------------------------------
# The palette and the swatch

def _palette(pack: Pack) -> ClipSymbol:
    palette = pack.clip("ColorPaint")
    last_row = len(PALETTE) - (PALETTE_ROWS - 1) * SWATCH_COLUMNS
    for index, (name, colour) in enumerate(PALETTE):
        column, row = SWATCH_COLUMNS - 1 - index % SWATCH_COLUMNS, index // SWATCH_COLUMNS
        # The short last row stands in the middle.
        if row == PALETTE_ROWS - 1:
            column -= (SWATCH_COLUMNS - last_row) / 2
        half = SWATCH / 2
        ring = shade(colour, 0.6) if colour != "#000000" else "#555555"
        button = pack.button(
            f"PaletteSwatch_{name}",
            up=[circle(half, half, half - 4, colour, ring, 3)],
            over=[circle(half, half, half - 3, colour, INK, 4)],
            down=[circle(half, half + 2, half - 6, colour, INK, 4)],
            hit=[rect(0, 0, SWATCH, SWATCH, "#000000")])
        palette.place("swatches", button, name=name, x=column * (SWATCH + SWATCH_GAP),
                      y=row * (SWATCH + SWATCH_GAP))
    return palette


def _current_colour(pack: Pack) -> ClipSymbol:
    """A round swatch like the palette's, white until a colour is chosen."""
    swatch = pack.clip("CurrentColourSwatch")
    swatch.add_shape("art", circle(40, 40, 34, PALE, OUTLINE, 4))
    return swatch


# ---------------------------------------------------------------------------------------
# The picture: a house with a door and two windows, a tree with apples, the sun, a cloud,
# flowers, the sky, the grass and the paper's frame.
#
# A part that can be coloured is a clip with three layers: its paint (the fill, the clip a tap
# paints), its details (nested parts of their own, such as the door's knob) and its lines on
# top. Lines are thin filled shapes, so they take taps only where they are drawn, and they
# lie in a clip of their own: painting a part tints its paint alone, and its outline and
# details stay as drawn. Nothing is drawn directly in `color_mc`, so no tap tints the whole
# picture at once.

LINE = 3


def _ring(x, y, w, h, width=LINE, steps=40) -> dict:
    """The outline of an ellipse as one thin band: the outer edge, then the inner one back."""
    cx, cy = x + w / 2, y + h / 2
    outer = [(cx + w / 2 * math.cos(2 * math.pi * i / steps), cy + h / 2 * math.sin(2 * math.pi * i / steps))
             for i in range(steps + 1)]
    inner = [(cx + (w / 2 - width) * math.cos(2 * math.pi * i / steps),
              cy + (h / 2 - width) * math.sin(2 * math.pi * i / steps)) for i in range(steps, -1, -1)]
    return polygon(outer + inner, OUTLINE)


def _box_lines(x, y, w, h, width=LINE) -> list[dict]:
    return [rect(x, y, w, width, OUTLINE), rect(x, y + h - width, w, width, OUTLINE),
            rect(x, y, width, h, OUTLINE), rect(x + w - width, y, width, h, OUTLINE)]


def _edge_lines(points, width=LINE) -> list[dict]:
    """The outline of a polygon: a thin band along each edge."""
    out = []
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        length = math.hypot(x2 - x1, y2 - y1) or 1
        nx, ny = -(y2 - y1) / length * width / 2, (x2 - x1) / length * width / 2
        out.append(polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], OUTLINE))
    return out


def _part(pack: Pack, name: str, paint: list[dict], lines: list[dict], details=()) -> ClipSymbol:
    """A paintable part: its `paint`, its `details` (instance name, clip, x, y) and its lines."""
    clip = pack.clip(f"Colouring_{name}")
    for layer in ("paint", "details", "lines"):
        clip.layer(layer)
    fill = pack.clip(f"Colouring_{name}Paint")
    fill.add_shapes("art", paint)
    clip.place("paint", fill, name="paint")
    for instance, detail, x, y in details:
        clip.place("details", detail, name=instance, x=x, y=y)
    if lines:
        drawn = pack.clip(f"Colouring_{name}Lines")
        drawn.add_shapes("art", lines)
        clip.place("lines", drawn, name="lines")
    return clip


def _round_part(pack: Pack, name: str, w, h, details=()) -> ClipSymbol:
    return _part(pack, name, [ellipse(0, 0, w, h, PALE)], [_ring(0, 0, w, h)], details)


def _picture(pack: Pack) -> ClipSymbol:
    picture = pack.clip("ColouringPicture")
    for layer in ("ground", "parts", "frame"):
        picture.layer(layer)
    inner_w, inner_h = PICTURE_W - 2 * BORDER, PICTURE_H - 2 * BORDER
    horizon = 300
    picture.place("ground", _part(pack, "Sky", [rect(0, 0, inner_w, horizon, "#F4FAFF")],
                                  _box_lines(0, 0, inner_w, horizon, 2)), name="sky", x=BORDER, y=BORDER)
    picture.place("ground", _part(pack, "Grass", [rect(0, 0, inner_w, inner_h - horizon, "#F6FBF2")],
                                  _box_lines(0, 0, inner_w, inner_h - horizon, 2)),
                  name="grass", x=BORDER, y=BORDER + horizon)

    # The sun: its rays, and its face with eyes and a smile on top.
    face_details = [("eyes", _part(pack, "SunEyes", [circle(24, 30, 4, OUTLINE), circle(48, 30, 4, OUTLINE)], []),
                     0, 0),
                    ("smile", _part(pack, "SunSmile", [polygon([(20, 44), (52, 44), (36, 56)], PALE)],
                                    _edge_lines([(20, 44), (52, 44), (36, 56)], 2)), 0, 0)]
    face = _part(pack, "SunFace", [circle(36, 36, 34, PALE)], [_ring(2, 2, 68, 68)], face_details)
    rays = star_points(60, 60, 58, 40, tips=12)
    sun = _part(pack, "Sun", [polygon(rays, PALE)], _edge_lines(rays), [("sunFace", face, 24, 24)])
    picture.place("parts", sun, name="sun", x=40, y=30)

    puffs = ((0, 20, 90, 50), (40, 0, 90, 60), (90, 22, 80, 48))
    cloud = _part(pack, "Cloud", [ellipse(*puff, PALE) for puff in puffs], [_ring(*puff) for puff in puffs])
    picture.place("parts", cloud, name="cloud", x=230, y=50)

    picture.place("parts", _house(pack), name="house", x=300, y=150)
    picture.place("parts", _tree(pack), name="tree", x=560, y=110)

    for index, x in enumerate((60, 150, 230)):
        centre = _round_part(pack, f"FlowerCentre{index + 1}", 16, 16)
        petals = _round_part(pack, f"FlowerPetals{index + 1}", 40, 40, [("centre", centre, 12, 12)])
        flower = _part(pack, f"Flower{index + 1}", [rect(18, 34, 6, 50, PALE)], _box_lines(18, 34, 6, 50, 2),
                       [("petals", petals, 1, 1)])
        picture.place("parts", flower, name=f"flower{index + 1}", x=x, y=350)

    # The paper's frame is a part like the others.
    frame_rects = [(0, 0, PICTURE_W, BORDER), (0, PICTURE_H - BORDER, PICTURE_W, BORDER), (0, 0, BORDER, PICTURE_H),
                   (PICTURE_W - BORDER, 0, BORDER, PICTURE_H)]
    frame = _part(pack, "Frame", [rect(*box, "#FFFFFF") for box in frame_rects],
                  _box_lines(0, 0, PICTURE_W, PICTURE_H, 2) + _box_lines(BORDER, BORDER, inner_w, inner_h, 2))
    picture.place("frame", frame, name="frame")
    return picture


def _house(pack: Pack) -> ClipSymbol:
    """The house: walls, a roof, a chimney, two windows with their bars and a door with its
    knob, each painted on its own."""
    house = pack.clip("Colouring_House")
    house.place("art", _part(pack, "Walls", [rect(0, 0, 220, 170, PALE)], _box_lines(0, 0, 220, 170)),
                name="walls", x=0, y=110)
    house.place("art", _part(pack, "Chimney", [rect(0, 0, 30, 60, PALE)], _box_lines(0, 0, 30, 60)),
                name="chimney", x=150, y=20)
    roof = [(0, 110), (110, 0), (220, 110)]
    house.place("art", _part(pack, "Roof", [polygon(roof, PALE)], _edge_lines(roof)), name="roof", x=0, y=10)
    for index, x in enumerate((22, 148)):
        window = _part(pack, f"Window{index + 1}", [rect(0, 0, 50, 50, PALE)],
                       _box_lines(0, 0, 50, 50) + [rect(23, 0, 4, 50, OUTLINE), rect(0, 23, 50, 4, OUTLINE)])
        house.place("art", window, name=f"window{index + 1}", x=x, y=150)
    knob = _round_part(pack, "DoorKnob", 12, 12)
    door = _part(pack, "Door", [rect(0, 0, 56, 100, PALE)], _box_lines(0, 0, 56, 100), [("knob", knob, 38, 50)])
    house.place("art", door, name="door", x=82, y=180)
    return house


def _tree(pack: Pack) -> ClipSymbol:
    """The tree: a trunk, a crown and three apples that hang in front of the crown, so that
    painting the crown leaves them as they are."""
    tree = pack.clip("Colouring_Tree")
    tree.place("art", _part(pack, "Trunk", [rect(0, 0, 40, 150, PALE)], _box_lines(0, 0, 40, 150)),
               name="trunk", x=70, y=170)
    tree.place("art", _round_part(pack, "Crown", 180, 190), name="crown", x=0, y=0)
    apple = _round_part(pack, "Apple", 28, 28)
    for index, (x, y) in enumerate(((40, 50), (110, 70), (70, 120))):
        tree.place("art", apple, name=f"apple{index + 1}", x=x, y=y)
    return tree


# ---------------------------------------------------------------------------------------
# What the logic relies on

def verify(doc: dict) -> None:
    require(doc["symbols"].get(PAGE) is not None, f"no colouring page {PAGE}")
    on = instances_on(doc, PAGE, 1)
    for name in ("pallet_mc", "currentColor_mc", "color_mc"):
        require(name in on, f"{PAGE}: no {name}")
    palette = instances_on(doc, on["pallet_mc"], 1)
    for name, colour in PALETTE:
        require(name in palette, f"{on['pallet_mc']}: no {name}")
        require(doc["symbols"][palette[name]]["kind"] == "button", f"{name} is not a button")
    require(len(PALETTE) == 21, "the palette has 21 colours")
    parts = instances_on(doc, on["color_mc"], 1)
    require(any(instances_on(doc, symbol, 1) for symbol in parts.values()), "no part of the picture nests a detail")
