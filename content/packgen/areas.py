"""The areas that contribute to the default pack, in the order they run.

Each area module has `contribute(pack)`, which adds symbols and sounds and draws onto the
root's frames (and may rename sub-screens with `pack.name_screen`); it may also have
`finish(pack)`, run after every area has contributed, and `verify(doc)` and
`verify_files(doc, files)`, run on the finished content.json document (and its files). Adding an area is one line here.
"""

from . import root, shell
from . import boards, drills
from . import lessons
from . import activity_screens
from . import practice
from . import tracing
from . import instructions
from . import effects, host_voices, pictures, voices

AREAS = (
    root,
    shell,
    lessons,
    drills,
    boards,
    activity_screens,
    practice,
    tracing,
    instructions,  # its finish makes the speaker button with every instruction asked for
    host_voices,
    pictures,  # its finish renders the pictures every other area asked for
    effects,   # and this one the sound effects
    voices,  # last: its finish makes the sounds every other area asked for
)
