#!/usr/bin/env python3
"""Writes the characters that the given files use, each once, in code point order: the text
the page's fonts are cut down to (with pyftsubset) besides the ranges the build keeps whole.

    font_text.py OUT FILE...

A file that is not UTF-8 gives what of it is; an absent one is an error.
"""

import sys


def main(argv: list[str]) -> int:
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, sources = argv[1], argv[2:]
    used = set()
    for source in sources:
        try:
            with open(source, encoding="utf-8", errors="ignore") as f:
                used.update(f.read())
        except OSError as e:
            print(f"font_text.py: {source}: {e.strerror}", file=sys.stderr)
            return 1
    # Control characters are drawn by no font; the subsetter takes the rest as they are.
    text = "".join(sorted(c for c in used if c >= " " and c != "\x7f"))
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
