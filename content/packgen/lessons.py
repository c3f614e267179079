"""The lesson player's content: the index pages of "Scene 2" and the fifty lesson pages.

Each lesson page holds its narration `m01`, the stop/replay control `x1`, the tap items of
its units (course.py) under their own instance names (`a01`..`a30`), what the lesson shows
of each under it, and jump buttons to the previous and next lesson, to the index page that
lists it and to the menu. Each index page lists its lessons and leads to the other index
pages and to the menu. Everything reads from the right: the first item, lesson and page dot
stand rightmost.

The logic finds these clips by symbol and instance name, so the names and the frames the
logic acts on (a narration's end frame, the toggle's two frames) are fixed; the drawing
around them is free.
"""

from .builder import (Pack, bilingual, circle, label_button, picture_beside, polygon, readable_fill, rect, shade,
                      state_fills, text)
from .course import ITEM_LETTERS, WORD_ITEMS, course, full_seconds, narration_steps, planned_seconds
from .verify import instances_on, require
from .layout import (CHILD_SIZE, INDEX_COLOUR, INK, LESSON_COLOUR, MIN_TAP, PARENT_SIZE, STAGE_HEIGHT, STAGE_WIDTH,
                     TAUGHT_SIZE, TITLE_HEIGHT, WHITE)
from .activity_art import word_button
from .pictures import image_shape, picture
from .root import INDEX_PAGES, LESSON_COUNT, lesson_scene
from .shell import HOME_X, HOME_Y, home_button
from .speech_text import WORDS, letter_name, letter_word
from .tables import item_classes, narrations, scene_jumps
from .voices import narrate, report, say, teach

FPS = 24

NARRATIONS = narrations()
NARRATION_TAIL = 12  # frames after the end frame, before the narration wraps to its idle frame 1

TOGGLE = "Symbol11_2659"

ITEM_CLASSES = item_classes()
ITEM_NAMES = tuple(ITEM_CLASSES)
COURSE = course()

# Jump buttons: the menu, each index page by playFrom and by showFrame, each lesson.
_JUMPS = scene_jumps()
HOME_BUTTON = next(j["symbol"] for j in _JUMPS if j["scene"] == "Scene 1")
INDEX_BUTTONS = {  # index page 1..4 (frames 2..5 of "Scene 2") -> (playFrom class, showFrame class)
    page: tuple(next(j["symbol"] for j in _JUMPS if j["scene"] == "Scene 2" and j["frame"] == page + 1
                     and j["move"] == move) for move in ("playFrom", "showFrame"))
    for page in range(1, 5)
}
LESSON_BUTTONS = tuple(  # lesson 1..50 ("Scene 3".."Scene 52")
    next(j["symbol"] for j in _JUMPS if j["scene"] == f"Scene {lesson + 2}") for lesson in range(1, 51)
)

# Lessons listed on each index page.
PAGE_SIZES = (13, 13, 12, 12)

# Extra clips of the lesson player and the lesson page each stands on.
PLAY_RESET_ITEM, PLAY_RESET_LESSON = "Symbol3copy_703", 5
REPLAY_CLIP, REPLAY_LESSON = "Symbol17copy114_2119", 2
TAP_TO_PLAY_CLIP, TAP_TO_PLAY_LESSON = "Symbol17copy5_530", 3

