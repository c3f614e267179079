// The entry of the shared module huruf-render.so.

#include "platform/render/shot_module.h"

extern "C" const void* huruf_render_module() { return &huruf::cairoShotModule(); }
