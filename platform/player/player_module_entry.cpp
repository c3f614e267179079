// The entry of the shared module huruf-player.so.

#include "platform/player/player_module.h"

extern "C" const void* huruf_player_module() { return &huruf::sdlPlayerModule(); }
