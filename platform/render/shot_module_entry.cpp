// The entry of the shared module huruf-render.so.

#include "platform/render/shot_module.h"

extern "C" const huruf::ModuleInfo* huruf_module() { return &huruf::cairoShotModule().info; }
