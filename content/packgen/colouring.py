"""The colouring page `_5sss_1046`: a picture to colour part by part, a palette of 21
swatches and the swatch of the colour chosen.

The logic finds `pallet_mc` (with its 21 buttons), `currentColor_mc` and `color_mc` by
instance name. Every part of the picture that can be coloured on its own is a child clip of
`color_mc`, drawn pale with dark outlines like a colouring book; a full-strength tint turns
a part, outlines and all, into one flat colour. The picture's frame is drawn directly in
`color_mc`, so a tap on the frame colours the whole picture at once.
"""

from .builder import ClipSymbol, Pack, circle, ellipse, polygon, rect, shade, star_points, text
from .tables import palette
from .verify import instances_on, require
from .layout import CREAM, INK

PAGE = "_5sss_1046"
PAGE_W, PAGE_H = 1240, 520

# The palette in the order the page binds it: (button, colour).
PALETTE = palette()

PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H = 16, 16, 760, 488
BORDER = 14
# Each swatch answers a tap on a whole SWATCH square, a fingertip wide, in six columns
# beside the picture (seven would not fit between it and the page's edge).
PALETTE_X, PALETTE_Y = 810, 130
SWATCH, SWATCH_GAP, SWATCH_COLUMNS = 64, 6, 6
PALETTE_ROWS = -(-21 // SWATCH_COLUMNS)
OUTLINE = INK
PALE = "#FFFFFF"


def make_page(pack: Pack) -> ClipSymbol:
    page = pack.clip(PAGE)
    for layer in ("card", "picture", "palette", "labels"):
        page.layer(layer)
    page.add_shape("card", rect(0, 0, PAGE_W, PAGE_H, CREAM, "#E76F51", 4, radius=26))
    page.place("picture", _picture(pack), name="color_mc", x=PICTURE_X, y=PICTURE_Y)
    page.add_shape("labels", text(800, 10, 424, 56, "لوّن الصورة", 40, "#E76F51"))
    page.add_shape("labels", text(800, 64, 424, 28, "Colour the picture", 20, INK))
    page.add_shape("labels", text(800, 92, 424, 32, "اختر لوناً ثم اضغط على الصورة", 22, INK, "right"))
    page.place("palette", _palette(pack), name="pallet_mc", x=PALETTE_X, y=PALETTE_Y)
    palette_w = SWATCH_COLUMNS * SWATCH + (SWATCH_COLUMNS - 1) * SWATCH_GAP
    swatch_y = PALETTE_Y + PALETTE_ROWS * (SWATCH + SWATCH_GAP) + 8
    box_h = PAGE_H - 14 - swatch_y
    page.add_shape("palette", rect(PALETTE_X, swatch_y, palette_w, box_h, "#FFF1C1", "#E09F3E", 3, radius=18))
    page.place("palette", _current_colour(pack), name="currentColor_mc", x=PALETTE_X + palette_w - 86,
               y=swatch_y + (box_h - 76) / 2)
    page.add_shape("labels", text(PALETTE_X + 14, swatch_y + 8, palette_w - 110, 38, "اللون الذي اخترته", 26,
                                  INK, "right"))
    page.add_shape("labels", text(PALETTE_X + 14, swatch_y + 48, palette_w - 110, 26, "Your colour", 18, INK,
                                  "right"))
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
    """A paint blob, white until a colour is chosen."""
    swatch = pack.clip("CurrentColourSwatch")
    swatch.add_shape("art", circle(40, 36, 34, PALE, OUTLINE, 4))
    swatch.add_shape("art", circle(20, 62, 11, PALE, OUTLINE, 3))
    return swatch


# ---------------------------------------------------------------------------------------
# The picture: a house with a door and two windows, a tree with apples, the sun, a cloud,
# flowers, the sky and the grass.

def _part(pack: Pack, name: str, shapes: list[dict]) -> ClipSymbol:
    clip = pack.clip(f"Colouring_{name}")
    clip.add_shapes("art", shapes)
    return clip


def _picture(pack: Pack) -> ClipSymbol:
    picture = pack.clip("ColouringPicture")
    for layer in ("ground", "parts", "frame"):
        picture.layer(layer)
    inner_w, inner_h = PICTURE_W - 2 * BORDER, PICTURE_H - 2 * BORDER
    horizon = 300
    picture.place("ground", _part(pack, "Sky", [rect(0, 0, inner_w, horizon, "#F4FAFF", OUTLINE, 2)]),
                  name="sky", x=BORDER, y=BORDER)
    picture.place("ground", _part(pack, "Grass", [rect(0, 0, inner_w, inner_h - horizon, "#F6FBF2", OUTLINE, 2)]),
                  name="grass", x=BORDER, y=BORDER + horizon)

    sun = pack.clip("Colouring_Sun")
    sun.add_shape("art", polygon(star_points(60, 60, 58, 40, tips=12), PALE, OUTLINE, 3))
    sun.place("art", _part(pack, "SunFace", [circle(36, 36, 34, PALE, OUTLINE, 3),
                                             circle(24, 30, 4, OUTLINE), circle(48, 30, 4, OUTLINE),
                                             polygon([(20, 44), (52, 44), (36, 56)], PALE, OUTLINE, 2)]),
              name="sunFace", x=24, y=24)
    picture.place("parts", sun, name="sun", x=40, y=30)

    cloud = _part(pack, "Cloud", [ellipse(0, 20, 90, 50, PALE, OUTLINE, 3), ellipse(40, 0, 90, 60, PALE, OUTLINE, 3),
                                  ellipse(90, 22, 80, 48, PALE, OUTLINE, 3)])
    picture.place("parts", cloud, name="cloud", x=230, y=50)

    picture.place("parts", _house(pack), name="house", x=300, y=150)
    picture.place("parts", _tree(pack), name="tree", x=560, y=110)

    for index, x in enumerate((60, 150, 230)):
        flower = pack.clip(f"Colouring_Flower{index + 1}")
        flower.add_shape("art", rect(18, 34, 6, 50, PALE, OUTLINE, 2))
        flower.place("art", _part(pack, f"FlowerPetals{index + 1}",
                                  [circle(21, 21, 20, PALE, OUTLINE, 3), circle(21, 21, 8, PALE, OUTLINE, 2)]),
                     name="petals")
        picture.place("parts", flower, name=f"flower{index + 1}", x=x, y=350)

    # The frame lies directly in the picture: a tap on it colours everything.
    for shape in (rect(0, 0, PICTURE_W, BORDER, "#FFFFFF", OUTLINE, 2),
                  rect(0, PICTURE_H - BORDER, PICTURE_W, BORDER, "#FFFFFF", OUTLINE, 2),
                  rect(0, 0, BORDER, PICTURE_H, "#FFFFFF", OUTLINE, 2),
                  rect(PICTURE_W - BORDER, 0, BORDER, PICTURE_H, "#FFFFFF", OUTLINE, 2)):
        picture.add_shape("frame", shape)
    return picture


def _house(pack: Pack) -> ClipSymbol:
    """The house: walls, a roof, a chimney, two windows and a door with its knob, each on its own."""
    house = pack.clip("Colouring_House")
    house.place("art", _part(pack, "Walls", [rect(0, 0, 220, 170, PALE, OUTLINE, 3)]), name="walls", x=0, y=110)
    house.place("art", _part(pack, "Chimney", [rect(0, 0, 30, 60, PALE, OUTLINE, 3)]), name="chimney", x=150, y=20)
    house.place("art", _part(pack, "Roof", [polygon([(0, 110), (110, 0), (220, 110)], PALE, OUTLINE, 3)]),
                name="roof", x=0, y=10)
    for index, x in enumerate((22, 148)):
        window = pack.clip(f"Colouring_Window{index + 1}")
        window.add_shape("art", rect(0, 0, 50, 50, PALE, OUTLINE, 3))
        window.add_shape("art", rect(23, 0, 4, 50, OUTLINE))
        window.add_shape("art", rect(0, 23, 50, 4, OUTLINE))
        house.place("art", window, name=f"window{index + 1}", x=x, y=150)
    door = pack.clip("Colouring_Door")
    door.add_shape("art", rect(0, 0, 56, 100, PALE, OUTLINE, 3, radius=6))
    door.place("art", _part(pack, "DoorKnob", [circle(6, 6, 6, PALE, OUTLINE, 2)]), name="knob", x=38, y=50)
    house.place("art", door, name="door", x=82, y=180)
    return house


def _tree(pack: Pack) -> ClipSymbol:
    """The tree: a trunk and a crown with three apples in it."""
    tree = pack.clip("Colouring_Tree")
    tree.place("art", _part(pack, "Trunk", [rect(0, 0, 40, 150, PALE, OUTLINE, 3)]), name="trunk", x=70, y=170)
    crown = pack.clip("Colouring_Crown")
    crown.add_shape("art", ellipse(0, 0, 180, 190, PALE, OUTLINE, 3))
    apple = _part(pack, "Apple", [circle(14, 14, 14, PALE, OUTLINE, 2)])
    for index, (x, y) in enumerate(((40, 50), (110, 70), (70, 120))):
        crown.place("art", apple, name=f"apple{index + 1}", x=x, y=y)
    tree.place("art", crown, name="crown", x=0, y=0)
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
