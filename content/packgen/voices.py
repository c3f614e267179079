"""The default pack's voices: speech made at build time with espeak-ng's Arabic voice and
encoded to Ogg Vorbis, and the short chords for right and wrong answers.

Areas ask for sounds while they draw (`say`, `narrate`, `chord`); `finish` makes them all
once every area has contributed, in parallel and through a cache in the build tree, so a
rebuild only synthesises what changed. Without espeak-ng or oggenc the build warns once and
every voice falls back to the tone its area gave, so a machine without them still builds.

A narration is speech alone: it starts at its clip's frame 2 and must end by the end frame,
which belongs to the logic. When the speech is longer, it is spoken faster (up to a limit)
and then with fewer phrases, never cut and never stretched past the span.
"""

from __future__ import annotations

import array
import hashlib
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import wave
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from typing import Optional

from .builder import Pack, PackError
from .speech_text import spoken

VOICE = "ar"
RATES = (125, 140, 155, 170)   # words per minute: slow for learners first, faster only to fit
QUALITY = "0"                  # oggenc quality: about 25 kbit/s for this mono speech
EDGE_SILENCE = 0.05            # seconds of silence kept before and after the speech
SILENT = 200                   # samples below this amplitude count as silence
CACHE_FORMAT = 1               # bump when the way a voice is made changes

_cache_dir: Optional[str] = None
_warned = False


def configure(cache_dir: Optional[str]) -> None:
    """Where made voices are kept between builds (None: nowhere)."""
    global _cache_dir
    _cache_dir = cache_dir


@dataclass
class _Request:
    phrases: tuple[str, ...]
    fallback: tuple[float, float]           # (hz, seconds) of the tone used without voices
    fit: Optional[float] = None             # seconds the speech must end within
    chord: Optional[tuple[float, ...]] = None
    lead: Optional[tuple[float, ...]] = None  # a chord struck before the speech


def _requests(pack: Pack) -> dict[str, _Request]:
    found = getattr(pack, "_voice_requests", None)
    if found is None:
        found = {}
        setattr(pack, "_voice_requests", found)
    return found


def _ask(pack: Pack, sound_id: str, request: _Request) -> str:
    requests = _requests(pack)
    earlier = requests.get(sound_id)
    if earlier is not None:
        # The same words asked for again: one sound serves both, with the first fallback tone.
        if (earlier.phrases, earlier.fit, earlier.chord, earlier.lead) != \
                (request.phrases, request.fit, request.chord, request.lead):
            raise PackError(f"voice {sound_id!r} is asked for twice with different words")
        return sound_id
    requests[sound_id] = request
    hz, seconds = request.fallback
    pack.sounds[sound_id] = {"tone": {"hz": round(hz, 2), "seconds": round(seconds, 3)}}
    return sound_id


def say(pack: Pack, text: str, fallback_hz: float, fallback_seconds: float = 0.7,
        sound_id: Optional[str] = None, lead: Optional[tuple[float, ...]] = None) -> str:
    """A sound that says `text` (vowel-marked), after the chord `lead` if given; its id is
    made from what it sounds like unless given."""
    if sound_id is None:
        what = json.dumps([text, lead], ensure_ascii=False).encode("utf-8")
        sound_id = "say_" + hashlib.sha1(what).hexdigest()[:12]
    return _ask(pack, sound_id, _Request((text,), (fallback_hz, fallback_seconds), lead=lead))


def say_label(pack: Pack, label: str, fallback_hz: float, fallback_seconds: float = 0.7,
              lead: Optional[tuple[float, ...]] = None) -> str:
    """A sound that says a label as it is drawn: a letter its name, a digit its number, a
    word itself, with the vowel marks of speech_text."""
    return say(pack, spoken(label), fallback_hz, fallback_seconds, lead=lead)


def narrate(pack: Pack, sound_id: str, phrases: list[str], fit_seconds: float, fallback_hz: float) -> str:
    """A narration of phrases, said in order, that ends within `fit_seconds`; phrases are
    dropped from the end when even the fastest rate does not fit."""
    fallback = (fallback_hz, min(2.0, fit_seconds))
    return _ask(pack, sound_id, _Request(tuple(phrases), fallback, fit=fit_seconds))


def chord(pack: Pack, sound_id: str, notes_hz: tuple[float, ...], seconds: float) -> str:
    """A short chord: the notes struck one after another and held, fading out."""
    return _ask(pack, sound_id, _Request((), (notes_hz[0], seconds), chord=tuple(notes_hz)))


# ---------------------------------------------------------------------------------------
# Making the sounds

def contribute(pack: Pack) -> None:
    pass


def finish(pack: Pack) -> None:
    requests = _requests(pack)
    if not requests:
        return
    tools = _tools()
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        made = dict(zip(requests, pool.map(lambda r: _make(r, tools), requests.values())))
    for sound_id, result in made.items():
        if result is None:
            continue  # keeps the fallback tone
        data, extension = result
        path = f"sounds/{sound_id}.{extension}"
        pack.files[path] = data
        pack.sounds[sound_id] = {"file": path}


