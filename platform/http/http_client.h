#pragma once
// Fetching over HTTP: whole texts and pictures. A client is driven by its host from the
// frame loop, on the loop's thread, and never blocks a frame; the runtime delivers each of
// its events to behaviours as a dispatch of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/picture.h"

namespace huruf {

struct TextRequestHandlers {
    std::function<void(std::string body)> onComplete;
    std::function<void(std::string reason)> onError;  // the fetch failed: no text arrives
};

struct PictureRequestHandlers {
    // Bytes received so far and bytes announced (0 while the size is unknown).
    std::function<void(std::uint64_t received, std::uint64_t expected)> onProgress;
    std::function<void(Picture picture)> onComplete;
    std::function<void(std::string reason)> onError;  // an input/output error
};

// A request under way. Destroying it cancels it: none of its handlers runs afterwards.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) = 0;
    virtual std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) = 0;
};

}  // namespace huruf
