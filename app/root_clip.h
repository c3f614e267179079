#pragma once
// The root clip's frame actions: start-up, the intro, the menu frame, the sub-screens that
// stop or forward, the index pages that show the banner and the lesson scenes.

#include "ads/ad_controller.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

class RootClip : public ClipBehaviour, public AdHost {
public:
    static constexpr const char* kSymbol = "RootClip";

    void frameAction(Clip& self, int frame) override;
    std::optional<std::int32_t> field(std::string_view name) const override;
    AdController* adController() override { return m_ads.get(); }

private:
    void startUp();
    std::unique_ptr<AdController> m_ads;
};

}  // namespace huruf
