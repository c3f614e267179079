"""The default pack's sound effects: plucked-string notes and chords made at build time with
sox's `synth pluck`, encoded to Ogg Opus with opusenc, tuned for music (`opus_music`, which
the voices' chords use too: the page's module decodes Opus and no Vorbis).

    pluck(pack, "answerRight", ("C5", "E5", "G5", "C6"), seconds=1.0)

makes the sound "fx_answerRight" of the notes struck one after another (`stagger` seconds
apart) and left to ring out; "fx_" tells an effect from a voice. Without sox or opusenc the
sound stays a short tone of its first note, so a machine without them still builds
(scripts/setup installs both).
"""

from __future__ import annotations

import os
import shutil
import subprocess
import tempfile

from .builder import Pack, PackError

LEVEL_DB = -8          # peak level: below the voices, which the effects accompany
FADE_SECONDS = 0.35
RATE = 22050
MUSIC_KBITS = 48       # opusenc's bitrate for plucked strings and chords, mono: their
                       # partials up to 10 kHz keep within a dB of the source's spectrum

_NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note: str) -> float:
    """The frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    name, octave = note[:-1], int(note[-1])
    step = _NOTE_STEPS[name[0]] + (1 if name[1:] == "#" else -1 if name[1:] == "b" else 0)
    return round(440 * 2 ** ((step + 12 * (octave - 4)) / 12), 2)


def pluck(pack: Pack, sound_id: str, notes: tuple[str, ...], seconds: float = 0.9, stagger: float = 0.07) -> str:
    """A plucked chord (or a single note): `notes` struck `stagger` seconds apart; its id."""
    sound_id = "fx_" + sound_id
    request = (tuple(notes), float(seconds), float(stagger))
    earlier = pack.requests("effects").get(sound_id)
    if earlier is not None and earlier != request:
        raise PackError(f"sound effect {sound_id!r} is asked for twice with different notes")
    for note in notes:
        hz(note)  # a bad note name fails here, where it was written
    pack.requests("effects")[sound_id] = request
    pack.sounds[sound_id] = {"tone": {"hz": hz(notes[0]), "seconds": round(min(seconds, 0.5), 3)}}
    return sound_id


def contribute(pack: Pack) -> None:
    pass


def finish(pack: Pack) -> None:
    requests = pack.requests("effects")
    sox, opusenc = shutil.which("sox"), shutil.which("opusenc")
    if not requests or not sox or not opusenc:
        return  # the tones stand
    for sound_id, (notes, seconds, stagger) in sorted(requests.items()):
        path = f"sounds/effects/{sound_id}.opus"
        pack.files[path] = _make(sox, opusenc, notes, seconds, stagger)
        pack.sounds[sound_id] = {"file": path}


def opus_music(wav: bytes, opusenc: str) -> bytes:
    """A WAV file's sound in Ogg Opus, mono, tuned for music at MUSIC_KBITS. A fixed serial
    number keeps the bytes the same from build to build; the file starts with Opus's header,
    so the loader reads it as Opus by its bytes."""
    done = subprocess.run([opusenc, "--quiet", "--music", "--bitrate", str(MUSIC_KBITS), "--serial", "1", "-", "-"],
                          input=wav, capture_output=True, check=True)
    return done.stdout


def _make(sox: str, opusenc: str, notes: tuple[str, ...], seconds: float, stagger: float) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "effect.wav")
        synth = [part for note in notes for part in ("pluck", note)]
        delays = [f"{index * stagger:.3f}" for index in range(len(notes))]
        # -R: the same noise for the strings on every build, so the same bytes.
        command = [sox, "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav, "synth", f"{seconds:.3f}", *synth]
        if len(notes) > 1:
            command += ["delay", *delays, "remix", "-"]
        command += ["fade", "0", f"{seconds:.3f}", f"{FADE_SECONDS:.3f}", "norm", str(LEVEL_DB)]
        subprocess.run(command, check=True, capture_output=True)
        with open(wav, "rb") as made:
            return opus_music(made.read(), opusenc)
