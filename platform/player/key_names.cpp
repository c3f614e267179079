/*
 * Looks a key up by SDL's name for its code.
 */
#include "platform/player/key_names.h"

namespace huruf {

AppKey appKeyOf(SDL_Keycode code) { return appKeyNamed(SDL_GetKeyName(code)); }

}  // namespace huruf
