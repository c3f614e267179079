#!/usr/bin/env python3
"""Cuts the default pack's blob into the parts the page fetches (the site's parts/ folder).

The first part holds what the intro and the main menu need: content.json (deflated, as
content.json.z: text is most of what a first visit waits for), the files of rank 0, and
parts.txt (deflated too, as parts.txt.z), which names every later part by its SHA-256 and announces each later file's facts
(a picture's size, a sound's encoding and length), so the app loads before they come. The
other files follow in parts of about PART_BYTES, in the order a child meets them. Every part
is a blob as the app's own and is named by its bytes' SHA-256, so
a new version of the site names anew only the parts that changed.

    pack_parts.py BLOB FACTS OUT

FACTS is huruf_pack_facts's output; OUT gets parts/ and first.txt (the first part's name).
A pack with an Ogg Vorbis sound is refused, naming the sound: the page's module decodes Ogg
Opus and WAV, and no Vorbis.
"""

import hashlib
import json
import os
import sys
import zlib

PART_BYTES = 256 * 1024
ALIGN = 16


def blob_bytes(files: dict[str, bytes]) -> bytes:
    """A blob as content/packgen/emit.py writes the app's: "HURUFPAK", the count, per file its
    path's length and bytes, offset and size (little-endian), then the files on 16-byte
    boundaries."""
    entries = sorted(files.items())
    aligned = lambda n: (n + ALIGN - 1) // ALIGN * ALIGN  # noqa: E731
    offset = aligned(12 + sum(4 + len(p.encode("utf-8")) + 16 for p, _ in entries))
    index, places = bytearray(b"HURUFPAK" + len(entries).to_bytes(4, "little")), []
    for path, data in entries:
        encoded = path.encode("utf-8")
        index += len(encoded).to_bytes(4, "little") + encoded + offset.to_bytes(8, "little") + len(data).to_bytes(8, "little")
        places.append(offset)
        offset = aligned(offset + len(data))
    out = bytearray(index)
    for (_, data), place in zip(entries, places):
        out += bytes(place - len(out)) + data
    return bytes(out)


def read_blob(data: bytes) -> dict[str, bytes]:
    if data[:8] != b"HURUFPAK":
        raise SystemExit("pack_parts.py: not a pack blob")
    count, at, files = int.from_bytes(data[8:12], "little"), 12, {}
    for _ in range(count):
        length = int.from_bytes(data[at:at + 4], "little")
        path = data[at + 4:at + 4 + length].decode("utf-8")
        at += 4 + length
        offset, size = int.from_bytes(data[at:at + 8], "little"), int.from_bytes(data[at + 8:at + 16], "little")
        at += 16
        files[path] = data[offset:offset + size]
    return files


def is_vorbis(data: bytes) -> bool:
    """An Ogg stream whose first packet is Vorbis's identification header."""
    return data[:4] == b"OggS" and b"\x01vorbis" in data[:64]


def vorbis_sounds(files: dict[str, bytes]) -> list[str]:
    """The pack's sounds whose files are Ogg Vorbis, each as "id (path)"."""
    try:
        sounds = json.loads(files["content.json"]).get("sounds", {})
    except (KeyError, ValueError, AttributeError):
        raise SystemExit("pack_parts.py: the pack's content.json cannot be read")
    return [f"{sound_id} ({entry['file']})" for sound_id, entry in sorted(sounds.items())
            if isinstance(entry, dict) and is_vorbis(files.get(entry.get("file"), b""))]


def main() -> int:
    blob_path, facts_path, out = sys.argv[1:4]
    with open(blob_path, "rb") as f:
        files = read_blob(f.read())
    vorbis = vorbis_sounds(files)
    if vorbis:
        raise SystemExit(f"pack_parts.py: the page does not decode Ogg Vorbis; encode in Ogg Opus or WAV: "
                         f"{', '.join(vorbis)}")
    facts = []  # (rank, path, kind, fields)
    with open(facts_path, encoding="utf-8") as f:
        for line in f:
            kind, rank, path, *fields = line.rstrip("\n").split("\t")
            facts.append((int(rank), path, kind, fields))
    first = {path: files[path] for rank, path, _, _ in facts if rank == 0}
    later = sorted((rank, path, kind, fields) for rank, path, kind, fields in facts if rank != 0)
    parts, size = [[]], 0
    for entry in later:
        grown = size + len(files[entry[1]])
        if parts[-1] and grown > PART_BYTES:
            parts.append([])
            grown = len(files[entry[1]])
        parts[-1].append(entry)
        size = grown
    parts = [p for p in parts if p]

    folder = os.path.join(out, "parts")
    os.makedirs(folder, exist_ok=True)
    wanted, table = set(), []
    for index, part in enumerate(parts):
        data = blob_bytes({path: files[path] for _, path, _, _ in part})
        digest = hashlib.sha256(data).hexdigest()
        name = f"parts/{digest[:16]}.bin"
        wanted.add(name)
        write(os.path.join(out, name), data)
        table.append(f"part\t{name}\t{digest}")
        for _, path, kind, fields in part:
            table.append("\t".join([kind, str(index), path, *fields]))
    first["content.json.z"] = zlib.compress(files["content.json"], 9)
    first["parts.txt.z"] = zlib.compress(("\n".join(table) + "\n").encode("utf-8"), 9)
    data = blob_bytes(first)
    name = f"parts/{hashlib.sha256(data).hexdigest()[:16]}.bin"
    wanted.add(name)
    write(os.path.join(out, name), data)
    for old in os.listdir(folder):
        if f"parts/{old}" not in wanted:
            os.remove(os.path.join(folder, old))
    # Written each time: the build takes its time as the parts' own.
    with open(os.path.join(out, "first.txt"), "w", encoding="utf-8") as f:
        f.write(name)
    return 0


def write(path: str, data: bytes) -> None:
    """Leaves an unchanged file untouched, so what depends on it is not made again."""
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    sys.exit(main())
