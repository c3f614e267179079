#pragma once
// Small one-button clips on the sub-screens: the RootFrameButton family moves the root to a
// frame of its current scene; BannerHidingButton hides the banner and shows its own frame 23.

#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

struct RootFrameButtonRow {
    std::string_view symbol;
    int frame;  // of the root's current scene
};

class RootFrameButton : public ClipBehaviour {
public:
    explicit RootFrameButton(const RootFrameButtonRow& row) : m_row(row) {}
    void frameAction(Clip& self, int frame) override;

private:
    const RootFrameButtonRow& m_row;
};

class BannerHidingButton : public ClipBehaviour {
public:
    static constexpr const char* kSymbol = "Symbol118_49";
    void frameAction(Clip& self, int frame) override;
};

void registerRootFrameButtons(BehaviourRegistry& registry);

}  // namespace huruf
