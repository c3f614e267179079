"""A board's pages: a clip of our own (class BoardPages) placed inside a board whose entries
do not all fit on the screen at a fingertip's size.

Its frame N is page N. Each frame holds the arrows that lead somewhere from there: `next`
at the left, where a line of Arabic goes on, and `previous` at its right. The class shows
the entries of the page its frame names and hides the others; the content places the
entries of the later pages hidden, so the board's first frame already shows page 1 alone.
"""

from __future__ import annotations

from .builder import ClipSymbol, Pack, polygon, rect, shade, state_fills
from .layout import MIN_TAP

ARROW_W, ARROW_H, ARROW_GAP = 130, MIN_TAP, 16
PAGES_W = 2 * ARROW_W + ARROW_GAP


def _arrow(pack: Pack, name: str, pointing_left: bool, colour: str):
    existing = pack.symbols.get(name)
    if existing is not None:
        return existing
    over_fill, down_fill = state_fills(colour, "#FFFFFF")
    mid, half, reach = ARROW_H / 2, ARROW_H * 0.3, ARROW_W * 0.28
    tip, back = (ARROW_W / 2 - reach, ARROW_W / 2 + reach) if pointing_left else (ARROW_W / 2 + reach,
                                                                                  ARROW_W / 2 - reach)
    stem = back + (tip - back) * 0.45

    def face(fill: str, lift: float) -> list[dict]:
        head = [(tip, mid + lift), (stem, mid - half + lift), (stem, mid + half + lift)]
        shaft = [(stem, mid - half / 2.5 + lift), (back, mid - half / 2.5 + lift), (back, mid + half / 2.5 + lift),
                 (stem, mid + half / 2.5 + lift)]
        return [rect(0, lift, ARROW_W, ARROW_H, fill, shade(colour, 0.7), 3, radius=18),
                polygon(head, "#FFFFFF"), polygon(shaft, "#FFFFFF")]

    return pack.button(name, up=face(colour, 0), over=face(over_fill, 0), down=face(down_fill, 3),
                       hit=[rect(0, 0, ARROW_W, ARROW_H, "#000000")])


def pages_clip(pack: Pack, symbol: str, pages: int, colour: str) -> ClipSymbol:
    clip = pack.clip(symbol, pages)
    clip.layer("arrows")
    next_face = _arrow(pack, f"{symbol}NextFace", True, colour)
    previous_face = _arrow(pack, f"{symbol}PreviousFace", False, colour)
    if pages > 1:
        clip.place("arrows", next_face, name="next", frames=(1, pages - 1), x=0)
        clip.place("arrows", previous_face, name="previous", frames=(2, pages), x=ARROW_W + ARROW_GAP)
    return clip
