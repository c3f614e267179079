/*
 * Enters the activities' behaviours in the registry under their symbol names. Classes driven by a
 * table go in as a family with their rows; the others go in singly, each with a factory.
 */
#include "activities/register.h"

#include <memory>
#include <string>

#include "activities/apple_basket.h"
#include "activities/board_catalogue.h"
#include "activities/board_pages.h"
#include "activities/choice_board.h"
#include "activities/colouring_page.h"
#include "activities/drag_piece.h"
#include "activities/letter_clip.h"
#include "activities/replay_clip.h"
#include "activities/said_when_shown.h"
#include "activities/say_again_button.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerActivitiesBehaviours(BehaviourRegistry& registry) {
    // A family's behaviours hold a reference to the row they are built from, so the rows must
    // outlive them.
    registry.addFamily<ChoiceBoard>(boardCatalogue());
    registry.addFamily<BoardPages>(pagesRows());
    // The factory makes a new object on each call, so state such as the chosen tint is not shared
    // between them.
    registry.add(std::string(ColouringPage::kSymbol), [] { return std::make_unique<ColouringPage>(); });
    registry.addFamily<LetterClip>(letterRows());
    registry.addFamily<ReplayClip>(replayRows());
    registry.add(std::string(DragPiece::kSymbol), [] { return std::make_unique<DragPiece>(); });
    registry.add(std::string(AppleBasket::kSymbol), [] { return std::make_unique<AppleBasket>(); });
    registry.add(std::string(SayAgainButton::kSymbol), [] { return std::make_unique<SayAgainButton>(); });
    registry.add(std::string(SaidWhenShown::kSymbol), [] { return std::make_unique<SaidWhenShown>(); });
}

}  // namespace huruf
