#include "platform/player/key_names.h"

#include <cctype>

namespace huruf {

AppKey appKeyOf(SDL_Keycode code) {
    static constexpr struct {
        SDL_Keycode code;
        Key key;
        const char* name;
    } kKeys[] = {
        {SDLK_ESCAPE, Key::Back, "back"},   {SDLK_BACKSPACE, Key::Back, "back"}, {SDLK_AC_BACK, Key::Back, "back"},
        {SDLK_MENU, Key::Menu, "menu"},     {SDLK_APPLICATION, Key::Menu, "menu"}, {SDLK_F1, Key::Menu, "menu"},
        {SDLK_RETURN, Key::Other, "enter"}, {SDLK_KP_ENTER, Key::Other, "enter"},
    };
    for (const auto& k : kKeys)
        if (k.code == code) return {k.key, k.name};
    std::string name = SDL_GetKeyName(code);
    for (char& c : name) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return {Key::Other, name};
}

}  // namespace huruf
