// The entry of the shared module huruf-player.so.

#include "platform/player/player_module.h"

extern "C" const huruf::ModuleInfo* huruf_module() { return &huruf::sdlPlayerModule().info; }
