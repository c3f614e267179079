"""Runs the areas in order and checks what they made."""

from __future__ import annotations

from .areas import AREAS
from .builder import Pack
from .check import check_document
from .layout import BACKGROUND, FPS, STAGE_HEIGHT, STAGE_WIDTH


def build_document() -> tuple[dict, dict[str, bytes]]:
    """The content.json document and the pack's other files."""
    pack = Pack(width=STAGE_WIDTH, height=STAGE_HEIGHT, fps=FPS, background=BACKGROUND)
    for area in AREAS:
        area.contribute(pack)
    for area in AREAS:
        if hasattr(area, "finish"):
            area.finish(pack)
    doc = pack.to_json()
    check_document(doc, pack.files)
    for area in AREAS:
        if hasattr(area, "verify"):
            area.verify(doc)
    return doc, dict(pack.files)
