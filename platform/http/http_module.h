#pragma once
// The module `http`: the HTTP client on libcurl, and the check of links to open, which reads
// addresses with libcurl's parser. Hosts that should not map libcurl until they fetch load
// it through loadModuleAs<HttpModule>("http", ...).

#include <memory>
#include <string_view>

#include "platform/http/polled_http_client.h"

namespace huruf {

struct HttpModule {
    std::unique_ptr<PolledHttpClient> (*makeClient)();
    bool (*isOpenableLink)(std::string_view url);
};

// The module's table, for code that links the module's library itself.
const HttpModule& curlHttpModule();

}  // namespace huruf
