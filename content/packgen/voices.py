"""The default pack's voices: speech made at build time with espeak-ng's Arabic voice and
encoded to Ogg Opus (a codec made for speech: at 12 kbit/s it keeps the formants and the
fricatives up to 10 kHz that Ogg Vorbis at the same size loses in patches, and its pauses cost
next to nothing), and the short chords for right and wrong answers, in Ogg Opus tuned for
music (effects.opus_music).

Areas ask for sounds while they draw (`say`, `narrate`, `teach`, `chord`); `finish` makes
them all once every area has contributed, in parallel and through a cache in the build tree,
so a rebuild only synthesises what changed. Without espeak-ng, opus-tools (opusenc, opusdec) or sox the build warns
once and every voice falls back to the tone its area gave, so a machine without them still
builds.

Every voice is given to espeak-ng as speech_text.for_synthesiser rewrites it, and is brought
to one loudness (SPEECH_DB of speech RMS, measured by sox over the speech without its
pauses), so that a child never hears one letter much louder than the next.

A narration is speech alone: it starts at its clip's frame 2 and must end by the end frame,
which belongs to the logic. `narrate` speaks faster (up to a limit) and then with fewer
phrases when its speech is longer; `teach` never drops a phrase: it fills the span with
pauses for the child to repeat, stretched or shortened within limits.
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
from .effects import MUSIC_KBITS, opus_music
from .speech_text import for_synthesiser, spoken

VOICE = "ar"
RATES = (125, 140, 155, 170)   # words per minute: slow for learners first, faster only to fit
SPEECH_KBITS = 12              # opusenc's bitrate for speech, wideband still: against 20 it
                               # keeps the band above 7 kHz within 1 dB and the waveform
                               # within 1 dB, and makes a phone's whole first visit 2 MB
                               # lighter (16 and 14 save less than half of that)
OPUS_SET_DTX = 4016            # the encoder's control that sends (almost) nothing in silence
EDGE_SILENCE = 0.05            # seconds of silence kept before and after the speech
SILENT = 200                   # samples below this amplitude count as silence
CACHE_FORMAT = 4               # bump when the way a voice is made changes (the synthesiser's
                               # text is part of every key: a change to it needs no bump)
SPEECH_DB = -20.0              # speech RMS of every voice, in dB of full scale
LEVEL_TOLERANCE_DB = 0.2       # how far a voice's decoded speech may miss SPEECH_DB
PEAK = 0.97                    # the loudest sample a voice may reach after its gain
PHRASE_GAP = 0.3               # seconds between two phrases said one after the other
PAUSE_STRETCH = (0.6, 1.8)     # how far a lesson's pauses may shrink and grow to fill its span
END_MARGIN = 0.4               # seconds a lesson's speech ends before its span does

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
    steps: Optional[tuple] = None           # a lesson: phrases (str) and pauses (seconds)
    encores: tuple = ()                     # further steps a lesson adds while they fit


def report(pack: Pack) -> dict:
    """What the build tells the tests: every voice's texts, marked and as the synthesiser
    gets them, and what the areas add (the lessons, their items and narrations)."""
    found = getattr(pack, "_report", None)
    if found is None:
        found = {"voices": {}}
        setattr(pack, "_report", found)
    return found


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
        if (earlier.phrases, earlier.fit, earlier.chord, earlier.lead, earlier.steps) != \
                (request.phrases, request.fit, request.chord, request.lead, request.steps):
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


def teach(pack: Pack, sound_id: str, steps: list, fit_seconds: float, fallback_hz: float,
          encores: tuple = ()) -> str:
    """A lesson's narration, said the way a teacher does: `steps` are phrases (str) and
    pauses (float seconds, for the child to repeat), all of them said. The pauses grow or
    shrink within PAUSE_STRETCH so the speech ends just before `fit_seconds`; each list of
    steps in `encores` (say it again) is added, in order, if it still fits. A lesson
    that cannot fit even at the fastest rate is a content error."""
    fallback = (fallback_hz, min(2.0, fit_seconds))
    phrases = tuple(step for step in (*steps, *(s for encore in encores for s in encore)) if isinstance(step, str))
    return _ask(pack, sound_id, _Request(phrases, fallback, fit=fit_seconds, steps=tuple(steps),
                                         encores=tuple(tuple(encore) for encore in encores)))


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
    voices = report(pack)["voices"]
    for sound_id, request in requests.items():
        if request.chord is None:
            voices[sound_id] = {"marked": list(request.phrases),
                                "synthesised": [for_synthesiser(p) for p in request.phrases],
                                "lead": LEAD_SECONDS if request.lead else 0}
    tools = _tools()
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        made = dict(zip(requests, pool.map(lambda r: _make(r, tools), requests.values())))
    for sound_id, result in made.items():
        if result is None:
            continue  # keeps the fallback tone
        data, extension, said = result
        voices.get(sound_id, {}).update(said)
        path = f"sounds/{sound_id}.{extension}"
        pack.files[path] = data
        pack.sounds[sound_id] = {"file": path}


def _tools() -> Optional[dict]:
    global _warned
    found = {name: shutil.which(name) for name in ("espeak-ng", "opusenc", "opusdec", "sox")}
    if all(found.values()):
        version = subprocess.run([found["espeak-ng"], "--version"], capture_output=True, text=True).stdout.strip()
        opus = subprocess.run([found["opusenc"], "--version"], capture_output=True, text=True).stdout.split("\n")[0]
        return {"espeak": found["espeak-ng"], "opusenc": found["opusenc"], "opusdec": found["opusdec"],
                "sox": found["sox"], "version": version, "opus version": opus.strip()}
    if not _warned:
        absent = [name for name, path in found.items() if not path]
        missing = ", ".join(absent[:-1]) + " and " + absent[-1] if len(absent) > 1 else absent[0]
        print(f"build_pack.py: warning: {missing} not found; the default pack speaks in tones "
              f"(scripts/setup installs them)", file=sys.stderr)
        _warned = True
    return None


def _make(request: _Request, tools: Optional[dict]):
    if request.chord is not None:
        samples = _chord_samples(request.chord, request.fallback[1])
        if tools is None:
            return _wav_bytes(samples), "wav", {}
        return _cached(("chord", request.chord, request.fallback[1]), tools,
                       lambda: (opus_music(_wav_bytes(samples), tools["opusenc"]), len(samples) / RATE),
                       (*MUSIC_CODEC, tools["opus version"]))[0], "opus", {}
    if tools is None:
        return None
    if request.steps is not None:
        return _make_lesson(request, tools)
    phrases = list(request.phrases)
    while phrases:
        for rate in RATES:
            def make():
                samples = _loudness(_speak(" ".join(_sentence(p) for p in phrases), rate, tools), tools)
                if request.lead:
                    samples = _chord_samples(request.lead, LEAD_SECONDS) + samples
                return _encode_speech(samples, tools), len(samples) / RATE
            data, seconds = _cached(("speech", VOICE, rate, phrases, [for_synthesiser(p) for p in phrases],
                                     request.lead, SPEECH_DB), tools, make, (*SPEECH_CODEC, tools["opus version"]))
            if request.fit is None or seconds <= request.fit:
                return data, "opus", {"phrasesSaid": len(phrases), "seconds": round(seconds, 3)}
        phrases.pop()
    raise PackError(f"no part of the narration {request.phrases[0]!r} fits in {request.fit:.2f} s")


def _make_lesson(request: _Request, tools: dict):
    """Says every step of a lesson, with its pauses stretched to fill the span."""
    room = request.fit - END_MARGIN
    for rate in RATES:
        def make():
            said = {}

            def speech(phrase):
                if phrase not in said:
                    said[phrase] = _speak(_sentence(phrase), rate, tools)
                return said[phrase]

            def length(steps):
                talk = sum(len(speech(s)) / RATE + PHRASE_GAP for s in steps if isinstance(s, str))
                return talk, sum(s for s in steps if not isinstance(s, str))

            talk, pauses = length(request.steps)
            if talk + pauses * PAUSE_STRETCH[0] > room:
                return None
            steps = list(request.steps)
            for encore in request.encores:
                more_talk, more_pauses = length(encore)
                if talk + more_talk + (pauses + more_pauses) * PAUSE_STRETCH[0] > room:
                    continue  # a shorter one after it may still fit
                steps += encore
                talk, pauses = talk + more_talk, pauses + more_pauses
            stretch = min(PAUSE_STRETCH[1], (room - talk) / pauses) if pauses else 1.0
            out = array.array("h")
            for step in steps:
                if isinstance(step, str):
                    out += speech(step) + _silence(PHRASE_GAP)
                else:
                    out += _silence(step * stretch)
            return _encode_speech(_loudness(out, tools), tools), len(out) / RATE
        made = _cached(("lesson", VOICE, rate, request.steps, request.encores,
                        [for_synthesiser(p) for p in request.phrases], round(room, 3), PAUSE_STRETCH,
                        PHRASE_GAP, SPEECH_DB), tools, make, (*SPEECH_CODEC, tools["opus version"]))
        if made is not None:
            data, seconds = made
            return data, "opus", {"seconds": round(seconds, 3)}
    raise PackError(f"the lesson narration {request.phrases[0]!r} does not fit in {request.fit:.2f} s "
                    f"even at {RATES[-1]} words a minute with its pauses shortened")


def _silence(seconds: float) -> array.array:
    return array.array("h", bytes(2 * int(seconds * RATE)))


def _sentence(phrase: str) -> str:
    return phrase if phrase.endswith((".", "،", "!", "؟")) else phrase + "."


def _cached(what: tuple, tools: dict, make, codec: tuple) -> Optional[tuple[bytes, float]]:
    key = hashlib.sha256(json.dumps([CACHE_FORMAT, codec, tools["version"], what],
                                    ensure_ascii=False).encode("utf-8")).hexdigest()
    suffix = ".opus"
    if _cache_dir:
        base = os.path.join(_cache_dir, key)
        try:
            with open(base + suffix, "rb") as data, open(base + ".seconds") as seconds:
                return data.read(), float(seconds.read())
        except (FileNotFoundError, ValueError):
            pass
    made = make()
    if made is None:
        return None  # not kept: cheap to find again, and nothing to store
    data, seconds = made
    if _cache_dir:
        os.makedirs(_cache_dir, exist_ok=True)
        for ending, content, mode in ((suffix, data, "wb"), (".seconds", repr(seconds), "w")):
            temporary = f"{base}{ending}.{os.getpid()}.{threading.get_ident()}.tmp"
            with open(temporary, mode) as out:
                out.write(content)
            os.replace(temporary, base + ending)
    return data, seconds


RATE = 22050  # espeak-ng's sample rate; the chords use it too
LEAD_SECONDS = 0.45


def _speak(text: str, rate: int, tools: dict) -> array.array:
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "speech.wav")
        subprocess.run([tools["espeak"], "-v", VOICE, "-s", str(rate), "-w", path, for_synthesiser(text)],
                       check=True, capture_output=True)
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


def _loudness(samples: array.array, tools: dict) -> array.array:
    """The samples with the gain that brings their speech RMS (sox's, over the speech with its
    pauses taken out) to SPEECH_DB, as far as the peak allows."""
    rms, peak = _speech_level(_wav_bytes(samples), tools)
    if rms <= 0 or peak <= 0:
        return samples
    return _gained(samples, min(10 ** (SPEECH_DB / 20) / rms, PEAK / peak), tools)


def _gained(samples: array.array, gain: float, tools: dict) -> array.array:
    # -R: sox dithers after the gain, with the same noise on every run, so the same speech
    # gives the same bytes from build to build.
    done = subprocess.run([tools["sox"], "-R", "-t", "wav", "-", "-t", "raw", "-e", "signed", "-b", "16", "-",
                           "vol", f"{gain:.6f}"], input=_wav_bytes(samples), capture_output=True, check=True)
    louder = array.array("h")
    louder.frombytes(done.stdout[:len(done.stdout) // 2 * 2])
    return louder


def _speech_level(wav: bytes, tools: dict) -> tuple[float, float]:
    """(speech RMS, peak) as fractions of full scale, by sox's stat with silence removed."""
    done = subprocess.run([tools["sox"], "-t", "wav", "-", "-n", *SPEECH_ONLY, "stat"], input=wav,
                          capture_output=True, check=True)
    figures = {}
    for line in done.stderr.decode("utf-8", "replace").splitlines():
        name, _, value = line.partition(":")
        figures[name.strip()] = value.strip()
    try:
        return float(figures["RMS     amplitude"]), float(figures["Maximum amplitude"])
    except (KeyError, ValueError):
        return 0.0, 0.0


