// Application-wide key events: binding order, preventDefault, stopping, default actions
// (the back key quits, the menu key does nothing), and quitting ending the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// The tone lasts ten seconds, so it is still playing when the quit row's late stopAllSounds asks
// for silence.
const std::string kOneFrame = packText(R"("RootClip": {"frames": 1, "sounds": [{"frame": 1, "sound": "s"}]})",
                                       R"("s": {"tone": {"hz": 440, "seconds": 10}})");

// One run in a fresh session. `expected` leaves out the start-up sound line and uses the shortened
// form that the loop below makes from the output.
struct KeyCase {
    const char* name;
    const char* script;
    bool prevent, stop, quitConfirm;  // what the first handler does
    Lines expected;
};

TEST(RuntimeKeys, HandlersInBindingOrderAndTheDefaultActions) {
    const KeyCase cases[] = {
        {"other key: both handlers, no default", "key a\nstate", false, false, false, {"k1 a", "k2 a", "state"}},
        {"menu key does nothing by default", "key menu\nstate", false, false, false, {"k1 menu", "k2 menu", "state"}},
        {"back key quits after its handlers; nothing runs after", "key back\nstate\nkey a", false, false, false,
         {"k1 back", "k2 back", "quit back-key"}},
        {"preventDefault keeps the app running", "key back\nstate", true, false, false, {"k1 back", "k2 back", "state"}},
        {"stop ends the handlers, not the default", "key back\nstate", false, true, false, {"k1 back", "quit back-key"}},
        {"prevent and stop", "key back\nkey menu", true, true, false, {"k1 back", "k1 menu"}},
        {"a handler's own quit ends everything at once", "key a\nstate\ntick", false, false, true, {"k1 a", "quit confirm"}},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        BehaviourRegistry registry;
        addLambdas(registry, "RootClip", {{1, [row](Clip& self) {
                                               Clip* root = &self;
                                               // The handler runs later, when the script presses a
                                               // key, so it keeps its own copy of `row` and a
                                               // pointer to the clip instead of a reference to the
                                               // parameter `self`.
                                               self.runtime().keys().bind(EventType::KeyDown, "onKeyDown1", [root, row](Event& e) {
                                                   say(*root, "k1 " + e.keyName);
                                                   if (row.prevent) e.preventDefault();
                                                   // Stopping does not leave this function; it only
                                                   // keeps the second handler from running. With stop
                                                   // alone, back gives "k1 back" and then "quit
                                                   // back-key".
                                                   if (row.stop) e.stopImmediatePropagation();
                                                   if (row.quitConfirm) {
                                                       root->runtime().quit(QuitReason::Confirm);
                                                       // Steps after the quit call have no effect outside.
                                                       root->runtime().stopAllSounds();
                                                       say(*root, "after quit");
                                                   }
                                               });
                                               self.runtime().keys().bind(EventType::KeyDown, "onKeyDown2", [root](Event& e) {
                                                   say(*root, "k2 " + e.keyName);
                                               });
                                           }}});
        const RunResult r = runHeadless(kOneFrame, row.script, {}, registry);
        // A quit that ends the run before the script is through also gives status 0.
        EXPECT_EQ(r.status, 0);
        // Log lines without their word, state lines as the word alone, the rest as printed.
        Lines got;
        // rfind at position 0 matches only at the start of the line, which makes it a prefix test:
        // "log k1 a" becomes "k1 a", and "quit back-key" passes unchanged.
        for (const std::string& line : r.lines)
            got.push_back(line.rfind("log ", 0) == 0 ? line.substr(4) : line.rfind("state ", 0) == 0 ? "state" : line);
        Lines expected{"sound start s"};  // the root's frame 1 sound at start-up
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        // The whole list is compared, so an extra line fails too: once the back key has quit, the
        // script's remaining "state" and "key a" must leave no output.
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace huruf::test
