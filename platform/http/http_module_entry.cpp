// The entry of the shared module huruf-http.so.

#include "platform/http/http_module.h"

extern "C" const void* huruf_http_module() { return &huruf::curlHttpModule(); }
