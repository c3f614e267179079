#include "platform/runtime/loaders.h"

#include "platform/runtime/behaviour_services.h"

namespace huruf {

// A handler may drop its loader while the event runs: nothing here touches the loader
// after emit() returns. Loading again drops the fetch under way before the new one is
// asked for, so that the client never holds both.

namespace {

// A fetch that failed: the loader's input/output error, carrying the reason.
void emitIoError(EventSource& loader, std::string reason) {
    Event event(EventType::IoError);
    event.data = std::move(reason);
    loader.emit(event);
}

}  // namespace

void TextLoader::load(const std::string& url) {
    m_request.reset();
    m_request = m_runtime.fetchText(url, {.onComplete =
                                              [this](std::string body) {
                                                  m_data = std::move(body);
                                                  Event event(EventType::Complete);
                                                  event.data = m_data;
                                                  emit(event);
                                              },
                                          .onError =
                                              [this](std::string reason) { emitIoError(*this, std::move(reason)); }});
}

void PictureLoader::load(const std::string& url) {
    m_picture.reset();
    m_request.reset();
    m_request = m_runtime.fetchPicture(url, {.onProgress =
                                                 [this](std::uint64_t received, std::uint64_t expected) {
                                                     Event event(EventType::Progress);
                                                     event.bytesLoaded = received;
                                                     event.bytesTotal = expected;
                                                     emit(event);
                                                 },
                                             .onComplete =
                                                 [this](Picture picture) {
                                                     m_picture = std::move(picture);
                                                     Event event(EventType::Complete);
                                                     emit(event);
                                                 },
                                             .onError =
                                                 [this](std::string reason) { emitIoError(*this, std::move(reason)); }});
}

std::optional<Picture> PictureLoader::takePicture() {
    std::optional<Picture> picture = std::move(m_picture);
    m_picture.reset();
    return picture;
}

}  // namespace huruf
