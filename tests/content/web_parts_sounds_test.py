#!/usr/bin/env python3
"""The web build's cutting of a pack into parts (platform/web/pack_parts.py) refuses a pack
with an Ogg Vorbis sound, naming each such sound, and cuts one of Opus, WAV and tones.

    web_parts_sounds_test.py PACK_PARTS_PY VORBIS_FILE
"""

import json
import os
import subprocess
import sys
import tempfile

OPUS = b"OggS\x00\x02" + bytes(22) + b"\x01\x13OpusHead\x01\x01" + bytes(30)
WAV = b"RIFF\x24\x00\x00\x00WAVEfmt " + bytes(28)


def main(argv: list[str]) -> int:
    pack_parts, vorbis_file = argv[1:3]
    sys.path.insert(0, os.path.dirname(pack_parts))
    from pack_parts import blob_bytes  # noqa: E402
    with open(vorbis_file, "rb") as f:
        vorbis = f.read()
    cases = [  # (what, sounds' files, Vorbis sounds the message names or None to pass)
        ("Opus, WAV and a tone", {"say_a": ("a.opus", OPUS), "fx_b": ("b.wav", WAV), "fx_t": None}, None),
        ("a Vorbis effect", {"say_a": ("a.opus", OPUS), "fx_b": ("b.ogg", vorbis)}, ["fx_b (sounds/b.ogg)"]),
        ("Vorbis under an Opus name, twice", {"say_a": ("a.opus", vorbis), "say_c": ("c.opus", vorbis),
                                              "fx_b": ("b.wav", WAV)},
         ["say_a (sounds/a.opus)", "say_c (sounds/c.opus)"]),
    ]
    failures = []
    for what, sounds, named in cases:
        with tempfile.TemporaryDirectory() as folder:
            files, entries, facts = {}, {}, []
            for sound_id, file in sounds.items():
                if file is None:
                    entries[sound_id] = {"tone": {"hz": 440, "seconds": 0.2}}
                    continue
                path = f"sounds/{file[0]}"
                files[path] = file[1]
                entries[sound_id] = {"file": path}
                facts.append(f"sound\t1\t{path}\t3\t48000\t1\t4800\t0.1")
            files["content.json"] = json.dumps({"sounds": entries}).encode()
            facts.append("file\t0\tcontent.json")
            blob, facts_path = os.path.join(folder, "pack.blob"), os.path.join(folder, "facts.txt")
            with open(blob, "wb") as f:
                f.write(blob_bytes(files))
            with open(facts_path, "w", encoding="utf-8") as f:
                f.write("\n".join(facts) + "\n")
            done = subprocess.run([sys.executable, "-B", pack_parts, blob, facts_path, os.path.join(folder, "out")],
                                  capture_output=True, text=True)
            if named is None:
                if done.returncode != 0 or not os.path.exists(os.path.join(folder, "out", "first.txt")):
                    failures.append(f"{what}: refused: {done.stderr.strip()}")
            elif done.returncode == 0:
                failures.append(f"{what}: cut into parts")
            elif not all(n in done.stderr for n in named) or "Ogg Vorbis" not in done.stderr:
                failures.append(f"{what}: the message names not {named}: {done.stderr.strip()}")
            elif os.path.exists(os.path.join(folder, "out", "first.txt")):
                failures.append(f"{what}: refused, but left a first part")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
