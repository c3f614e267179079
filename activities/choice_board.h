#pragma once
// A choice board: buttons bound on frame 1, each showing one entry frame of the board by
// the steps of its catalogue row; the board waits on its idle frame until a click.

#include <vector>

#include "activities/board_catalogue.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

class ChoiceBoard : public ClipBehaviour {
public:
    explicit ChoiceBoard(const BoardRow& row);
    void frameAction(Clip& self, int frame) override;

private:
    void bindButtons(Clip& self) const;

    const BoardRow& m_row;
    std::vector<BoardEntry> m_entries;
};

}  // namespace huruf
