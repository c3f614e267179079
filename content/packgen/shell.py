"""The application shell's content: the menu frame, the sub-screens of "Scene 1", the
buttons that move between sub-screens, the exit panel and the ad-break clip.

The logic finds all of these by instance name or symbol name, so those names are fixed;
the drawing around them is free.
"""

from .activity_art import spark
from .alphabet import LETTERS
from .builder import (ClipSymbol, Pack, bilingual, circle, label_button, label_card, polygon, readable_fill, rect,
                      shade, star_points, text)
from .pictures import LARGE_SIZE, icon, image_shape, picture
from .voices import narrate, say
from .verify import instances_on, require
from .layout import (CHILD_SIZE, CONTENT_BOTTOM, CONTENT_TOP, CREAM, GROUP_COLOURS, INK, MENU_COLOUR, MIN_TAP,
                     PARENT_SIZE, SCREEN_COLOUR, STAGE_HEIGHT, STAGE_WIDTH, TAUGHT_SIZE, TITLE_HEIGHT, TITLE_SIDE,
                     WHITE, title_bar)

MENU_SCENE = "Scene 1"
MENU_FRAME = 1
SUB_SCREENS = range(2, 29)

INDEX_TARGET = "index"  # a004 plays the index scene instead of showing a sub-screen

# The menu's buttons in binding order and where each leads: a sub-screen of "Scene 1" by its
# frame number, the menu frame itself (1) or the lesson index.
MENU_BUTTONS = (
    [("a000", 1), ("a001", 2), ("a002", 23), ("a003", 10), ("a004", INDEX_TARGET)]
    + [(f"b00{i}", 2 + i) for i in range(1, 5)]
    + [("c001", 8), ("c002", 9)]
    + [(f"d{i:03d}", 9 + i) for i in range(1, 14)]
)
# Buttons the menu carries but does not show: `a000` shows the menu itself, and `d001` leads
# where `a003` does. A hidden button takes no taps, so no tile does nothing and no two tiles
# lead to one screen.
HIDDEN_MENU_BUTTONS = ("a000", "d001")

# Five columns in five rows, each row read from the right; the rows end above the banner's
# strip. Every tile is a fingertip tall on a phone, with its label at the phone's sizes.
MENU_COLUMNS = 5
MENU_BUTTON_W, MENU_BUTTON_H, MENU_GAP_X, MENU_GAP_Y = 286, MIN_TAP + 2, 10, 6
MENU_LEFT = (STAGE_WIDTH - MENU_COLUMNS * MENU_BUTTON_W - (MENU_COLUMNS - 1) * MENU_GAP_X) // 2
MENU_TOP = TITLE_HEIGHT + 14
MENU_AR_SIZE, MENU_EN_SIZE = CHILD_SIZE, PARENT_SIZE

# Each tile's icon and, where the screen's title is too long for a tile beside its icon, the
# tile's own shorter label; by the frame of "Scene 1" the tile leads to.
MENU_ICONS = {INDEX_TARGET: "lessons", 2: "pictures", 3: "colouring", 4: "letter_words", 5: "letter_names",
              6: "letter_tree", 8: "letters", 9: "abacus", 10: "digits", 11: "drills", 12: "quiz", 13: "magnifier",
              14: "writing", 15: "family", 16: "fruit", 17: "animals", 18: "body", 19: "classroom", 20: "food",
              21: "music", 22: "clock", 23: "drag"}
MENU_LABELS = {13: ("أول حرف", "First letter"), 14: ("كلمات الحروف", "Letter words"),
               15: ("الحركات", "Vowels & more"), 4: ("حروف وكلمات", "Letter words"), 2: ("صور وأصوات", "Pictures"),
               10: ("الأرقام", "Digits"), 11: ("تمارين قصيرة", "Drills"), 12: ("تمارين الحروف", "Letter drills"),
               8: ("لوحة الحروف", "Alphabet"), 19: ("في الصف", "Classroom"), 6: ("شجرة الحروف", "Letter tree"),
               5: ("أسماء الحروف", "Letter names")}