# Layout of a lesson page. The banner is hidden in lessons, so a page takes the stage down to
# its foot.
NARRATION_X, NARRATION_Y, NARRATION_W, NARRATION_H = 60, TITLE_HEIGHT + 12, 800, 110
TOGGLE_X, TOGGLE_Y, TOGGLE_W, TOGGLE_H = 880, NARRATION_Y, 240, 110
EXTRA_X, EXTRA_Y = 1150, NARRATION_Y
ITEM_Y, ITEM_SIZE, ITEM_GAP = 262, 200, 20
ITEMS_W = STAGE_WIDTH - 24          # the width the items of a page spread over
# What the lesson shows of an item is taught: at the smallest size that stays 32 CSS px on a
# phone, so that five items' syllables fit side by side.
SHOWN_SIZE = 66
SHOWN_Y, SHOWN_H = ITEM_Y + ITEM_SIZE + 8, 96   # what the lesson shows of an item, under it
NAV_Y, NAV_W, NAV_H = 650, 260, MIN_TAP + 4
NAV_CAPTION_H = 46
NAV_XS = (50, (STAGE_WIDTH - NAV_W) / 2, STAGE_WIDTH - 50 - NAV_W)  # next lesson, index page, previous lesson

# Layout of an index page: the grid's rows start at its right edge.
GRID_COLUMNS, GRID_W, GRID_H, GRID_GAP = 5, 260, MIN_TAP + 4, 18
# What a lesson button shows of what it teaches.
LESSON_SAMPLE_SIZE = 44
GRID_RIGHT = STAGE_WIDTH - (STAGE_WIDTH - GRID_COLUMNS * GRID_W - (GRID_COLUMNS - 1) * GRID_GAP) / 2
GRID_TOP = TITLE_HEIGHT + 20
TAB_Y, TAB_W, TAB_H, TAB_GAP = 540, 260, MIN_TAP + 4, 30


def contribute(pack: Pack) -> None:
    _check_tables()
    buttons = _jump_buttons(pack)
    toggle = _toggle(pack)
    items = _item_symbols(pack)
    extras = {PLAY_RESET_LESSON: _play_reset_item(pack), REPLAY_LESSON: _replay_clip(pack),
              TAP_TO_PLAY_LESSON: _tap_to_play_clip(pack)}
    _index_pages(pack, buttons)
    for lesson in range(1, LESSON_COUNT + 1):
        _lesson_page(pack, lesson, buttons, toggle, items, extras.get(lesson))


def _check_tables() -> None:
    require(len(NARRATIONS) == LESSON_COUNT and len(LESSON_BUTTONS) == LESSON_COUNT, "one narration and "
            "one jump button per lesson")
    require(len(COURSE) == LESSON_COUNT, f"the course has {len(COURSE)} lessons, not {LESSON_COUNT}")
    taught = [frozenset(unit.key for unit in lesson.units) for lesson in COURSE]
    require(len(set(taught)) == LESSON_COUNT, "two lessons teach the same units")
    for lesson in COURSE:
        names = [unit.instance for unit in lesson.units]
        require(len(names) == len(set(names)), f"lesson {lesson.number}: two units share an item")
    require(len({end for _, end in NARRATIONS}) == LESSON_COUNT, "the narrations' end frames differ")
    require(sum(PAGE_SIZES) == LESSON_COUNT and len(PAGE_SIZES) == INDEX_PAGES, "index pages list every lesson")
    require(len(ITEM_LETTERS) >= len(ITEM_NAMES), "a letter per item")
    for name, (word, _) in WORD_ITEMS.items():
        require(ITEM_CLASSES[name][1] is not None, f"{name} has no second class for the word {word}")


def index_page_of(lesson: int) -> int:
    listed = 0
    for page, size in enumerate(PAGE_SIZES, start=1):
        listed += size
        if lesson <= listed:
            return page
    raise ValueError(lesson)


def lessons_on_page(page: int) -> range:
    first = 1 + sum(PAGE_SIZES[:page - 1])
    return range(first, first + PAGE_SIZES[page - 1])


# ---------------------------------------------------------------------------------------
# Jump buttons

