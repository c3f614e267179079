#pragma once
// The HTTP client every host fetches with: libcurl's, from the HTTP module, which is loaded
// when the first transfer must move (the exit panel's first fetch), so a run that never
// fetches never maps libcurl and the libraries it brings in.

#include <memory>

#include "platform/host/deferred_http_client.h"

namespace huruf {

std::unique_ptr<DeferredHttpClient> makeModuleHttpClient();

}  // namespace huruf
