#pragma once
// What a key press means to the app: Escape, Backspace and Android's back key are the back
// key; the Menu key and F1 the menu key; any other key goes by its lower-case name.

#include <SDL.h>

#include <string>

#include "platform/events/events.h"

namespace huruf {

struct AppKey {
    Key key = Key::Other;
    std::string name;
};

AppKey appKeyOf(SDL_Keycode code);

}  // namespace huruf