# The home button: the jump button to the menu, an icon in the top right corner of every
# screen the menu leads to, where a reader of Arabic looks first.
HOME_BUTTON = "Symbol17copy43_2484"
HOME_SIZE = MIN_TAP
HOME_X, HOME_Y = STAGE_WIDTH - HOME_SIZE - 12, (TITLE_HEIGHT - MIN_TAP) // 2

# RootFrameButton clips: symbol, the frame of "Scene 1" its click shows, and the sub-screen
# where that ends (frames 27 and 28 forward to 25 and 26 at once).
ROOT_FRAME_BUTTONS = (("Symbol119_2087", 24, 24), ("Symbol120_2088", 7, 7),
                      ("Symbol121_2090", 27, 25), ("Symbol122_2092", 28, 26))
# The two hub screens the menu leads to and the RootFrameButtons each holds, first at the right.
HUBS = {2: (("صور وأصوات", "Pictures and sounds"), ("Symbol119_2087", "Symbol121_2090")),
        23: (("ألعاب", "Games"), ("Symbol120_2088", "Symbol122_2092"))}
HUB_ICONS = {24: "pictures", 7: "basket", 25: "tap", 26: "surprises"}
HUB_TILE_W, HUB_TILE_H, HUB_GAP, HUB_TOP = 460, 420, 90, 236
# Tiles that other areas add to a hub after its own, by hub screen: how many.
HUB_EXTRA_TILES: dict[int, int] = {}
HUB_MARGIN = 40


def hub_slot(screen: int, index: int) -> tuple[float, float, float]:
    """Where tile `index` of a hub stands, first at the right: x, y and its scale, smaller
    when more tiles than two share the row."""
    count = len(HUBS[screen][1]) + HUB_EXTRA_TILES.get(screen, 0)
    scale = min(1.0, (STAGE_WIDTH - 2 * HUB_MARGIN - (count - 1) * HUB_GAP) / (count * HUB_TILE_W))
    tile_w = HUB_TILE_W * scale
    right = (STAGE_WIDTH + count * tile_w + (count - 1) * HUB_GAP) / 2
    return right - (index + 1) * tile_w - index * HUB_GAP, HUB_TOP + (1 - scale) * HUB_TILE_H / 2, scale

ALPHABET_SCREEN = 8         # the alphabet chart
AD_BREAK_FRAMES = 50
AD_BREAK_WAIT_LABEL_FRAME = 30
AD_BREAK_SAID = "أَحْسَنْتَ! اِنْتَظِرْ قَلِيلًا"


def screen_title(pack: Pack, frame: int) -> tuple[str, str]:
    return pack.screen_titles.get(frame, (f"الشاشة {frame}", f"Screen {frame}"))


def contribute(pack: Pack) -> None:
    _exit_panel(pack)
    ad_break(pack)
    _reveal_clip(pack)
    home_button(pack)
    pack.name_screen(ALPHABET_SCREEN, "لوحة الحروف", "The alphabet chart")
    for screen, ((arabic, english), _) in HUBS.items():
        pack.name_screen(screen, arabic, english)


def finish(pack: Pack) -> None:
    """Drawn once every area has had the chance to name the sub-screens it fills."""
    _menu(pack)
    _sub_screens(pack)
    _root_frame_buttons(pack)
    _alphabet_chart(pack)


# ---------------------------------------------------------------------------------------
# Menu frame

