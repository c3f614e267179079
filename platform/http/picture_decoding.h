#pragma once
// Fetched pictures decoded off the frame loop: one worker thread, started with the first
// picture, decodes them in turn. The loop hands bytes in and takes the outcomes out, both
// on its own thread, so the handlers of a request still run on the loop only.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/image_decoder.h"

namespace huruf {

class PictureDecoding {
public:
    // `wake` is called on the worker after each picture, to wake a loop waiting for activity.
    PictureDecoding(ImageLimits limits, std::function<void()> wake);
    ~PictureDecoding();  // waits for the picture being decoded, drops the others
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    void decode(std::uint64_t id, std::string bytes);

    struct Outcome {
        std::uint64_t id = 0;
        std::optional<Picture> picture;
        std::string error;  // when there is no picture
    };
    // The pictures decoded since the last call.
    std::vector<Outcome> takeDone();

private:
    void work();

    const ImageLimits m_limits;
    const std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_wanted;
    std::deque<std::pair<std::uint64_t, std::string>> m_queue;
    std::vector<Outcome> m_done;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace huruf
