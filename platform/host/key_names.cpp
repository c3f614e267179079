/*
 * Turns a host's key name into the app's key by normalising it and searching a short table; names
 * outside the table pass through as Key::Other.
 */
#include "platform/host/key_names.h"

#include <cctype>

namespace huruf {

namespace {

// The cast is needed because std::tolower is undefined for negative char values, which bytes
// beyond ASCII can be.
std::string lowerDashed(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

AppKey appKeyNamed(std::string_view hostName) {
    // Names as the hosts write them, lower-cased and with dashes for spaces.
    static constexpr struct {
        std::string_view name;
        Key key;
        const char* appName;
    } kKeys[] = {
        {"escape", Key::Back, "back"},      {"backspace", Key::Back, "back"},  {"ac-back", Key::Back, "back"},
        {"browserback", Key::Back, "back"}, {"goback", Key::Back, "back"},     {"menu", Key::Menu, "menu"},
        {"application", Key::Menu, "menu"}, {"contextmenu", Key::Menu, "menu"}, {"f1", Key::Menu, "menu"},
        {"return", Key::Other, "enter"},    {"enter", Key::Other, "enter"},    {"keypad-enter", Key::Other, "enter"},
    };
    // The table holds normalised names, so "AC Back" must become "ac-back" before it can match.
    const std::string name = lowerDashed(hostName);
    for (const auto& k : kKeys)
        if (k.name == name) return {k.key, k.appName};
    return {Key::Other, name};
}

}  // namespace huruf