def _tools() -> Optional[dict]:
    global _warned
    espeak, oggenc = shutil.which("espeak-ng"), shutil.which("oggenc")
    if espeak and oggenc:
        version = subprocess.run([espeak, "--version"], capture_output=True, text=True).stdout.strip()
        return {"espeak": espeak, "oggenc": oggenc, "version": version}
    if not _warned:
        missing = " and ".join(name for name, path in (("espeak-ng", espeak), ("oggenc", oggenc)) if not path)
        print(f"build_pack.py: warning: {missing} not found; the default pack speaks in tones "
              f"(scripts/setup installs them)", file=sys.stderr)
        _warned = True
    return None


def _make(request: _Request, tools: Optional[dict]):
    if request.chord is not None:
        samples = _chord_samples(request.chord, request.fallback[1])
        if tools is None:
            return _wav_bytes(samples), "wav"
        return _cached(("chord", request.chord, request.fallback[1]), tools,
                       lambda: (_encode(samples, tools), len(samples) / RATE))[0], "ogg"
    if tools is None:
        return None
    phrases = list(request.phrases)
    while phrases:
        for rate in RATES:
            def make():
                samples = _speak(" ".join(_sentence(p) for p in phrases), rate, tools)
                if request.lead:
                    samples = _chord_samples(request.lead, LEAD_SECONDS) + samples
                return _encode(samples, tools), len(samples) / RATE
            data, seconds = _cached(("speech", VOICE, rate, phrases, request.lead), tools, make)
            if request.fit is None or seconds <= request.fit:
                return data, "ogg"
        phrases.pop()
    raise PackError(f"no part of the narration {request.phrases[0]!r} fits in {request.fit:.2f} s")


def _sentence(phrase: str) -> str:
    return phrase if phrase.endswith((".", "،", "!", "؟")) else phrase + "."


def _cached(what: tuple, tools: dict, make) -> tuple[bytes, float]:
    key = hashlib.sha256(json.dumps([CACHE_FORMAT, QUALITY, tools["version"], what],
                                    ensure_ascii=False).encode("utf-8")).hexdigest()
    if _cache_dir:
        base = os.path.join(_cache_dir, key)
        try:
            with open(base + ".ogg", "rb") as data, open(base + ".seconds") as seconds:
                return data.read(), float(seconds.read())
        except (FileNotFoundError, ValueError):
            pass
    data, seconds = make()
    if _cache_dir:
        os.makedirs(_cache_dir, exist_ok=True)
        for suffix, content, mode in ((".ogg", data, "wb"), (".seconds", repr(seconds), "w")):
            temporary = f"{base}{suffix}.{os.getpid()}.{threading.get_ident()}.tmp"
            with open(temporary, mode) as out:
                out.write(content)
            os.replace(temporary, base + suffix)
    return data, seconds


RATE = 22050  # espeak-ng's sample rate; the chords use it too
LEAD_SECONDS = 0.45


def _speak(text: str, rate: int, tools: dict) -> array.array:
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "speech.wav")
        subprocess.run([tools["espeak"], "-v", VOICE, "-s", str(rate), "-w", path, text], check=True,
                       capture_output=True)
        with wave.open(path) as speech:
            if speech.getsampwidth() != 2 or speech.getnchannels() != 1 or speech.getframerate() != RATE:
                raise PackError("espeak-ng wrote speech in an unexpected format")
            samples = array.array("h", speech.readframes(speech.getnframes()))
    return _trim(samples)


def _trim(samples: array.array) -> array.array:
    """Drops the silence espeak-ng leaves around the speech, keeping a short edge."""
    loud = [i for i in range(0, len(samples), 64) if abs(samples[i]) > SILENT]
    if not loud:
        return samples
    edge = int(EDGE_SILENCE * RATE)
    return samples[max(0, loud[0] - edge):min(len(samples), loud[-1] + 64 + edge)]


def _encode(samples: array.array, tools: dict) -> bytes:
    # A fixed serial number keeps the bytes the same from build to build.
    done = subprocess.run([tools["oggenc"], "-Q", "-q", QUALITY, "-s", "1", "-o", "-", "-"],
                          input=_wav_bytes(samples), capture_output=True, check=True)
    return done.stdout


def _wav_bytes(samples: array.array) -> bytes:
    out = io.BytesIO()
    with wave.open(out, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(samples.tobytes())
    return out.getvalue()


def _chord_samples(notes: tuple[float, ...], seconds: float) -> array.array:
    count = int(seconds * RATE)
    stagger = int(0.06 * RATE)
    out = array.array("h", bytes(2 * count))
    for index, hz in enumerate(notes):
        step = 2 * math.pi * hz / RATE
        for i in range(index * stagger, count):
            t = i - index * stagger
            envelope = min(1.0, t / 200) * math.exp(-4.0 * t / count)
            value = out[i] + 0.22 * 32767 * envelope * math.sin(step * t)
            out[i] = max(-32767, min(32767, int(value)))
    return out
