#pragma once
// Loaders: a fetch whose outcome arrives as events bound to the loader by key, like a
// button's. A text loader emits Complete (the body in `data`) or IoError; a picture loader
// emits Progress (bytes loaded and announced), then Complete or IoError. Loading again
// drops the fetch under way, and dropping the loader silences it.

#include <memory>
#include <optional>
#include <string>

#include "platform/events/events.h"
#include "platform/http/http_client.h"

namespace huruf {

class BehaviourServices;

class TextLoader : public EventSource {
public:
    explicit TextLoader(BehaviourServices& runtime) : m_runtime(runtime) {}
    void load(const std::string& url);
    const std::string& data() const { return m_data; }

private:
    BehaviourServices& m_runtime;
    std::unique_ptr<HttpRequest> m_request;
    std::string m_data;
};

class PictureLoader : public EventSource {
public:
    explicit PictureLoader(BehaviourServices& runtime) : m_runtime(runtime) {}
    void load(const std::string& url);
    // The picture once Complete has been emitted; it is handed over once.
    std::optional<Picture> takePicture();

private:
    BehaviourServices& m_runtime;
    std::unique_ptr<HttpRequest> m_request;
    std::optional<Picture> m_picture;
};

}  // namespace huruf