# sox's effect that keeps the speech: leading silence off, and every stretch quieter than
# -45 dB for more than 30 ms taken out.
SPEECH_ONLY = ("silence", "1", "0.03", "-45d", "-1", "0.03", "-45d")


# The speech codec as the cache keys it: a new bitrate or encoder makes the voices again.
SPEECH_CODEC = ("opus", SPEECH_KBITS, "dtx", LEVEL_TOLERANCE_DB)
MUSIC_CODEC = ("opus", MUSIC_KBITS, "music")


def _encode_speech(samples: array.array, tools: dict) -> bytes:
    """The samples in Ogg Opus, at SPEECH_DB as decoded: the codec takes up to a dB from some
    voices and not others, so a voice whose decoded speech misses the level is given the
    difference and encoded again (once: the second pass lands within a tenth of a dB)."""
    data = _opus(samples, tools)
    rms, peak = _speech_level(_decoded(data, tools), tools)
    if rms <= 0 or peak <= 0:
        return data
    gain = min(10 ** (SPEECH_DB / 20) / rms, PEAK / peak)
    if abs(20 * math.log10(gain)) < LEVEL_TOLERANCE_DB:
        return data
    return _opus(_gained(samples, gain, tools), tools)


def _opus(samples: array.array, tools: dict) -> bytes:
    # Mono, tuned for speech. Discontinuous transmission: a lesson's pauses for the child to
    # repeat, coded at the full rate, would take a third of its bytes; the decoder fills them
    # with noise some 80 dB down. A fixed serial number keeps the bytes the same from build
    # to build. The file starts with Opus's header, so the loader reads it as Opus by its
    # bytes.
    done = subprocess.run([tools["opusenc"], "--quiet", "--speech", "--bitrate", str(SPEECH_KBITS),
                           "--set-ctl-int", f"{OPUS_SET_DTX}=1", "--serial", "1", "-", "-"],
                          input=_wav_bytes(samples), capture_output=True, check=True)
    return done.stdout


def _decoded(opus: bytes, tools: dict) -> bytes:
    """The Opus file as the app hears it, in WAV at the voices' rate."""
    done = subprocess.run([tools["opusdec"], "--quiet", "--force-wav", "--rate", str(RATE), "-", "-"], input=opus,
                          capture_output=True, check=True)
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