def _jump_buttons(pack: Pack) -> dict[str, str]:
    """Makes every jump button class; returns their symbol names by role."""
    made = {"home": home_button(pack).name}
    for page, (by_play, by_show) in INDEX_BUTTONS.items():
        # The two buttons of a page look alike; which one stands where is a matter of layout.
        made[f"page{page}:play"] = _jump_button(pack, by_play, f"الفهرس {page}", f"Index {page}",
                                                INDEX_COLOUR, TAB_W, TAB_H)
        made[f"page{page}:show"] = _jump_button(pack, by_show, f"الفهرس {page}", f"Index {page}",
                                                shade(INDEX_COLOUR, 0.85), TAB_W, TAB_H)
    for lesson, symbol in enumerate(LESSON_BUTTONS, start=1):
        pack.clip(symbol).place("button", _lesson_face(pack, f"{symbol}_face", lesson), name="a")
        made[f"lesson{lesson}"] = symbol
    return made


def lesson_sample(lesson: int) -> tuple[str, str | None]:
    """What a lesson's button shows of what it teaches, so that a child who cannot read the
    number picks it: a word lesson its word (and the word's picture), a letters lesson its
    letters, any other its first item as the page shows it (بَ بُ بِ, بـ ـبـ ـب)."""
    units = COURSE[lesson - 1].units
    word = next((unit.key.split(":", 1)[1] for unit in units if unit.key.startswith("word:")), None)
    if word:
        return word, word
    if all(unit.key.startswith("letter:") for unit in units):
        return " ".join(unit.key.split(":", 1)[1] for unit in units), None
    return "  ".join(units[0].shown.split()), None


def _lesson_face(pack: Pack, name: str, lesson: int):
    """A lesson's button: what it teaches large, with its picture at the right for a word,
    and the lesson's number small in the left corner for the grown-up."""
    sample, word = lesson_sample(lesson)
    image = picture(pack, word) if word else None
    fill = readable_fill(LESSON_COLOUR, WHITE)
    over_fill, down_fill = state_fills(fill, WHITE)
    number_w = 44
    pictured, label_w = picture_beside(GRID_W, GRID_H, image)

    # Four wide letters (س ش ص ض) fit a button only a size down.
    size = LESSON_SAMPLE_SIZE if len(sample) < 7 else LESSON_SAMPLE_SIZE - 8

    def face(colour: str, lift: float) -> list[dict]:
        return [rect(0, lift, GRID_W, GRID_H, colour, shade(fill, 0.7), 3, radius=18),
                *[dict(shape, y=shape["y"] + lift) for shape in pictured],
                text(number_w, (GRID_H - size * 1.35) / 2 + lift, label_w - number_w - 6, size * 1.35, sample, size,
                     WHITE),
                text(6, 6 + lift, number_w, PARENT_SIZE * 1.4, str(lesson), PARENT_SIZE, WHITE, role="parent")]

    return pack.button(name, up=face(fill, 0), over=face(over_fill, 0), down=face(down_fill, 3),
                       hit=[rect(0, 0, GRID_W, GRID_H, "#000000")])


def _jump_button(pack: Pack, symbol: str, arabic: str, english: str, colour: str, width, height) -> str:
    face = label_button(pack, f"{symbol}_face", width, height, arabic, english, colour, ar_size=CHILD_SIZE,
                        en_size=PARENT_SIZE)
    clip = pack.clip(symbol)
    clip.place("button", face, name="a")
    return symbol


# ---------------------------------------------------------------------------------------
# Index pages

def _index_pages(pack: Pack, buttons: dict[str, str]) -> None:
    root = pack.root
    for page in range(1, INDEX_PAGES + 1):
        frame = root.frame_of("Scene 2", page + 1)
        on_page = (frame, frame)
        for slot, lesson in enumerate(lessons_on_page(page)):
            column, row = slot % GRID_COLUMNS, slot // GRID_COLUMNS
            root.place("controls", buttons[f"lesson{lesson}"], frames=on_page,
                       x=GRID_RIGHT - GRID_W - column * (GRID_W + GRID_GAP), y=GRID_TOP + row * (GRID_H + GRID_GAP))
        # Tabs to the other pages, the first at the right: forward by playFrom, back by
        # showFrame, so that both buttons of every page stand somewhere.
        tabs = [(buttons[f"page{other}:{'play' if other > page else 'show'}"], TAB_W)
                for other in range(1, INDEX_PAGES + 1) if other != page]
        root.place("overlay", buttons["home"], frames=on_page, x=HOME_X, y=HOME_Y)
        x = (STAGE_WIDTH + sum(width for _, width in tabs) + (len(tabs) - 1) * TAB_GAP) / 2
        for symbol, width in tabs:
            x -= width
            root.place("controls", symbol, frames=on_page, x=x, y=TAB_Y)
            x -= TAB_GAP


