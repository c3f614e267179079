"""Sub-screens for the activity clips: the colouring page (reached from the menu's `b001`),
the replay clips on three screens of pictures to tap, and the draggable apples with their
basket. The picture and apple screens are reached from the buttons that move between
sub-screens (on sub-screens 2 and 23); the letter clips stand on the letter names board.
"""

from . import colouring, letter_clips, replay_clips
from .builder import Pack, bilingual
from .verify import require
from .layout import CHILD_SIZE, CONTENT_TOP, INK, PARENT_SIZE, STAGE_WIDTH, TITLE_HEIGHT
from .shell import MENU_SCENE

COLOURING_SCREEN = 3
# "Scene 1" frame: (replay clips by their index in REPLAY_CLIPS, title)
PICTURE_SCREENS = {
    24: (range(0, 8), ("صور تتحرك", "Pictures that move")),
    25: (range(8, 17), ("اضغط لترى", "Tap to see")),
    26: (range(17, 22), ("مفاجآت", "Surprises")),
}
DRAG_SCREEN = 7
PER_ROW = 5
GAP = 24


def contribute(pack: Pack) -> None:
    root = pack.root

    at = root.frame_of(MENU_SCENE, COLOURING_SCREEN)
    pack.name_screen(COLOURING_SCREEN, "التلوين", "Colouring")
    page_y = TITLE_HEIGHT + 10
    root.place("content", colouring.make_page(pack), name="colouringPage", frames=(at, at), x=20, y=page_y)
    root.place("controls", "Symbol118_49", name="revealButton", frames=(at, at), x=20 + colouring.DONE_X,
               y=page_y + colouring.DONE_Y)

    for screen, (indices, (arabic, english)) in PICTURE_SCREENS.items():
        pack.name_screen(screen, arabic, english)
        at = root.frame_of(MENU_SCENE, screen)
        indices = list(indices)
        rows = [indices[i:i + PER_ROW] for i in range(0, len(indices), PER_ROW)]
        # Eight pictures make two rows of four.
        if len(indices) == 8:
            rows = [indices[:4], indices[4:]]
        for row_number, row in enumerate(rows):
            width = len(row) * replay_clips.CARD_W + (len(row) - 1) * GAP
            left = (STAGE_WIDTH - width) / 2
            for column, index in enumerate(row):
                root.place("content", replay_clips.replay_clip(pack, index), name=f"picture{index + 1:02d}",
                           frames=(at, at), x=left + (len(row) - 1 - column) * (replay_clips.CARD_W + GAP),
                           y=CONTENT_TOP + 14 + row_number * (replay_clips.CARD_H + 20))

    pack.name_screen(DRAG_SCREEN, "ضع التفاح في السلة", "Put the apples in the basket")
    at = root.frame_of(MENU_SCENE, DRAG_SCREEN)
    # From the right, as Arabic reads: the apples, then the basket they go to.
    root.add_shapes("titles", bilingual(760, CONTENT_TOP + 20, 620, "اسحب كل تفاحة إلى السلة",
                                        "Drag each apple into the basket", INK, CHILD_SIZE + 4, PARENT_SIZE), (at, at))
    root.place("content", replay_clips.basket(pack), name="basket", frames=(at, at), x=140, y=440)
    piece = replay_clips.drag_piece(pack)
    for index, (x, y) in enumerate(((1220, 400), (1010, 470), (800, 380))):
        root.place("controls", piece, name=f"apple{index + 1}", frames=(at, at), x=x, y=y)


def verify(doc: dict) -> None:
    placed = {item["symbol"] for layer in doc["symbols"][doc["root"]]["layers"] for item in layer if "symbol" in item}
    require(colouring.PAGE in placed, "the colouring page stands on no screen")
    require(replay_clips.DRAG_PIECE in placed, "the draggable piece stands on no screen")
    for symbol, _, _ in replay_clips.REPLAY_CLIPS:
        require(symbol in placed, f"{symbol} stands on no screen")
    colouring.verify(doc)
    letter_clips.verify(doc)
    replay_clips.verify(doc)
