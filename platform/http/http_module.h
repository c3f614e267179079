#pragma once
// The module `http`: the HTTP client on libcurl. Hosts that should not map libcurl until
// they fetch load it through loadModuleAs<HttpModule>(...).

#include <memory>

#include "platform/http/polled_http_client.h"
#include "platform/modules/module_loader.h"

namespace huruf {

struct HttpModule {
    static constexpr const char* kName = "http";
    static constexpr std::uint32_t kVersion = 2;
    ModuleInfo info = moduleInfoOf<HttpModule>();
    std::unique_ptr<PolledHttpClient> (*makeClient)();
};

// The module's table, for code that links the module's library itself.
const HttpModule& curlHttpModule();

}  // namespace huruf
