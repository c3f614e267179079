"""The voices the hosts say over the app, under ids of their own (platform/host): the card
asking for the phone to be turned says "turn the phone" as it appears."""

from __future__ import annotations

from . import voices
from .builder import Pack

TURN_PHONE = "host_turn_phone"  # TurnCard::kVoiceId


def contribute(pack: Pack) -> None:
    voices.say(pack, "أَدِرِ الْهَاتِفَ", 520.0, 0.8, sound_id=TURN_PHONE)