def _menu(pack: Pack) -> None:
    root = pack.root
    menu = root.frame_of(MENU_SCENE, MENU_FRAME)
    on_menu = (menu, menu)
    title_bar(root, on_menu, "القائمة الرئيسية", "Main menu", MENU_COLOUR)

    shown = [(name, target) for name, target in MENU_BUTTONS if name not in HIDDEN_MENU_BUTTONS]
    for name, target in MENU_BUTTONS:
        arabic, english = _menu_label(pack, target)
        group = name[0]
        picture_id = icon(pack, MENU_ICONS[target]) if target in MENU_ICONS else None
        button = label_button(pack, f"MenuButton_{name}", MENU_BUTTON_W, MENU_BUTTON_H, arabic, english,
                              GROUP_COLOURS[group], ar_size=MENU_AR_SIZE, en_size=MENU_EN_SIZE, picture=picture_id)
        if name in HIDDEN_MENU_BUTTONS:
            root.place("controls", button, name=name, frames=on_menu, x=MENU_LEFT, y=MENU_TOP, visible=False)
            continue
        index = shown.index((name, target))
        column, row = MENU_COLUMNS - 1 - index % MENU_COLUMNS, index // MENU_COLUMNS
        root.place("controls", button, name=name, frames=on_menu,
                   x=MENU_LEFT + column * (MENU_BUTTON_W + MENU_GAP_X),
                   y=MENU_TOP + row * (MENU_BUTTON_H + MENU_GAP_Y))

    root.place("overlay", _close_button(pack), name="button_x", frames=on_menu, x=HOME_X, y=HOME_Y)
    # On every frame from the first, so one panel lives for the whole run and fetches its
    # tiles once. Hidden from the start, so that it is not seen for a moment before its own
    # frame 2 hides it.
    root.place("overlay", "Symbol3copy40_59", name="ExitClipe", frames=(1, root.frames), visible=False)


def _menu_label(pack: Pack, target) -> tuple[str, str]:
    if target == INDEX_TARGET:
        return "فهرس الدروس", "Lesson index"
    if target == MENU_FRAME:
        return "القائمة", "Menu"
    return MENU_LABELS.get(target) or screen_title(pack, target)


def _close_button(pack: Pack):
    """`button_x`: a clip drawn as a round close button with an X."""
    clip = pack.clip("MenuCloseButton")
    half = MIN_TAP / 2 + 2
    clip.add_shape("art", circle(half, half, half, "#C0392B", WHITE, 5))
    # The X: two bars from corner to corner.
    near, far = MIN_TAP * 0.3, MIN_TAP * 0.7
    clip.add_shape("art", polygon(_bar(near, near, far, far, 6), WHITE))
    clip.add_shape("art", polygon(_bar(near, far, far, near, 6), WHITE))
    return clip


def _bar(x1, y1, x2, y2, half_width):
    length = ((x2 - x1) ** 2 + (y2 - y1) ** 2) ** 0.5
    nx, ny = -(y2 - y1) / length * half_width, (x2 - x1) / length * half_width
    return [(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)]


# ---------------------------------------------------------------------------------------
# Sub-screens

def _sub_screens(pack: Pack) -> None:
    root = pack.root
    for frame in SUB_SCREENS:
        at = root.frame_of(MENU_SCENE, frame)
        arabic, english = screen_title(pack, frame)
        title_bar(root, (at, at), arabic, english, SCREEN_COLOUR)
        root.place("overlay", HOME_BUTTON, frames=(at, at), x=HOME_X, y=HOME_Y)


def home_button(pack: Pack) -> ClipSymbol:
    """`Symbol17copy43_2484`, the jump button to the menu: a house on a round button, made once;
    the lesson pages and index pages stand it where their layout puts it."""
    existing = pack.symbols.get(HOME_BUTTON)
    if isinstance(existing, ClipSymbol):
        return existing
    house = icon(pack, "home")
    half, inset = HOME_SIZE / 2, HOME_SIZE * 0.18

    def face(fill: str, lift: float) -> list[dict]:
        return [circle(half, half + lift, half - 3, fill, WHITE, 5),
                image_shape(house, inset, inset + lift, HOME_SIZE - 2 * inset)]

    colour = readable_fill(MENU_COLOUR, WHITE)
    button = pack.button("HomeButtonFace", up=face(colour, 0), over=face(shade(colour, 0.9), 0),
                         down=face(shade(colour, 0.8), 3), hit=[rect(0, 0, HOME_SIZE, HOME_SIZE, "#000000")])
    clip = pack.clip(HOME_BUTTON)
    clip.place("button", button, name="a")
    return clip


