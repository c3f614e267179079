"""Pictures of the default pack: colour emoji from the Noto Color Emoji font (SIL Open Font
License), rendered at build time into small PNG files by tools/emoji_pictures.cpp (made palette
PNGs by pngquant where it is installed), and a few
icons of our own, Arabic letters or digits on a tile, drawn by tools/text_icons.cpp.

Use from any area:

    from .pictures import add_picture, has_picture, icon, picture

    picture(pack, "أسد")        # image id of the word's picture, or None when it has none
    add_picture(pack, clip, "أسد", x, y, size, frames=(2, 2), layer="pictures")
                                # draws it in a size x size square at (x, y); False if none
    icon(pack, "home")          # image id of a named icon (menu tiles, buttons); must exist
    icon(pack, "home", LARGE_SIZE)   # the same drawn for a place far larger than a button
    image_shape(image_id, x, y, size)   # the image shape itself, for button faces

Words are looked up as they are written, vowel marks or not ("أَسَدْ" finds "أسد"). Every
picture is one file shared by all the words and places that show it, rendered once at
PICTURE_SIZE pixels (LARGE_SIZE where asked) and scaled by the shape that draws it. The build passes the tool's path
in HURUF_PICTURE_TOOL and HURUF_ICON_TOOL; `finish` renders what the areas asked for.
"""

from __future__ import annotations

import math
import os
import shutil
import subprocess
import tempfile

from .builder import ClipSymbol, Pack, PackError, Span, _num
from .picture_contrast import add_mats, verify_files  # noqa: F401 (verify_files: the area's check)

# Pixels a side of a picture: what most places draw them at or a little more, a few
# kilobytes a file. The loader decodes every picture once to check it, so the pixels of all
# of them are start-up time. The few drawn much larger ask for LARGE_SIZE.
PICTURE_SIZE = 80
LARGE_SIZE = 200

# Word (as drawn, without vowel marks) -> codepoint of its emoji.
PICTURES = {
    # the letters' example words
    "أسد": "1F981", "بطة": "1F986", "تفاحة": "1F34E", "ثعلب": "1F98A", "جمل": "1F42A", "حصان": "1F434",
    "خروف": "1F411", "دب": "1F43B", "ذرة": "1F33D", "ريشة": "1FAB6", "زرافة": "1F992", "سمكة": "1F41F",
    "شمس": "2600", "صاروخ": "1F680", "ضفدع": "1F438", "طائرة": "2708", "ظرف": "2709", "عين": "1F441",
    "غيمة": "2601", "فيل": "1F418", "قمر": "1F319", "كتاب": "1F4D6", "ليمون": "1F34B", "موز": "1F34C",
    "نحلة": "1F41D", "هدية": "1F381", "وردة": "1F339", "يد": "270B",
    # family
    "أب": "1F468", "أم": "1F469", "أخ": "1F466", "أخت": "1F467", "جد": "1F474", "جدة": "1F475",
    # colours
    "أحمر": "1F534", "أزرق": "1F535", "أصفر": "1F7E1", "أخضر": "1F7E2", "أبيض": "26AA", "أسود": "26AB",
    # fruit
    "تفاح": "1F34E", "برتقال": "1F34A", "عنب": "1F347", "فراولة": "1F353", "بطيخ": "1F349", "كرز": "1F352",
    "أناناس": "1F34D", "خوخ": "1F351", "إجاص": "1F350", "كمثرى": "1F350", "جزر": "1F955", "طماطم": "1F345",
    # animals
    "قطة": "1F431", "قط": "1F431", "كلب": "1F436", "فأر": "1F42D", "أرنب": "1F430", "بقرة": "1F42E",
    "دجاجة": "1F414", "ديك": "1F413", "حمار": "1FACF", "نمر": "1F42F", "قرد": "1F412", "ذئب": "1F43A",
    "ثور": "1F402", "عصفور": "1F426", "فراشة": "1F98B", "حلزون": "1F40C", "نملة": "1F41C", "ثعبان": "1F40D",
    "سلحفاة": "1F422", "بومة": "1F989", "حوت": "1F433", "دلفين": "1F42C", "خنفساء": "1FAB2", "نسر": "1F985",
    "يرقة": "1F41B", "طاووس": "1F99A", "ببغاء": "1F99C", "كنغر": "1F998",
    # my body
    "رأس": "1F642", "أذن": "1F442", "أنف": "1F443", "فم": "1F444", "رجل": "1F9B5", "شعر": "1F487",
    "سن": "1F9B7", "قدم": "1F9B6", "لسان": "1F445",
    # the classroom
    "قلم": "270F", "دفتر": "1F4D3", "مسطرة": "1F4CF", "مقص": "2702", "حقيبة": "1F392", "حاسوب": "1F4BB",
    "كرسي": "1FA91", "جرس": "1F514", "باب": "1F6AA", "نافذة": "1FA9F", "ساعة": "23F0", "مدرسة": "1F3EB",
    # food
    "خبز": "1F35E", "ماء": "1F4A7", "حليب": "1F95B", "جبن": "1F9C0", "بيض": "1F95A", "أرز": "1F35A",
    "لحم": "1F969", "سمك": "1F41F", "عسل": "1F36F", "زيتون": "1FAD2", "شاي": "1F375", "عصير": "1F9C3",
    "كعكة": "1F370", "حلوى": "1F36C", "ملح": "1F9C2", "بصل": "1F9C5", "ثوم": "1F9C4",
    # things and places
    "بيت": "1F3E0", "شجرة": "1F333", "سيارة": "1F697", "كرة": "26BD", "بالون": "1F388", "نجمة": "2B50",
    "طبل": "1F941", "قارب": "26F5", "سفينة": "1F6A2", "قطار": "1F686", "زهرة": "1F33C",
    "مفتاح": "1F511", "مظلة": "2602", "جبل": "26F0", "بحر": "1F30A", "نار": "1F525", "ثلج": "2744",
    "مطر": "1F327", "قلب": "2764", "هاتف": "1F4F1", "تاج": "1F451", "خاتم": "1F48D", "حذاء": "1F45F",
    "قميص": "1F455", "قبعة": "1F452", "نظارة": "1F453", "دراجة": "1F6B2", "حافلة": "1F68C", "مصباح": "1F4A1",
    "سرير": "1F6CF", "مسجد": "1F54C", "خيمة": "26FA", "ولد": "1F466", "بنت": "1F467", "طفل": "1F476",
    "طائرة ورقية": "1FA81", "وردة حمراء": "1F339", "ورقة": "1F343", "نخلة": "1F334",
    "دمية": "1FA86", "فرشاة": "1F58C", "ملعقة": "1F944", "كوب": "1F964", "إبريق": "1FAD6", "صحن": "1F37D",
    "مستشفى": "1F3E5", "هلال": "1F319", "وجه": "1F642",
}

