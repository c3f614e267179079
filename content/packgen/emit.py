"""Writes the pack: content.json, and the blob that the app carries built in."""

from __future__ import annotations

import json


def json_bytes(doc: dict) -> bytes:
    """content.json as UTF-8, one shape or placement per line, the same bytes for the same pack."""
    return (_format(doc, 0) + "\n").encode("utf-8")


def compact_json_bytes(doc: dict) -> bytes:
    """content.json without spaces or line breaks, as the app carries it: a fifth smaller, so
    less to keep in memory and to read at start-up."""
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def _one_line(value) -> bool:
    if isinstance(value, dict):
        return "shape" in value or "symbol" in value or "tone" in value or "file" in value
    return not isinstance(value, (list, dict)) or all(not isinstance(v, (list, dict)) for v in value)


def _format(value, depth: int) -> str:
    if _one_line(value) or not value:
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    inner = " " * (depth + 1)
    if isinstance(value, dict):
        parts = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {_format(v, depth + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + " " * depth + "}"
    parts = [inner + _format(v, depth + 1) for v in value]
    return "[\n" + ",\n".join(parts) + "\n" + " " * depth + "]"


BLOB_MAGIC = b"HURUFPAK"
BLOB_ALIGN = 16


def blob_bytes(json_data: bytes, files: dict[str, bytes]) -> bytes:
    """The pack as one file that the program carries in its read-only data (content/embedded_pack.cpp
    reads it): the magic, the entry count, then per entry its path's length and bytes, its
    offset from the start of the blob and its size, all little-endian; then the files, each
    starting on a 16-byte boundary. content.json is the first entry."""
    entries = [("content.json", json_data)] + sorted(files.items())
    index_size = len(BLOB_MAGIC) + 4 + sum(4 + len(path.encode("utf-8")) + 16 for path, _ in entries)
    offset = _aligned(index_size)
    index, places = bytearray(BLOB_MAGIC + len(entries).to_bytes(4, "little")), []
    for path, data in entries:
        encoded = path.encode("utf-8")
        index += len(encoded).to_bytes(4, "little") + encoded
        index += offset.to_bytes(8, "little") + len(data).to_bytes(8, "little")
        places.append(offset)
        offset = _aligned(offset + len(data))
    out = bytearray(index)
    for (_, data), place in zip(entries, places):
        out += bytes(place - len(out)) + data
    return bytes(out)


def _aligned(offset: int) -> int:
    return (offset + BLOB_ALIGN - 1) // BLOB_ALIGN * BLOB_ALIGN
