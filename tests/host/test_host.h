#pragma once
// The host layer on a pack of the test's own, on a virtual clock, with what reaches the
// outside recorded as lines: the app's log, the advertising SDK's lines, links opened. The
// root stops on its frame 1; a click on its button `b` logs "click" and the key `a` "key a".

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/app_host.h"
#include "platform/runtime/clip.h"
#include "platform/timer/clock.h"
#include "support/test_pack.h"

namespace huruf::test {

struct TestHost : DebugLog, BrowserOpener {
    std::unique_ptr<ContentPack> pack;
    BehaviourRegistry registry;
    VirtualClock clock;
    std::vector<std::string> lines;
    std::unique_ptr<AppHost> host;

    TestHost(const std::string& packJson, bool gateOutsideLinks, bool grownUpEntry = false, RecordStore* store = nullptr)
        : pack(packFromJson(packJson)) {
        addLambdas(registry, "RootClip", {{1, [](Clip& root) {
                                               root.stop();
                                               root.at("b").bind(EventType::Click, "t", [&root](Event&) { say(root, "click"); });
                                               bindKeySteps(root, {{"a", [](Clip& r) { say(r, "key a"); }}});
                                           }}});
        AppHost::Outside outside;
        outside.clock = &clock;
        outside.log = this;
        outside.browser = this;
        outside.adLines = [this](const std::string& line) { lines.push_back(line); };
        outside.gateOutsideLinks = gateOutsideLinks;
        outside.grownUpEntry = grownUpEntry;
        outside.store = store;
        host = std::make_unique<AppHost>(*pack, registry, SimulatedAdOptions{}, std::move(outside));
        host->start();
    }
    void write(std::string_view message) override { lines.emplace_back(message); }
    bool open(const std::string& url) override {
        lines.push_back("open " + url);
        return true;
    }
    void tap(double x, double y) {
        host->pointer(PointerPhase::Down, x, y);
        host->pointer(PointerPhase::Up, x, y);
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

}  // namespace huruf::test
