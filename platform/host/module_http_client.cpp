/*
 * Wraps the HTTP module's client in a deferred one, so the module loads at the first poll() that
 * finds requests kept.
 */
#include "platform/host/module_http_client.h"

#include "platform/http/http_module.h"
#include "platform/modules/module_loader.h"

namespace huruf {

std::unique_ptr<DeferredHttpClient> makeModuleHttpClient() {
    return std::make_unique<DeferredHttpClient>([](std::string& problem) -> std::unique_ptr<PolledHttpClient> {
        const HttpModule* http = loadModuleAs<HttpModule>(problem);
        return http ? http->makeClient() : nullptr;
    });
}

}  // namespace huruf