# Named icons of menu tiles and buttons -> codepoint.
ICONS = {
    "home": "1F3E0", "menu": "1F3E0", "lessons": "1F4DA", "colouring": "1F3A8",
    "letter_words": "1F4D6", "letter_tree": "1F333", "drag": "1F9FA", "pictures": "1F3AC", "surprises": "1F381",
    "drills": "270F", "quiz": "2753", "family": "1F46A", "fruit": "1F34E",
    "animals": "1F981", "body": "270B", "classroom": "1F392", "food": "1F35E", "music": "1F3B5", "clock": "23F0",
    "star": "2B50", "speaker": "1F50A", "tap": "1F446", "yes": "2705", "no": "274C", "sound": "1F50A",
    "apple": "1F34E", "basket": "1F9FA", "trophy": "1F3C6", "letter_names": "1F5E3", "writing": "1F58D",
    "abacus": "1F9EE", "train": "1F682", "magnifier": "1F50D", "balloon": "1F388",
}

# Named icons of our own -> the Arabic they show on a tile, drawn by tools/text_icons.cpp
# (the emoji font's icons of letters and digits are Latin).
DRAWN_ICONS = {
    "letters": "أ ب ت", "vowels": "بَ بُ بِ", "digits": "١ ٢ ٣", "numbers": "١ ٢ ٣",
}

_MARKS = {chr(c) for c in range(0x064B, 0x0653)} | {"\u0670", "\u0640"}


def plain(word: str) -> str:
    """The word without vowel marks or tatweel, as the table keys it."""
    return "".join(ch for ch in word if ch not in _MARKS).strip()


def has_picture(word: str) -> bool:
    return plain(word) in PICTURES


def picture(pack: Pack, word: str) -> str | None:
    """The image id of the word's picture, added to the pack; None when the word has none."""
    codepoint = PICTURES.get(plain(word))
    return None if codepoint is None else _image(pack, codepoint)


def icon(pack: Pack, name: str, size: int = PICTURE_SIZE) -> str:
    """The image id of a named icon, rendered `size` pixels a side, added to the pack."""
    if name in DRAWN_ICONS:
        return _drawn_icon(pack, name, size)
    if name not in ICONS:
        raise PackError(f"no icon {name!r}; add it to packgen/pictures.py")
    return _image(pack, ICONS[name], size)


def image_shape(image_id: str, x, y, size) -> dict:
    return {"shape": "image", "image": image_id, "x": _num(x), "y": _num(y), "width": _num(size),
            "height": _num(size)}


def add_picture(pack: Pack, clip: ClipSymbol, word: str, x, y, size, frames: Span | None = None,
                layer: str = "pictures") -> bool:
    """Draws the word's picture in the size x size square at (x, y) of `clip`; False (and
    nothing drawn) when the word has no picture."""
    image_id = picture(pack, word)
    if image_id is None:
        return False
    clip.add_shape(layer, image_shape(image_id, x, y, size), frames)
    return True


