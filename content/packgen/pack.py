"""Runs the areas in order; the app's own loader checks the result (`huruf --check`)."""

from __future__ import annotations

from .areas import AREAS
from .voices import report
from .builder import Pack
from .layout import BACKGROUND, FPS, STAGE_HEIGHT, STAGE_WIDTH


def build_document() -> tuple[dict, dict[str, bytes], dict]:
    """The content.json document, the pack's other files and the report for the tests."""
    pack = Pack(width=STAGE_WIDTH, height=STAGE_HEIGHT, fps=FPS, background=BACKGROUND)
    for area in AREAS:
        area.contribute(pack)
    for area in AREAS:
        if hasattr(area, "finish"):
            area.finish(pack)
    doc = pack.to_json()
    for area in AREAS:
        if hasattr(area, "verify"):
            area.verify(doc)
        if hasattr(area, "verify_files"):
            area.verify_files(doc, pack.files)
    found = report(pack)
    found["textRoles"] = pack.text_roles()
    return doc, dict(pack.files), found
