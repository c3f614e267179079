/*
 * Runs fetches on one libcurl multi handle, driven by poll(). getText() and getPicture() fill a
 * Transfer, start() hands it to libcurl and files it under a new number, and the CurlRequest given
 * back cancels by that number. poll() moves the sockets, turns what has advanced or ended into
 * events, and calls those last. A text is finished there, while a picture's bytes go to a worker
 * thread and its Transfer waits in `decoding` until the outcome comes back. The maps have no lock,
 * so calls and the dropping of requests belong on the loop's thread.
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/http/picture_decoding.h"

namespace huruf {

namespace {

enum class Kind { Text, Picture };

// One fetch with its handlers. libcurl keeps raw pointers to this object and to its error buffer,
// so it must stay at one address while `easy` lives; the maps hold it by unique_ptr for that.
struct Transfer {
    std::uint64_t id = 0;
    Kind kind = Kind::Text;
    // Null when the transfer never started or has been released.
    CURL* easy = nullptr;
    std::size_t cap = 0;
    long deadlineMs = 0;
    std::string body;
    bool overCap = false;
    std::uint64_t reported = 0;  // bytes received at the last progress event
    std::string failedToStart;  // set when the transfer never started; reported at the next poll
    char curlError[CURL_ERROR_SIZE] = {};
    TextRequestHandlers text;
    PictureRequestHandlers picture;
};

// Counts the body against its cap as it arrives; returning less than given aborts.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap: with a cap of 65536 and 65000
    // bytes held, a block of 1000 is refused whole.
    if (t.body.size() + n > t.cap) {
        // libcurl reports the abort as a plain write error; the flag lets failure() name the real
        // cause.
        t.overCap = true;
        return 0;
    }
    t.body.append(data, n);
    return n;
}

// Global initialisation belongs to the process, not to a client, so clients made later skip it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Core {
    HttpLimits limits;
    CURLM* multi = nullptr;
    // By a number never used twice, so that a handle whose transfer has ended can never
    // name (and cancel) a later transfer, wherever that one is allocated.
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    // Pictures whose bytes have all arrived, while the worker decodes them.
    std::map<std::uint64_t, std::unique_ptr<Transfer>> decoding;
    std::uint64_t lastId = 0;
    std::unique_ptr<PictureDecoding> decoder;

    ~Core() {
        decoder.reset();  // its worker wakes the multi handle: it goes first
        // The easy handles leave the multi handle before it is cleaned up, the order libcurl asks
        // for.
        for (auto& [id, t] : transfers) release(*t);
        curl_multi_cleanup(multi);
    }

    // Detaches the easy handle before freeing it. Clearing the pointer makes a second call do
    // nothing.
    void release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // A number is in one map at most, and one that has already ended is in neither, so cancelling
    // late does nothing. Decoding itself is not interrupted.
    void cancel(std::uint64_t id) {
        decoding.erase(id);  // its picture, when decoded, finds no one to give it to
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        release(*it->second);
        transfers.erase(it);
    }

    // Does not call a handler even when starting fails: the caller has no request in hand yet, so
    // the reason is stored and the transfer filed like the others for poll() to report.
    std::uint64_t start(const std::string& url, std::unique_ptr<Transfer> owned) {
        Transfer& t = *owned;
        t.id = ++lastId;
        t.easy = curl_easy_init();
        if (!t.easy) {
            t.failedToStart = "cannot start a transfer";
        } else {
            curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Redirects are held to the same protocols, or a server could send the fetch on to
            // another scheme libcurl knows.
            curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
            curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
            curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
            curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
            curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, t.deadlineMs);
            // Refuses an announced length over the cap at once; the write callback counts the rest.
            curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.cap));
            curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, onBody);
            // `t` stays valid after `owned` is moved into the map below, because only the pointer
            // moves, not the Transfer.
            curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
            // Lets poll() get from a finished easy handle back to its Transfer.
            curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
            curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.curlError);
            // Keeps libcurl from using signals for its timeouts, which would not mix with the
            // worker thread.
            curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(t.easy, CURLOPT_USERAGENT, "huruf");
            if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
                curl_easy_cleanup(t.easy);
                t.easy = nullptr;
                t.failedToStart = "cannot start a transfer";
            }
        }
        transfers.emplace(t.id, std::move(owned));
        return t.id;
    }

    // Why a finished transfer failed, or empty when it brought a whole body.
    std::string failure(Transfer& t, CURLcode result) const {
        // Comes first because going over the cap also makes `result` an error, with a less telling
        // text.
        if (t.overCap) return "the body is larger than " + std::to_string(t.cap) + " bytes";
        // The error buffer holds the more exact message but may be left empty; the general text
        // for the code then stands in.
        if (result != CURLE_OK) return t.curlError[0] ? t.curlError : curl_easy_strerror(result);
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // 4xx and 5xx, and anything else that is not a body either (a redirect not followed).
        if (status < 200 || status >= 300) return "the server answered with status " + std::to_string(status);
        return {};
    }

    // Keeps the bytes of an error page from being reported as a picture's progress.
    static bool failedStatus(CURL* easy) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status >= 400;
    }

    // libcurl gives -1 for an unknown length; that becomes the 0 the progress handler expects.
    static std::uint64_t expectedBytes(CURL* easy) {
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length > 0 ? std::uint64_t(length) : 0;
    }

    // Handlers run after the transfers have been updated, so that one of them may start or
    // drop requests.
    void poll() {
        // Each event owns its handler and data, so it can still run once its Transfer has been
        // erased.
        std::vector<std::function<void()>> events;
        for (auto it = transfers.begin(); it != transfers.end();) {
            Transfer& t = *it->second;
            if (t.failedToStart.empty()) {
                ++it;
                continue;
            }
            // failEvent() copies the reason, which would otherwise go with the Transfer erased on
            // the next line.
            events.push_back(failEvent(t, t.failedToStart));
            it = transfers.erase(it);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        // Progress is gathered before finished transfers are read, so a picture's last progress
        // event runs ahead of its completion or failure. The handler is copied, not moved, since
        // it is needed again.
        for (auto& [id, t] : transfers)
            if (t->kind == Kind::Picture && t->easy && t->body.size() != t->reported && !failedStatus(t->easy)) {
                // Remembering the size means a poll that brought no new bytes gives no event.
                t->reported = t->body.size();
                if (t->picture.onProgress)
                    events.push_back([handler = t->picture.onProgress, got = t->reported,
                                      of = expectedBytes(t->easy)] { handler(got, of); });
            }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            if (!raw) continue;
            auto it = transfers.find(raw->id);
            if (it == transfers.end()) continue;
            Transfer& t = *it->second;
            // Must come before release(): the message and the status both belong to the easy
            // handle and are gone once it is removed.
            const std::string why = failure(t, message->data.result);
            release(t);
            if (why.empty() && t.kind == Kind::Picture) {
                decoder->decode(t.id, std::move(t.body));
                // Moves the map node across without touching the Transfer, whose handlers wait
                // there for the outcome. Its body has already gone to the worker.
                decoding.insert(transfers.extract(it));
                continue;
            }
            events.push_back(why.empty() ? textEvent(t) : failEvent(t, why));
            transfers.erase(it);
        }
        // Takes whatever the worker has finished by now; a picture handed over just above may well
        // come out in a later poll.
        for (PictureDecoding::Outcome& outcome : decoder->takeDone()) {
            auto it = decoding.find(outcome.id);
            if (it == decoding.end()) continue;  // dropped while it was decoded
            events.push_back(outcome.picture ? pictureEvent(*it->second, std::move(*outcome.picture))
                                             : failEvent(*it->second, outcome.error));
            decoding.erase(it);
        }
        for (auto& event : events) event();
    }

    // Moves the handler out, as the callers erase the Transfer right after. A missing handler
    // gives an event that does nothing, so poll() can call each one unchecked.
    std::function<void()> failEvent(Transfer& t, const std::string& why) {
        auto& onError = t.kind == Kind::Text ? t.text.onError : t.picture.onError;
        if (!onError) return [] {};
        return [handler = std::move(onError), why] { handler(why); };
    }

    std::function<void()> textEvent(Transfer& t) {
        if (!t.text.onComplete) return [] {};
        return [handler = std::move(t.text.onComplete), body = std::move(t.body)] { handler(body); };
    }

    // The lambda is mutable so that it can move the pixels into the handler; it is good for one
    // call.
    std::function<void()> pictureEvent(Transfer& t, Picture picture) {
        if (!t.picture.onComplete) return [] {};
        return [handler = std::move(t.picture.onComplete), p = std::move(picture)]() mutable { handler(std::move(p)); };
    }
};

namespace {

// Dropping the request drops its transfer; once the client is gone there is nothing to drop.
class CurlRequest final : public HttpRequest {
public:
    CurlRequest(std::weak_ptr<CurlHttpClient::Core> core, std::uint64_t transfer)
        : m_core(std::move(core)), m_transfer(transfer) {}
    ~CurlRequest() override {
        if (auto core = m_core.lock()) core->cancel(m_transfer);
    }

private:
    // Weak, so that a request outliving its client neither keeps the Core alive nor reaches into a
    // destroyed one.
    std::weak_ptr<CurlHttpClient::Core> m_core;
    std::uint64_t m_transfer;
};

}  // namespace

// The order matters: libcurl is initialised before the multi handle is made, and that handle must
// exist before the decoder's wake function captures it.
CurlHttpClient::CurlHttpClient(HttpLimits limits) : m_core(std::make_shared<Core>()) {
    initCurlOnce();
    m_core->limits = limits;
    m_core->multi = curl_multi_init();
    m_core->decoder = std::make_unique<PictureDecoding>(
        ImageLimits{.maxSide = limits.maxPictureSide}, [multi = m_core->multi] { curl_multi_wakeup(multi); });
}

CurlHttpClient::~CurlHttpClient() = default;

// The kind set here decides which handlers poll() uses; cap and deadline must be in place before
// start(), which passes them to libcurl.
std::unique_ptr<HttpRequest> CurlHttpClient::getText(const std::string& url, TextRequestHandlers handlers) {
    auto t = std::make_unique<Transfer>();
    t->kind = Kind::Text;
    t->cap = m_core->limits.maxTextBytes;
    t->deadlineMs = m_core->limits.textDeadlineMs;
    t->text = std::move(handlers);
    return std::make_unique<CurlRequest>(m_core, m_core->start(url, std::move(t)));
}

std::unique_ptr<HttpRequest> CurlHttpClient::getPicture(const std::string& url, PictureRequestHandlers handlers) {
    auto t = std::make_unique<Transfer>();
    t->kind = Kind::Picture;
    t->cap = m_core->limits.maxPictureBytes;
    t->deadlineMs = m_core->limits.pictureDeadlineMs;
    t->picture = std::move(handlers);
    return std::make_unique<CurlRequest>(m_core, m_core->start(url, std::move(t)));
}

void CurlHttpClient::poll() { m_core->poll(); }

// Pictures still being decoded count as well, or a host could stop polling before their handlers
// have run.
bool CurlHttpClient::transfersUnderWay() const { return !m_core->transfers.empty() || !m_core->decoding.empty(); }

void CurlHttpClient::waitForActivity(int timeoutMs) {
    if (!transfersUnderWay()) return;
    // curl_multi_poll also returns early on curl_multi_wakeup, so a decoded picture ends the wait
    // even when no socket is left to watch.
    curl_multi_poll(m_core->multi, nullptr, 0, timeoutMs, nullptr);
}

}  // namespace huruf