# ---------------------------------------------------------------------------------------
# Lesson pages

def _lesson_page(pack: Pack, lesson: int, buttons: dict[str, str], toggle: str, items: dict[str, str],
                 extra) -> None:
    root = pack.root
    span = root.scene_span(lesson_scene(lesson))
    root.add_shape("background", rect(0, TITLE_HEIGHT, STAGE_WIDTH, STAGE_HEIGHT - TITLE_HEIGHT, "#F7F0FA"), span)

    root.place("content", _narration(pack, lesson), name="m01", frames=span, x=NARRATION_X, y=NARRATION_Y)
    root.place("controls", toggle, name="x1", frames=span, x=TOGGLE_X, y=TOGGLE_Y)
    if extra is not None:
        root.place("content", extra, frames=span, x=EXTRA_X, y=EXTRA_Y)

    units = COURSE[lesson - 1].units
    # The items spread over the page, so that what the lesson shows under each (a letter's
    # forms, its syllables) has the whole step between them, at the size of what is taught.
    step = ITEMS_W / len(units)
    left = (STAGE_WIDTH - len(units) * step) / 2
    # Arabic reads from the right: the first item stands rightmost.
    for index, unit in enumerate(units):
        cell = left + (len(units) - 1 - index) * step
        x = cell + (step - ITEM_SIZE) / 2
        root.place("content", items[f"{lesson}:{unit.instance}"], name=unit.instance, frames=span, x=x, y=ITEM_Y)
        if unit.shown:
            box_x, box_w = cell + 4, step - 8
            # One space between the forms or syllables, so that five of them fit at that size.
            shown = " ".join(unit.shown.split())
            root.add_shape("content", rect(box_x, SHOWN_Y, box_w, SHOWN_H, WHITE, "#D9C6E0", 2, radius=14), span)
            root.add_shape("content", text(box_x, SHOWN_Y + 2, box_w, SHOWN_H - 4, shown, SHOWN_SIZE, INK,
                                           "center", role="taught"), span)

    # Left to right on the stage; the way through the lessons runs right to left, as Arabic
    # reads: the previous lesson at the right edge, the next one at the left. The course
    # does not wrap round: the first lesson has no previous one and the last no next one.
    root.place("overlay", buttons["home"], frames=span, x=HOME_X, y=HOME_Y)
    row = ((buttons[f"lesson{lesson + 1}"] if lesson < LESSON_COUNT else None, "التالي ←", "Next"),
           (buttons[f"page{index_page_of(lesson)}:{'play' if lesson % 2 else 'show'}"], "الفهرس", "Index"),
           (buttons[f"lesson{lesson - 1}"] if lesson > 1 else None, "→ السابق", "Previous"))
    for x, (symbol, arabic, english) in reversed(list(zip(NAV_XS, row))):
        if symbol is None:
            continue
        root.add_shape("titles", text(x - 20, NAV_Y - NAV_CAPTION_H - 2, NAV_W + 40, NAV_CAPTION_H,
                                      f"{english}  {arabic}", CHILD_SIZE, INK), span)
        root.place("controls", symbol, frames=span, x=x, y=NAV_Y)


def lesson_items(lesson: int) -> list[str]:
    """The item instances of a lesson page, in the order the lesson teaches them."""
    return [unit.instance for unit in COURSE[lesson - 1].units]


