/*
 * Provides the module table, whose makeClient builds a CurlHttpClient with the default limits;
 * being static, the table outlives its callers' references.
 */
#include "platform/http/curl_http_client.h"
#include "platform/http/http_module.h"

namespace huruf {

const HttpModule& curlHttpModule() {
    static const HttpModule table{
        .makeClient = []() -> std::unique_ptr<PolledHttpClient> { return std::make_unique<CurlHttpClient>(); },
    };
    return table;
}

}  // namespace huruf
