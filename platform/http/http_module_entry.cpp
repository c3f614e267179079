// The entry of the shared module huruf-http.so.

#include "platform/http/http_module.h"

extern "C" const huruf::ModuleInfo* huruf_module() { return &huruf::curlHttpModule().info; }