def _item_plan() -> dict[str, str]:
    """`lesson:instance` -> class: a letter's card is the class with a button `a`, a word's
    card the instance's other class."""
    return {f"{lesson.number}:{unit.instance}": ITEM_CLASSES[unit.instance][1 if unit.word_item else 0]
            for lesson in COURSE for unit in lesson.units}


def narration_of(lesson: int) -> tuple[str, int]:
    """(class, end frame) of the narration that stands as a lesson's `m01`: the longer a
    lesson has to say, the longer the span of the narration it gets."""
    return _NARRATION_OF[lesson]


_NARRATION_OF = dict(zip(sorted(range(1, LESSON_COUNT + 1), key=lambda k: (full_seconds(COURSE[k - 1]), k)),
                         sorted(NARRATIONS, key=lambda row: row[1])))


# ---------------------------------------------------------------------------------------
# Narration

def _narration(pack: Pack, lesson: int) -> str:
    """`m01`: idle on frame 1; from frame 2 a sound and a progress bar run to the end frame."""
    symbol, end = narration_of(lesson)
    taught = COURSE[lesson - 1]
    clip = pack.clip(symbol, end + NARRATION_TAIL)
    every, running, after = (1, clip.frames), (2, end), (end + 1, clip.frames)
    clip.add_shape("panel", rect(0, 0, NARRATION_W, NARRATION_H, WHITE, LESSON_COLOUR, 3, radius=20), every)
    clip.add_shape("panel", circle(54, 55, 34, LESSON_COLOUR), every)
    clip.add_shape("panel", polygon([(38, 44), (50, 44), (66, 30), (66, 80), (50, 66), (38, 66)], WHITE), every)
    clip.add_shapes("panel", bilingual(106, 4, BAR_W, f"استمع وردد: {taught.section.arabic}",
                                       f"Listen and repeat: {taught.section.english}", INK, CHILD_SIZE, PARENT_SIZE,
                                       0), every)
    clip.add_shape("bar", rect(106, BAR_Y, BAR_W, 14, "#EADCF0", radius=7), every)
    bar = _progress_bar(pack)
    clip.place("bar", bar, frames=running, x=106, y=BAR_Y, scale_x=0.01, tween={"scaleX": (0.01, 1)})
    clip.place("bar", bar, frames=after, x=106, y=BAR_Y)

    # The narration speaks from frame 2 and fills its span up to the end frame, which it
    # must not pass: the end frame belongs to the logic.
    steps, encores = narration_steps(taught, (end - 2) / FPS)
    sound_id = f"narration{lesson:02d}"
    clip.sound(2, teach(pack, sound_id, steps, (end - 2) / FPS, 180 + 6 * lesson, encores))
    report(pack).setdefault("lessons", []).append({
        "lesson": lesson, "narration": sound_id, "symbol": symbol, "endFrame": end, "startFrame": 2,
        "fps": FPS, "section": taught.section.name,
        "units": [{"key": unit.key, "instance": unit.instance, "said": unit.said} for unit in taught.units]})
    return symbol


BAR_W, BAR_Y = NARRATION_W - 130, 88


def _progress_bar(pack: Pack) -> str:
    name = "NarrationProgressBar"
    if name not in pack.symbols:
        bar = pack.clip(name)
        bar.add_shape("art", rect(0, 0, BAR_W, 14, LESSON_COLOUR, radius=7))
    return name


# ---------------------------------------------------------------------------------------
# Stop / replay control

