"""Helpers for the areas' own checks of what the logic needs of their symbols.

The content rules themselves (keys, types, ranges, references) are the app's loader's: the
build runs `huruf --check` on the finished pack.
"""

from __future__ import annotations

from .builder import PackError


def instances_on(doc: dict, symbol: str, frame: int) -> dict[str, str]:
    """Instance name -> symbol name of the named placements that stand on `frame`."""
    clip = doc["symbols"][symbol]
    found = {}
    for layer in clip.get("layers", []):
        for item in layer:
            if "symbol" in item and "name" in item:
                first, last = item.get("frames", [1, clip.get("frames", 1)])
                if first <= frame <= last:
                    found[item["name"]] = item["symbol"]
    return found


def require(condition: bool, problem: str) -> None:
    if not condition:
        raise PackError(problem)
