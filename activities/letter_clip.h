#pragma once
// The letter clips: each plays its letter's animation when placed and stops on its end
// frame; a tap on the button `tn` plays it again through frame 1 from frame 20.

#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

struct LetterRow {
    std::string_view symbol;
    std::string_view letter;
    int endFrame;
};

std::span<const LetterRow> letterRows();

class LetterClip : public ClipBehaviour {
public:
    static constexpr int kReplayFrame = 20;
    explicit LetterClip(const LetterRow& row) : m_row(row) {}
    void frameAction(Clip& self, int frame) override;

private:
    const LetterRow& m_row;
};

}  // namespace huruf
