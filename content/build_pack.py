#!/usr/bin/env python3
"""Builds the default content pack: content.json and the C++ source that embeds it.

    build_pack.py --out-json FILE --out-cpp FILE
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packgen import PackError, build_document  # noqa: E402
from packgen.emit import cpp_source, json_bytes  # noqa: E402


def write_if_changed(path: str, data: bytes) -> None:
    """Leaves an unchanged output untouched, so dependants are not rebuilt for nothing."""
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                os.utime(path)
                return
    except FileNotFoundError:
        pass
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-json", required=True, help="where to write content.json")
    parser.add_argument("--out-cpp", required=True, help="where to write the embedding C++ source")
    args = parser.parse_args()
    try:
        doc, files = build_document()
    except PackError as error:
        print(f"build_pack.py: content error: {error}", file=sys.stderr)
        return 1
    data = json_bytes(doc)
    write_if_changed(args.out_json, data)
    write_if_changed(args.out_cpp, cpp_source(data, files).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