def _image(pack: Pack, codepoint: str, size: int = PICTURE_SIZE) -> str:
    image_id = f"emoji_{codepoint.lower()}" + ("" if size == PICTURE_SIZE else f"_{size}")
    if image_id not in pack.images:
        pack.images[image_id] = {"file": f"images/{image_id}.png"}
        pack.requests("pictures")[image_id] = (codepoint, size)
    return image_id


def _drawn_icon(pack: Pack, name: str, size: int) -> str:
    image_id = f"icon_{name}" + ("" if size == PICTURE_SIZE else f"_{size}")
    if image_id not in pack.images:
        pack.images[image_id] = {"file": f"images/{image_id}.png"}
        pack.requests("drawn icons")[image_id] = (DRAWN_ICONS[name], size)
    return image_id


# ---------------------------------------------------------------------------------------
# Rendering

def contribute(pack: Pack) -> None:
    pass


def finish(pack: Pack) -> None:
    drawn = drawn_sizes(pack)
    for requests in ("pictures", "drawn icons"):
        wanted = pack.requests(requests)
        for image_id, (what, size) in wanted.items():
            wanted[image_id] = (what, min(size, max(MIN_SIZE, math.ceil(drawn.get(image_id, size) * LARGEST_SCALE))))
    _render(pack, "pictures", "HURUF_PICTURE_TOOL", "the picture renderer (huruf_emoji_pictures)")
    _render(pack, "drawn icons", "HURUF_ICON_TOOL", "the icon painter (huruf_text_icons)")
    add_mats(pack, pack.files)


# Device pixels per stage pixel on the largest screen the app is fitted to: a tablet of
# 1180 x 820 CSS pixels at pixel ratio 2 draws the 1500-pixel stage 2360 device pixels wide.
# A picture is rendered no larger than the most it is drawn there (the loader decodes every
# picture at start-up, and the page fetches each one), and never below MIN_SIZE.
LARGEST_SCALE = 2360 / 1500
MIN_SIZE = 16


def drawn_sizes(pack: Pack) -> dict[str, float]:
    """Image id -> the longest side, in stage pixels, that any of its shapes is drawn at, its
    placements' scales (and their tweens') taken from the root down."""
    symbols = {name: symbol.to_json() for name, symbol in pack.symbols.items()}
    children: dict[str, list[tuple[str, float]]] = {}
    for name, symbol in symbols.items():
        for layer in symbol.get("layers", []):
            for item in layer:
                if "symbol" in item:
                    tween = item.get("tween", {})
                    scale = max(abs(v) for v in (item.get("scaleX", 1), item.get("scaleY", 1),
                                                 *tween.get("scaleX", ()), *tween.get("scaleY", ())))
                    children.setdefault(name, []).append((item["symbol"], scale))
    scales: dict[str, float] = {}

    def reach(name: str, scale: float) -> None:
        if scales.get(name, 0) >= scale:
            return
        scales[name] = scale
        for child, by in children.get(name, ()):
            reach(child, scale * by)

    reach(pack.root_name, 1.0)
    sizes: dict[str, float] = {}
    for name, symbol in symbols.items():
        lists = [symbol.get(state, []) for state in ("up", "over", "down")] + symbol.get("layers", [])
        for shapes in lists:
            for shape in shapes:
                if shape.get("shape") == "image":
                    side = max(shape["width"], shape["height"]) * scales.get(name, 1.0)
                    sizes[shape["image"]] = max(sizes.get(shape["image"], 0), side)
    return sizes


def _render(pack: Pack, requests: str, variable: str, what: str) -> None:
    """Runs a drawing tool on the requested images, one `ID SIZE WHAT` line each."""
    wanted = dict(sorted(pack.requests(requests).items()))
    if not wanted:
        return
    tool = os.environ.get(variable)
    if not tool:
        raise PackError(f"{variable} does not name {what}")
    lines = "".join(f"{image_id} {size} {drawn}\n" for image_id, (drawn, size) in wanted.items())
    with tempfile.TemporaryDirectory() as folder:
        done = subprocess.run([tool, folder], input=lines, capture_output=True, text=True)
        if done.returncode != 0:
            raise PackError(f"{what} failed: {done.stderr.strip()}")
        quantiser = shutil.which("pngquant")
        for image_id in wanted:
            with open(os.path.join(folder, f"{image_id}.png"), "rb") as file:
                pack.files[pack.images[image_id]["file"]] = _palette(file.read(), quantiser)


def _palette(png: bytes, quantiser: str | None) -> bytes:
    """The picture as a palette PNG of at most 256 colours with their alpha, when pngquant
    is there and keeps it close to the full-colour one (its quality 80 or better) and it is
    smaller: a colour emoji has few colours, and so takes some 40% of the bytes. The loader
    expands the palette back to RGBA. pngquant gives the same bytes for the same picture."""
    if not quantiser:
        return png
    done = subprocess.run([quantiser, "--quality=80-100", "--speed", "1", "--strip", "-"], input=png,
                          capture_output=True)
    return done.stdout if done.returncode == 0 and 0 < len(done.stdout) < len(png) else png
