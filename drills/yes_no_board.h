#pragma once
// The yes-no board: 28 entries with a no and a yes button each, a finish button and a
// closing run. Every bound button stops all sounds first.

#include "platform/runtime/behaviour.h"

namespace huruf {

class YesNoBoard : public ClipBehaviour {
public:
    void frameAction(Clip& self, int frame) override;

    static constexpr const char* kSymbol = "menue10_912";
    static constexpr int kEntries = 28;
    static constexpr int kBindingFrame = 1;
    static constexpr int kBoardFrame = 11;
    static constexpr int kLastYesRunFrom = 67;  // yes of the last entry plays on from here
    static constexpr int kClosingFrame = 133;
    static constexpr int kStopFrame = 237;

    static constexpr int noFrame(int entry) { return 10 + 2 * entry; }
    static constexpr int yesFrame(int entry) { return 11 + 2 * entry; }

private:
    static void bindButtons(Clip& self);
};

}  // namespace huruf
