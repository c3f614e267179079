#pragma once
// SceneJumpButton: a clip holding one button `a` whose click silences every sound and moves
// the root to one fixed frame of a scene, by playFrom or by showFrame. What happens there is
// that frame's own action; the button touches nothing else.

#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

enum class RootMove { PlayFrom, ShowFrame };

struct SceneJumpRow {
    std::string_view symbol;
    RootMove move;
    std::string_view scene;
    int frame;                     // within the scene
    bool stopSoundsAfter = false;  // the home button silences again once the root has moved
};

// The fifty-nine jump buttons.
std::span<const SceneJumpRow> sceneJumpRows();

class SceneJumpButton : public ClipBehaviour {
public:
    explicit SceneJumpButton(const SceneJumpRow& row) : m_row(&row) {}
    void frameAction(Clip& self, int frame) override;

private:
    static void moveRoot(Clip& self, const SceneJumpRow& row);
    const SceneJumpRow* m_row;
};

}  // namespace huruf
