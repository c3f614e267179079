#!/usr/bin/env python3
"""Builds the default content pack: its folder (content.json and the files it names) and the
blob that the app carries built in.

    build_pack.py --out-folder DIR --out-blob FILE [--voice-cache DIR] [--report FILE]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packgen import PackError, build_document, voices  # noqa: E402
from packgen.emit import blob_bytes, compact_json_bytes, json_bytes  # noqa: E402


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


def write_folder(folder: str, json_data: bytes, files: dict[str, bytes]) -> None:
    """The pack as a folder; files that an earlier build wrote and the pack no longer names go."""
    wanted = {"content.json": json_data, **files}
    for path, data in wanted.items():
        write_if_changed(os.path.join(folder, path), data)
    for base, _, names in os.walk(folder):
        for name in names:
            relative = os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/")
            if relative not in wanted:
                os.remove(os.path.join(base, name))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-folder", required=True, help="the pack's folder: content.json and its files")
    parser.add_argument("--out-blob", required=True, help="where to write the blob built into the app")
    parser.add_argument("--voice-cache", help="where voices made by earlier builds are kept")
    parser.add_argument("--report", help="where to write what the voices say and what each lesson holds, "
                                         "for the tests")
    args = parser.parse_args()
    voices.configure(args.voice_cache)
    try:
        doc, files, report = build_document()
    except PackError as error:
        print(f"build_pack.py: content error: {error}", file=sys.stderr)
        return 1
    write_folder(args.out_folder, json_bytes(doc), files)
    write_if_changed(args.out_blob, blob_bytes(compact_json_bytes(doc), files))
    if args.report:
        write_if_changed(args.report, json.dumps(report, ensure_ascii=False, indent=1).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
