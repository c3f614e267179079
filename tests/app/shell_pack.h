#pragma once
// A small pack with the root's full layout (196 frames in 53 scenes) and the instances the
// shell addresses: the menu buttons, the close button, the exit panel, the sub-screen
// buttons, an ad-break clip on "Scene 1" frame 3 and a narration stand-in on every lesson.

#include <string>

namespace huruf::test {

struct ShellPackOptions {
    bool withExitPanel = true;
    bool withMenuButtons = true;
    int adBreakWaitLabelFrame = 30;  // 0: the ad-break clip has no wait label
    int adBreakRootFrame = 66;       // where the ad-break clip stands: "Scene 1" frame 3
};

std::string shellPackJson(const ShellPackOptions& options = {});

}  // namespace huruf::test