def _root_frame_buttons(pack: Pack) -> None:
    """The hub screens: each a row of big tiles, first at the right, that lead on to the
    picture screens and the games."""
    root = pack.root
    faces = {}
    for symbol, target, lands_on in ROOT_FRAME_BUTTONS:
        arabic, english = screen_title(pack, lands_on)
        faces[symbol] = (target, hub_tile(pack, f"RootFrameButtonFace_{target}", arabic, english,
                                           icon(pack, HUB_ICONS[lands_on], LARGE_SIZE)))
    for screen, (_, symbols) in HUBS.items():
        at = root.frame_of(MENU_SCENE, screen)
        root.add_shapes("titles", bilingual(TITLE_SIDE, TITLE_HEIGHT + 6, STAGE_WIDTH - 2 * TITLE_SIDE, "اختر ما تحب",
                                            "Choose what you like", INK, CHILD_SIZE, PARENT_SIZE, 0), (at, at))
        for index, symbol in enumerate(symbols):
            target, face = faces[symbol]
            clip = pack.symbols.get(symbol) or pack.clip(symbol)
            if not clip.layers:
                clip.place("button", face, name="a")
            x, y, scale = hub_slot(screen, index)
            root.place("controls", clip, name=f"frameButton{target}", frames=(at, at), x=x, y=y,
                       scale_x=scale, scale_y=scale)


def hub_tile(pack: Pack, name: str, arabic: str, english: str, picture_id: str):
    """A big tile: the picture of where it leads, its name in Arabic and English under it."""
    fill = "#F4A259"
    side = 230

    def face(colour: str, lift: float) -> list[dict]:
        return [rect(0, lift, HUB_TILE_W, HUB_TILE_H, colour, shade(fill, 0.6), 4, radius=30),
                rect(40, 24 + lift, HUB_TILE_W - 80, side + 20, "#FFFDF6", radius=24),
                image_shape(picture_id, (HUB_TILE_W - side) / 2, 34 + lift, side),
                *bilingual(10, 296 + lift, HUB_TILE_W - 20, arabic, english, INK, 44, 28)]

    fill = readable_fill(fill, INK)
    return pack.button(name, up=face(fill, 0), over=face(shade(fill, 1.1), 0), down=face(shade(fill, 1.2), 4),
                       hit=[rect(0, 0, HUB_TILE_W, HUB_TILE_H, "#000000")])


def _alphabet_chart(pack: Pack) -> None:
    """The alphabet chart: every letter with its word and the word's picture, seven to a row
    from the right, like the poster on a classroom wall."""
    root = pack.root
    at = root.frame_of(MENU_SCENE, ALPHABET_SCREEN)
    columns, cell_w, cell_h, gap = 10, 140, 174, 6
    left = (STAGE_WIDTH - columns * cell_w - (columns - 1) * gap) / 2
    colours = ("#E76F51", "#2A9D8F", "#4D7CC4", "#9B5DE5")
    for index, (letter, _, _, word, _) in enumerate(LETTERS):
        column, row = columns - 1 - index % columns, index // columns
        x, y = left + column * (cell_w + gap), TITLE_HEIGHT + 16 + row * (cell_h + gap)
        colour = readable_fill(colours[index % 4], "#FFFDF6")
        shapes = [rect(x, y, cell_w, cell_h, "#FFFDF6", colour, 3, radius=16),
                  text(x + 56, y + 4, cell_w - 60, 104, letter, TAUGHT_SIZE, colour, role="taught"),
                  text(x + 2, y + 116, cell_w - 4, 52, word, CHILD_SIZE, INK)]
        image_id = picture(pack, word)
        if image_id:
            shapes.append(image_shape(image_id, x + 6, y + 28, 54))
        root.add_shapes("content", shapes, (at, at))


