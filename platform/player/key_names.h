#pragma once
// SDL's keys by the names the host layer reads (platform/host/key_names.h).

#include <SDL.h>

#include "platform/host/key_names.h"

namespace huruf {

AppKey appKeyOf(SDL_Keycode code);

}  // namespace huruf
