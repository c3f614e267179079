#include "activities/register.h"

#include "activities/board_catalogue.h"
#include "activities/choice_board.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerActivitiesBehaviours(BehaviourRegistry& registry) {
    registry.addFamily<ChoiceBoard>(boardCatalogue());
}

}  // namespace huruf