REVEAL_W, REVEAL_H = 260, 110


def _reveal_clip(pack: Pack) -> None:
    """`Symbol118_49`: the colouring page's "I'm done" button (activity_screens.py places it);
    its click shows the clip's own frame 23, a star with "well done", said aloud."""
    face = label_button(pack, "RevealButtonFace", REVEAL_W, REVEAL_H, "انتهيت!", "I'm done", "#2A9D8F",
                        ar_size=CHILD_SIZE, en_size=PARENT_SIZE, picture=icon(pack, "star"))
    clip = pack.clip("Symbol118_49", 23)
    for layer in ("button", "art", "sparks"):
        clip.layer(layer)
    clip.place("button", face, name="a", frames=(1, 1))
    star = star_points(REVEAL_W - 44, REVEAL_H / 2, 40, 17)
    clip.add_shape("art", rect(0, 0, REVEAL_W, REVEAL_H, "#FFF1C1", "#E09F3E", 3, radius=18), (23, 23))
    clip.add_shape("art", polygon(star, "#FFD166", "#E09F3E", 3), (23, 23))
    clip.add_shapes("art", bilingual(8, 10, REVEAL_W - 100, "أحسنت!", "Well done!", INK, CHILD_SIZE, PARENT_SIZE,
                                     gap=2), (23, 23))
    clip.place("sparks", spark(pack), frames=(23, 23), x=REVEAL_W - 84, y=REVEAL_H / 2 - 40)
    clip.sound(23, say(pack, "أَحْسَنْتْ", 880, 0.6, sound_id="wellDone"))


# ---------------------------------------------------------------------------------------
# Ad break

