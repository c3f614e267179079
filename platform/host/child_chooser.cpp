/*
 * Shows the children's pictures in a row over the whole stage and records which child was picked.
 * Drawing and hit-testing share pictureBox(), so both follow the record's order and count. While
 * showing, it takes every pointer event; choosing a child ends that.
 */
#include "platform/host/child_chooser.h"

#include <algorithm>

#include "platform/host/card_colours.h"
#include "platform/host/child_picture.h"

namespace huruf {

// Gaps are 0.4 of a picture, so the row fits the stage's width. Two children on 800 by 600: size
// 252, gap 100.8, child 0 at x 450.4, child 1 at 97.6.
StageBox ChildChooser::pictureBox(std::size_t child) const {
    const double count = double(m_record.children().size());
    const double size = std::min(m_height * 0.42, m_width / (count * 1.4));
    const double gap = size * 0.4;
    const double left = (m_width - count * size - (count - 1) * gap) / 2;
    // The first child at the right, where a line of Arabic begins.
    const double x = left + (count - 1 - double(child)) * (size + gap);
    return {x, (m_height - size) / 2, size, size};
}

bool ChildChooser::takesPointer(PointerPhase phase, double x, double y) {
    if (!m_showing) return false;
    int at = -1;
    for (std::size_t child = 0; child < m_record.children().size(); ++child)
        if (pictureBox(child).contains(x, y)) at = int(child);
    switch (phase) {
        case PointerPhase::Down: m_pressed = at; break;
        case PointerPhase::Move: break;
        case PointerPhase::Up:
            // Off every picture `at` is -1, the same as no press, so equality alone would match.
            if (at >= 0 && at == m_pressed) {
                m_record.choose(std::size_t(at));
                m_showing = false;
            }
            m_pressed = -1;
            break;
        case PointerPhase::Cancel: m_pressed = -1; break;
    }
    return true;
}

Overlay ChildChooser::overlay() const {
    Overlay out;
    if (!m_showing) return out;
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, {0, 0, double(m_width), double(m_height)}, card::kPaper));
    for (std::size_t child = 0; child < m_record.children().size(); ++child)
        drawChildPicture(out, m_record.children()[child].picture, pictureBox(child));
    out.bounds = {0, 0, double(m_width), double(m_height)};
    return out;
}

}  // namespace huruf
