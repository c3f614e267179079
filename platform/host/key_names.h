#pragma once
// What a key press means to the app, from the name the host's keyboard gives the key (SDL's
// key names in the window, the page's KeyboardEvent.key in the browser): Escape, Backspace
// and a device's back key are the back key; the menu key and F1 the menu key; any other key
// goes by its lower-case name, spaces as dashes ("enter", "a", "page-down").

#include <string>
#include <string_view>

#include "platform/events/events.h"

namespace huruf {

struct AppKey {
    Key key = Key::Other;
    std::string name;
};

AppKey appKeyNamed(std::string_view hostName);

}  // namespace huruf