def ad_break(pack: Pack) -> ClipSymbol:
    """`SymbolWitePcopy4_69`, made once: a "please wait" cover over the screen while the clip
    decides whether to show a full-screen advert. The cover (button `a`, which only swallows
    taps) stands until the frame before the wait label, so the screen is free again wherever
    the clip stops: on the label frame or on frame 48. It stands only where a child has just
    finished something (drills.py places it in the drills' closing runs), never on the way
    into an activity."""
    existing = pack.symbols.get("SymbolWitePcopy4_69")
    if isinstance(existing, ClipSymbol):
        return existing
    cover_end = AD_BREAK_WAIT_LABEL_FRAME - 1
    box_x, box_y, box_w, box_h = (STAGE_WIDTH - 500) / 2, 250, 500, 260
    face = [rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, "#3B2A1A99"),
            rect(box_x, box_y, box_w, box_h, CREAM, "#E09F3E", 4, radius=28),
            *bilingual(box_x, box_y + 50, box_w, "انتظر قليلاً...", "Please wait...", INK, 44, 26)]
    cover = pack.button("AdBreakWaitCover", up=face, hit=[rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, "#000000")])

    clip = pack.clip("SymbolWitePcopy4_69", AD_BREAK_FRAMES)
    clip.place("cover", cover, name="a", frames=(1, cover_end))
    # Three dots that light up in turn while the cover stands.
    for first in range(1, cover_end + 1, 4):
        lit = (first // 4) % 3
        for dot in range(3):
            fill = "#E07A5F" if dot == lit else "#F3D9C9"
            clip.add_shape("dots", circle(STAGE_WIDTH / 2 - 40 + dot * 40, box_y + 200, 11, fill),
                           (first, min(first + 3, cover_end)))
    clip.label("EXitPanelWait", AD_BREAK_WAIT_LABEL_FRAME)
    # Said as the cover appears, for a child who cannot read it: the cover stands only
    # after a finished drill, so it praises too.
    clip.sound(1, narrate(pack, "say_adBreakWait", [AD_BREAK_SAID], 3.2, 587.33))
    return clip


# ---------------------------------------------------------------------------------------
# Exit panel

PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 150, 14, 1200, 706
PROMO_X, PROMO_Y, PROMO_W, PROMO_H = 190, 112, 1120, 362
TILE_LEFTS = (960, 590, 220)  # tile 1 first, at the right
TILE_TOP, TILE_W, TILE_H = 156, 340, 130
TILE_TEXT_TOP, TILE_TEXT_H = 290, 64
RELOAD_TOP, RELOAD_SIZE = 360, MIN_TAP + 4
# Two lines, so the longest message (a picture that could not be loaded) fits whole.
INFO_X, INFO_Y, INFO_W, INFO_H = 190, 478, 1120, 90
CHOICE_TOP, CHOICE_W, CHOICE_H = 600, 340, 110
# What a tile shows and opens until its text arrives from the content server.
TILE_ADDRESS = "https://example.org/apps/{}"


def _exit_panel(pack: Pack) -> None:
    panel = pack.clip("Symbol3copy40_59", 2)
    every = (1, 2)
    # The dimmed cover is the panel's own drawing, so taps beside the box reach the panel
    # and not the menu under it.
    panel.add_shape("back", rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, "#3B2A1A99"), every)
    panel.add_shape("back", rect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, CREAM, "#E07A5F", 5, radius=28), every)
    panel.add_shapes("back", bilingual(PANEL_X, PANEL_Y + 8, PANEL_W, "هل تريد الخروج؟", "Do you want to leave?",
                                       INK, 36, PARENT_SIZE, gap=0), every)
    # The tiles are promotions of the maker's other apps: framed and labelled as such, apart
    # from the lessons.
    panel.add_shape("back", rect(PROMO_X, PROMO_Y, PROMO_W, PROMO_H, "#FFFDF6", "#4D7CC4", 2, radius=16), every)
    panel.add_shape("back", text(PROMO_X, PROMO_Y + 2, PROMO_W, 40, "تطبيقاتنا الأخرى  ·  Our other apps",
                                 PARENT_SIZE, readable_fill("#4D7CC4", "#FFFDF6"), role="parent"), every)

    placeholder = pack.clip("ExitTilePlaceholder")
    placeholder.add_shape("art", rect(0, 0, TILE_W, TILE_H, "#E8F1F2", "#8FB8C9", 3, radius=10))
    placeholder.add_shape("art", circle(TILE_W - 50, 36, 18, "#FFD166"))
    placeholder.add_shape("art", polygon([(20, 115), (85, 50), (150, 100), (200, 78), (TILE_W - 20, 115)], "#8FB8C9"))

    arrow = [(x * RELOAD_SIZE / 60, y * RELOAD_SIZE / 60)
             for x, y in ((24, 14), (36, 14), (36, 30), (44, 30), (30, 46), (16, 30), (24, 30))]
    reload_face = [circle(RELOAD_SIZE / 2, RELOAD_SIZE / 2, RELOAD_SIZE / 2 - 2, "#2A9D8F", WHITE, 3),
                   polygon(arrow, WHITE)]
    reload_button = pack.button(
        "ExitTileReloadButton", up=reload_face,
        down=[circle(RELOAD_SIZE / 2, RELOAD_SIZE / 2, RELOAD_SIZE / 2 - 2, shade("#2A9D8F", 0.75), WHITE, 3),
              reload_face[1]],
        hit=[circle(RELOAD_SIZE / 2, RELOAD_SIZE / 2, RELOAD_SIZE / 2, "#000000")])

    for tile, left in enumerate(TILE_LEFTS, start=1):
        panel.place("tiles", placeholder, name=f"demo{tile}Ax", frames=every, x=left, y=TILE_TOP)
        field = pack.text_field(f"ExitTileText{tile}", TILE_W, TILE_TEXT_H, TILE_ADDRESS.format(tile), PARENT_SIZE,
                                INK)
        panel.place("tiles", field, name=f"textA{tile}", frames=every, x=left, y=TILE_TEXT_TOP)
        panel.place("tiles", reload_button, name=f"btnLoad{tile}Ax", frames=every,
                    x=left + (TILE_W - RELOAD_SIZE) / 2, y=RELOAD_TOP)

    info = pack.text_field("ExitInfoBox", INFO_W, INFO_H, "", PARENT_SIZE, INK)
    panel.place("tiles", info, name="infoBox", frames=every, x=INFO_X, y=INFO_Y)

    choices = (("button_No", "ExitNoButton", "لا، أبقى هنا", "No, stay", "#2A9D8F"),
               ("button_yes", "ExitYesButton", "نعم، اخرج", "Yes, leave", "#C0392B"),
               ("ourApps1m1", "ExitOurAppsButton", "تطبيقاتنا", "Our apps", "#4D7CC4"))
    for left, (name, symbol, arabic, english, colour) in zip(TILE_LEFTS, choices):
        clip = pack.clip(symbol)
        clip.add_shapes("art", label_card(CHOICE_W, CHOICE_H, arabic, english, colour, ar_size=CHILD_SIZE,
                                          en_size=PARENT_SIZE))
        panel.place("choices", clip, name=name, frames=every, x=left, y=CHOICE_TOP)

    assert CHOICE_TOP + CHOICE_H <= PANEL_Y + PANEL_H <= CONTENT_BOTTOM + 30