def _toggle(pack: Pack) -> str:
    """`x1`: frame 1 offers `a` (stop) above `b`, which stands on both frames; frame 2 offers `b`."""
    stop = label_button(pack, "NarrationStopButton", TOGGLE_W, TOGGLE_H, "إيقاف", "Stop", "#C0392B",
                        ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
    replay = label_button(pack, "NarrationReplayButton", TOGGLE_W, TOGGLE_H, "إعادة", "Replay", "#2A9D8F",
                          ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
    clip = pack.clip(TOGGLE, 2)
    clip.place("replay", replay, name="b", frames=(1, 2))
    # Covers `b` on frame 1, so a tap there reaches `a`.
    clip.place("stop", stop, name="a", frames=(1, 1))
    return TOGGLE


# ---------------------------------------------------------------------------------------
# Tap items

def _item_symbols(pack: Pack) -> dict[str, str]:
    """Makes the item classes that the lesson pages use; returns `lesson:instance` -> class."""
    plan = _item_plan()
    for name, classes in ITEM_CLASSES.items():
        for with_button, symbol in zip((True, False), classes):
            if symbol in plan.values():
                _item(pack, symbol, name, with_button)
    return plan


def _item(pack: Pack, symbol: str, name: str, with_button: bool) -> None:
    """An item: idle on frame 1; frames 2..last light it up while its own sound plays. The
    class with a button `a` is its letter's card (the letter, its example word; it says the
    letter's name and the word); the class with a plain clip `a` is a word lesson's word."""
    number = int(name[1:])
    colour = readable_fill(("#E76F51", "#2A9D8F", "#4D7CC4", "#9B5DE5", "#F4A259")[number % 5], WHITE)
    if with_button:
        letter = ITEM_LETTERS[number - 1]
        word = letter_word(letter)
        face = [rect(0, 0, ITEM_SIZE, ITEM_SIZE, WHITE, colour, 4, radius=24),
                text(84, 8, 110, 120, letter, 90, colour, "center", role="taught"),
                *_picture(pack, word, 12, 34, 72),
                text(0, 134, ITEM_SIZE, 56, word, CHILD_SIZE + 4, INK, "center")]
        said, sound_id = f"{letter_name(letter)}، {word}", f"item{number:02d}"
    else:
        word, english = WORD_ITEMS[name]
        face = [rect(0, 0, ITEM_SIZE, ITEM_SIZE, "#FFF6DA", colour, 4, radius=24),
                *_picture(pack, word, (ITEM_SIZE - 64) / 2, 6, 64),
                text(0, 64, ITEM_SIZE, 96, word, TAUGHT_SIZE, colour, "center", role="taught"),
                text(0, 160, ITEM_SIZE, 34, english, PARENT_SIZE, INK, "center")]
        said, sound_id = WORDS[word], f"itemWord{number:02d}"
    # The card glows while it speaks, and a little after.
    frames = max(60, round(FPS * (planned_seconds([said]) + 0.8)))

    clip = pack.clip(symbol, frames)
    clip.add_shape("glow", rect(-10, -10, ITEM_SIZE + 20, ITEM_SIZE + 20, "#FFD166", radius=30), (2, frames))
    if with_button:
        target = _item_button(pack, f"LessonItemButton_{name}", face)
    else:
        target = pack.clip(f"LessonItemFace_{name}")
        target.add_shapes("art", face)
    # `a` stands on every frame, so tapping a playing item starts it again.
    clip.place("target", target, name="a")
    for step in range(3):
        clip.add_shape("waves", circle(ITEM_SIZE - 20, 20, 8 + 6 * step, "#FFFFFF00", colour, 3),
                       (2 + step * 4, frames))
    clip.sound(2, say(pack, said, 330 + 22 * number, (frames - 2) / FPS, sound_id=sound_id))


def _picture(pack: Pack, word: str, x, y, size) -> list[dict]:
    """The word's picture as a shape list (empty when the word has none)."""
    image = picture(pack, word)
    return [] if image is None else [image_shape(image, x, y, size)]


def _item_button(pack: Pack, name: str, face: list[dict]):
    existing = pack.symbols.get(name)
    if existing is not None:
        return existing
    pressed = [dict(face[0], fill=shade("#FFFFFF", 0.9)), *face[1:]]
    return pack.button(name, up=face, down=pressed, hit=[rect(0, 0, ITEM_SIZE, ITEM_SIZE, "#000000")])


# ---------------------------------------------------------------------------------------
# Self-contained clips on some lesson pages

def _play_reset_item(pack: Pack) -> str:
    """`Symbol3copy_703`: `a` runs frames 3..641 with a sound; `b` returns it to frame 1."""
    # The song's name at the right, where Arabic starts; its two buttons, then its progress
    # under all three.
    width, button, bar_w = 320, MIN_TAP + 4, 300
    clip = pack.clip(PLAY_RESET_ITEM, 641)
    clip.add_shape("art", rect(0, 0, width, 130, WHITE, "#4D7CC4", 3, radius=16))
    clip.add_shapes("art", bilingual(2 * button + 10, 10, width - 2 * button - 14, "أغنية", "Song", INK,
                                     CHILD_SIZE, PARENT_SIZE, 0), (1, 641))
    clip.add_shape("art", rect(10, 116, bar_w, 8, "#DDE6F5", radius=4))
    bar = pack.clip("PlayResetProgress")
    bar.add_shape("art", rect(0, 0, bar_w, 8, "#4D7CC4", radius=4))
    clip.place("art", bar, frames=(3, 641), x=10, y=116, scale_x=0.01, tween={"scaleX": (0.01, 1)})
    play = label_button(pack, "PlayResetPlayButton", button, button, "شغّل", "Play", "#2A9D8F",
                        ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
    reset = label_button(pack, "PlayResetResetButton", button, button, "جديد", "Reset", "#C0392B",
                         ar_size=CHILD_SIZE, en_size=PARENT_SIZE)
    # Play first, at the right.
    clip.place("buttons", play, name="a", x=button + 8, y=6)
    clip.place("buttons", reset, name="b", x=4, y=6)
    # The song is the alphabet said through, as much of it as the run holds.
    clip.sound(3, narrate(pack, "playResetSong", [letter_name(letter) for letter in ITEM_LETTERS[:28]],
                          (641 - 3) / FPS, 392))
    return PLAY_RESET_ITEM


def _replay_clip(pack: Pack) -> str:
    """`Symbol17copy114_2119`: a star that grows from frame 5 to 80; tapping `tn` replays it."""
    clip = pack.clip(REPLAY_CLIP, 80)
    star = pack.clip("ReplayStar")
    star.add_shape("art", polygon([(60, 0), (74, 42), (120, 42), (82, 68), (96, 112), (60, 84), (24, 112),
                                   (38, 68), (0, 42), (46, 42)], "#FFD166", "#E09F3E", 3))
    # The star grows to half its drawn size, so the tap target fits under it above the items.
    clip.place("art", star, frames=(5, 80), x=0, y=0, scale_x=0.1, scale_y=0.1,
               tween={"scaleX": (0.1, 0.9), "scaleY": (0.1, 0.9)})
    face = pack.clip("ReplayTouchTarget")
    face.add_shape("art", rect(0, 0, 190, 110, "#E8F1F2", "#8FB8C9", 2, radius=14))
    face.add_shapes("art", bilingual(0, 12, 190, "أعد النجمة", "Again", INK, CHILD_SIZE, PARENT_SIZE, 0))
    clip.place("touch", face, name="tn", x=118, y=0)
    return REPLAY_CLIP


def _tap_to_play_clip(pack: Pack) -> str:
    """`Symbol17copy5_530`: tapping `a` plays a short bounce with a chime."""
    clip = pack.clip(TAP_TO_PLAY_CLIP, 36)
    ball = pack.clip("TapToPlayBall")
    ball.add_shape("art", circle(55, 55, 55, "#E76F51", "#9C3D27", 3))
    ball.add_shape("art", text(0, 10, 110, 90, "ب", TAUGHT_SIZE, WHITE, role="taught"))
    clip.place("art", ball, name="a", frames=(1, 36), x=190, y=0)
    clip.add_shapes("art", bilingual(0, 12, 186, "اضغط الكرة", "Tap the ball", INK, CHILD_SIZE, PARENT_SIZE, 0),
                    (1, 36))
    clip.add_shape("art", circle(170, 104, 6, "#E76F51"), (2, 36))
    clip.sound(2, say(pack, letter_name("ب"), 880, 0.5, sound_id="tapToPlayChime"))
    return TAP_TO_PLAY_CLIP


# ---------------------------------------------------------------------------------------
# What the logic relies on

def verify(doc: dict) -> None:
    symbols, root = doc["symbols"], doc["root"]
    scenes = doc["symbols"][root]["scenes"]
    first_frames, first = {}, 1
    for scene in scenes:
        first_frames[scene["name"]] = first
        first += scene["frames"]

    def kind(symbol: str) -> str:
        return symbols[symbol].get("kind", "clip")

    narrations_used, items_used, jumps_reached = set(), set(), set()
    for lesson in range(1, LESSON_COUNT + 1):
        where = f"lesson {lesson}"
        for frame in (0, 1):
            on = instances_on(doc, root, first_frames[lesson_scene(lesson)] + frame)
            narration = on.get("m01")
            require(narration is not None, f"{where}: no m01")
            end = dict(NARRATIONS).get(narration)
            require(end is not None and symbols[narration]["frames"] > end, f"{where}: m01 is not a narration")
            require(any(s["frame"] == 2 for s in symbols[narration].get("sounds", [])), f"{where}: m01 is silent")
            narrations_used.add(narration)
            require(on.get("x1") == TOGGLE, f"{where}: x1 is not the toggle")
            names = [n for n in on if n in ITEM_CLASSES]
            require(len(names) >= 2, f"{where}: fewer than two items")
            for name in names:
                require(on[name] in ITEM_CLASSES[name], f"{where}: {on[name]} stands as {name}")
                with_button = on[name] == ITEM_CLASSES[name][0]
                target = instances_on(doc, on[name], 1).get("a")
                require(target is not None and kind(target) == ("button" if with_button else "clip"),
                        f"{on[name]}: its `a` is of the wrong kind")
                require(any(s["frame"] >= 2 for s in symbols[on[name]].get("sounds", [])), f"{on[name]} is silent")
                items_used.add(on[name])
    require(len(narrations_used) == LESSON_COUNT, "every narration class stands once")
    every_item_class = {c for classes in ITEM_CLASSES.values() for c in classes if c}
    require(items_used == every_item_class, f"item classes never placed: {sorted(every_item_class - items_used)}")

    toggle = instances_on(doc, TOGGLE, 1)
    require(kind(toggle.get("a", TOGGLE)) == "button" and kind(toggle.get("b", TOGGLE)) == "button",
            "the toggle's frame 1 needs buttons a and b")
    require(kind(instances_on(doc, TOGGLE, 2).get("b", TOGGLE)) == "button", "the toggle's frame 2 needs b")

    # Jump buttons reached from the index pages and the lesson pages.
    for scene, count in (("Scene 2", INDEX_PAGES + 1),) + tuple((lesson_scene(k), 2) for k in range(1, 51)):
        for frame in range(first_frames[scene], first_frames[scene] + count):
            clip = symbols[root]
            for layer in clip["layers"]:
                for item in layer:
                    span = item.get("frames", [1, clip["frames"]])
                    if "symbol" in item and span[0] <= frame <= span[1]:
                        jumps_reached.add(item["symbol"])
    wanted = {HOME_BUTTON, *LESSON_BUTTONS, *(s for pair in INDEX_BUTTONS.values() for s in pair)}
    require(wanted <= jumps_reached, f"jump buttons never placed: {sorted(wanted - jumps_reached)}")
    for symbol in wanted:
        require(kind(instances_on(doc, symbol, 1).get("a", symbol)) == "button", f"{symbol}: no button a")
