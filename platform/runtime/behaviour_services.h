#pragma once
// What frame actions and handlers may reach of the runtime: sounds, timers, keys, the
// pointer, the log, advertising, HTTP, the browser, quitting. The hosts' side (ticks,
// input, posting) stays on the runtime itself, out of a behaviour's reach.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http_client.h"

namespace huruf {

namespace learning {
class LearnerServices;
}

class AdSdk;
class Bitmap;
class Clip;
class Clock;
class DebugLog;
class DisplayObject;
class EventSource;
class Timer;

enum class QuitReason { Confirm, BackKey };

class BehaviourServices {
public:
    virtual void stopAllSounds() = 0;
    virtual DebugLog& log() = 0;
    virtual AdSdk* ads() const = 0;  // null: no advertising on this device
    virtual std::shared_ptr<Timer> createTimer(int intervalMs, int repeatCount) = 0;
    // Application-wide key events.
    virtual EventSource& keys() = 0;
    // The pointer's every down, move, up and cancel at its stage point, wherever it is and
    // whatever it is over, before the press or release that a down or up makes: for
    // behaviours that follow a finger (tracing a letter).
    virtual EventSource& pointerMotion() = 0;
    virtual const Clock& clock() const = 0;
    // The innermost visible object under a stage point, or null.
    virtual DisplayObject* hitTest(double x, double y) const = 0;
    virtual void startDrag(Clip& clip) = 0;
    virtual void stopDrag() = 0;
    // The clip being dragged now, or null.
    virtual const Clip* draggedClip() const = 0;
    virtual void quit(QuitReason reason) = 0;
    virtual void warn(std::string_view message) const = 0;

    // Fetches; each handler runs as a dispatch of its own, never inside the call. Without
    // a network the request fails.
    virtual std::unique_ptr<HttpRequest> fetchText(const std::string& url, TextRequestHandlers handlers) = 0;
    virtual std::unique_ptr<HttpRequest> fetchPicture(const std::string& url, PictureRequestHandlers handlers) = 0;
    // Opens a link in the system's browser; false when there is none or it refused.
    virtual bool openInBrowser(const std::string& url) = 0;
    // A bitmap of decoded pixels, to be added to a clip.
    virtual std::unique_ptr<Bitmap> createBitmap(Picture picture) = 0;
    // The learner record that answers are reported to; null: answers go nowhere.
    virtual learning::LearnerServices* learner() const = 0;

protected:
    ~BehaviourServices() = default;
};

}  // namespace huruf