# ---------------------------------------------------------------------------------------
# What the logic relies on

EXIT_PANEL_CHILDREN = {
    "button_yes": "clip", "button_No": "clip", "ourApps1m1": "clip",
    "textA1": "text", "textA2": "text", "textA3": "text",
    "demo1Ax": "clip", "demo2Ax": "clip", "demo3Ax": "clip",
    "btnLoad1Ax": "button", "btnLoad2Ax": "button", "btnLoad3Ax": "button",
    "infoBox": "text",
}


def verify(doc: dict) -> None:
    symbols = doc["symbols"]

    def kind(symbol: str) -> str:
        return symbols[symbol].get("kind", "clip")

    def expect(where: str, found: dict, wanted: dict) -> None:
        for name, wanted_kind in wanted.items():
            require(name in found, f"{where}: no instance {name!r}")
            require(kind(found[name]) == wanted_kind, f"{where}: {name!r} is not a {wanted_kind}")

    root = doc["root"]
    menu = _global(doc, MENU_SCENE, MENU_FRAME)
    on_menu = instances_on(doc, root, menu)
    expect("menu frame", on_menu, {name: "button" for name, _ in MENU_BUTTONS} | {"button_x": "clip"})
    require(len(MENU_BUTTONS) == 24, "the menu has 24 buttons")
    require(on_menu.get("ExitClipe") == "Symbol3copy40_59", "menu frame: ExitClipe is not the exit panel")

    panel = symbols["Symbol3copy40_59"]
    require(panel.get("frames", 1) >= 2, "the exit panel needs a frame 2")
    for frame in range(1, panel["frames"] + 1):
        expect(f"exit panel frame {frame}", instances_on(doc, "Symbol3copy40_59", frame), EXIT_PANEL_CHILDREN)

    ad_break = symbols["SymbolWitePcopy4_69"]
    require(ad_break["frames"] >= 48, "the ad-break clip needs 48 frames")
    require(ad_break["labels"].get("EXitPanelWait", 0) > 18, "the wait label must come after frame 18")
    expect("ad-break frame 1", instances_on(doc, "SymbolWitePcopy4_69", 1), {"a": "button"})

    for symbol, _, _ in ROOT_FRAME_BUTTONS:
        expect(symbol, instances_on(doc, symbol, 1), {"a": "button"})
    expect("Symbol118_49", instances_on(doc, "Symbol118_49", 1), {"a": "button"})
    require(symbols["Symbol118_49"]["frames"] >= 23, "Symbol118_49 needs a frame 23")


def _global(doc: dict, scene: str, number: int) -> int:
    first = 1
    for entry in doc["symbols"][doc["root"]]["scenes"]:
        if entry["name"] == scene:
            return first + number - 1
        first += entry["frames"]
    raise KeyError(scene)
