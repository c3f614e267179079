// The module's functions the page calls (platform/web/page/*.js). One app per page: the
// host lives from huruf_start until the page goes.

#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_all.h"
#include "built_pack_digest.h"
#include "platform/content/content_loader.h"
#include "platform/content/playback_format.h"
#include "platform/sound/kept_sound_bytes.h"
#include "platform/sound/playback_samples.h"
#include "platform/web/voice_stream.h"
#include "platform/web/web_host.h"

namespace {

huruf::BehaviourRegistry& registry() {
    static huruf::BehaviourRegistry r = [] {
        huruf::BehaviourRegistry made;
        huruf::registerAllBehaviours(made);
        return made;
    }();
    return r;
}

std::unique_ptr<huruf::WebHost> g_host;
std::string g_error;
std::string g_scratch;  // the bytes of the last text the page asked for
std::vector<std::int16_t> g_samples;  // the last sound decoded for the page, until it took them
std::string g_problem;                 // what went wrong decoding it, if anything

std::map<int, std::unique_ptr<huruf::VoiceStream>> g_streams;  // by the number the page has
int g_lastStream = 0;

}  // namespace

extern "C" {

// A buffer the page fills (the pack's bytes, a fetched body) before handing it over.
EMSCRIPTEN_KEEPALIVE char* huruf_alloc(int bytes) { return new char[std::size_t(bytes > 0 ? bytes : 1)]; }
EMSCRIPTEN_KEEPALIVE void huruf_free(char* buffer) { delete[] buffer; }

// Whether a pack of SHA-256 `digest` (lowercase hex) is the one this module was built with:
// the page runs no other, since a module and a pack of two versions need not agree.
EMSCRIPTEN_KEEPALIVE int huruf_pack_is_built(const char* digest) {
    return std::string_view(digest) == kBuiltPackDigest ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* huruf_built_pack_digest() { return kBuiltPackDigest; }

// Loads the pack from `bytes` (a buffer from huruf_alloc, taken and kept: the pack's assets
// are views of it); 0 on success, else huruf_error() says why.
EMSCRIPTEN_KEEPALIVE int huruf_load(char* bytes, int length) {
    std::unique_ptr<char[]> blob(bytes);
    try {
        g_host = std::make_unique<huruf::WebHost>(std::move(blob), std::size_t(length > 0 ? length : 0), registry(),
                                                  huruf::SimulatedAdOptions{});
        return 0;
    } catch (const huruf::ContentError& e) {
        g_error = e.what();
    } catch (const std::exception& e) {
        g_error = std::string("content error: ") + e.what();
    }
    g_host.reset();
    return 1;
}
EMSCRIPTEN_KEEPALIVE const char* huruf_error() { return g_error.c_str(); }

// The pack's later parts (none when it came whole): how many, the file of each (relative to
// the page), and whether it came. The page fetches them in the background, and at once one
// the module asks for (huruf_page_part_wanted).
EMSCRIPTEN_KEEPALIVE int huruf_part_count() { return g_host ? g_host->partCount() : 0; }
EMSCRIPTEN_KEEPALIVE const char* huruf_part_file(int index) {
    g_scratch = g_host && index >= 0 && index < g_host->partCount() ? g_host->partFile(index) : "";
    return g_scratch.c_str();
}
EMSCRIPTEN_KEEPALIVE int huruf_part_arrived(int index) { return g_host && g_host->partArrived(index) ? 1 : 0; }
// Takes part `index` from `bytes` (a buffer from huruf_alloc, taken and kept), with their
// SHA-256 (lowercase hex) or null; 0 when it passed its checks, else huruf_error() says why:
// a damaged part is refused as a damaged pack is.
EMSCRIPTEN_KEEPALIVE int huruf_receive_part(int index, char* bytes, int length, const char* digest) {
    std::unique_ptr<char[]> part(bytes);
    if (!g_host) return 1;
    try {
        g_host->receivePart(index, std::move(part), std::size_t(length > 0 ? length : 0), digest);
        return 0;
    } catch (const huruf::ContentError& e) {
        g_error = e.what();
    } catch (const std::exception& e) {
        g_error = std::string("content error: ") + e.what();
    }
    return 1;
}
// Whether the wait card shows; and what the page knows of the files it keeps offline.
EMSCRIPTEN_KEEPALIVE int huruf_waiting() { return g_host && g_host->waiting() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void huruf_kept_offline(int complete) {
    if (g_host) g_host->keptOffline(complete != 0);
}

// Starts the loaded app: the root shows its frame 1 and its clock runs from now.
EMSCRIPTEN_KEEPALIVE void huruf_start() {
    if (g_host) g_host->start();
}

EMSCRIPTEN_KEEPALIVE int huruf_stage_width() { return g_host ? g_host->pack().stage.width : 0; }
EMSCRIPTEN_KEEPALIVE int huruf_stage_height() { return g_host ? g_host->pack().stage.height : 0; }
EMSCRIPTEN_KEEPALIVE double huruf_stage_background() {
    if (!g_host) return 0;
    const huruf::Colour& c = g_host->pack().stage.background;
    return double(std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a);
}

// Runs what is due; 1 when the commands changed.
EMSCRIPTEN_KEEPALIVE int huruf_frame() { return g_host && g_host->frame() ? 1 : 0; }
// Plans the frame on show again, whole (with `forget`, its bitmaps made again); 1 when there is one.
EMSCRIPTEN_KEEPALIVE int huruf_redraw(int forget) { return g_host && g_host->redraw(forget != 0) ? 1 : 0; }
// How many bitmaps the frame shows.
EMSCRIPTEN_KEEPALIVE int huruf_bitmaps_on_show() { return g_host ? int(g_host->commands().bitmapsOnShow()) : 0; }
// Milliseconds until the next frame is due, 0 when one is owed now, -1 when all is still.
EMSCRIPTEN_KEEPALIVE double huruf_next_due_ms() { return g_host ? g_host->msUntilDue() : -1; }
EMSCRIPTEN_KEEPALIVE const double* huruf_commands() { return g_host ? g_host->commands().commands().data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int huruf_command_count() { return g_host ? int(g_host->commands().commands().size()) : 0; }
EMSCRIPTEN_KEEPALIVE int huruf_hand_cursor() { return g_host && g_host->handCursor() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int huruf_has_quit() { return g_host && g_host->hasQuit() ? 1 : 0; }

// The texts the commands name, as UTF-8 bytes: a pointer, its length in huruf_text_length.
EMSCRIPTEN_KEEPALIVE int huruf_text_count() { return g_host ? int(g_host->commands().texts().size()) : 0; }
EMSCRIPTEN_KEEPALIVE const char* huruf_text(int index) { return g_host->commands().texts().at(std::size_t(index)).data(); }
EMSCRIPTEN_KEEPALIVE int huruf_text_length(int index) {
    return int(g_host->commands().texts().at(std::size_t(index)).size());
}

// The pack's picture `index` of the commands: the pixels the loader decoded, RGBA.
namespace {
const huruf::Picture* packPicture(int index) {
    const auto& images = g_host->pack().images;
    auto it = images.find(g_host->commands().images().at(std::size_t(index)));
    return it == images.end() || !it->second.pixels ? nullptr : it->second.pixels.get();
}
}  // namespace
EMSCRIPTEN_KEEPALIVE const unsigned char* huruf_image_pixels(int index) {
    const huruf::Picture* p = packPicture(index);
    return p ? p->rgba.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int huruf_image_width(int index) {
    const huruf::Picture* p = packPicture(index);
    return p ? p->width : 0;
}
EMSCRIPTEN_KEEPALIVE int huruf_image_height(int index) {
    const huruf::Picture* p = packPicture(index);
    return p ? p->height : 0;
}

// A bitmap's RGBA pixels by the id its command gives, and their size.
EMSCRIPTEN_KEEPALIVE const unsigned char* huruf_bitmap_pixels(double id) {
    const huruf::Bitmap* b = g_host->commands().bitmap(std::uint64_t(id));
    return b ? b->rgba().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int huruf_bitmap_width(double id) {
    const huruf::Bitmap* b = g_host->commands().bitmap(std::uint64_t(id));
    return b ? b->pixelWidth() : 0;
}
EMSCRIPTEN_KEEPALIVE int huruf_bitmap_height(double id) {
    const huruf::Bitmap* b = g_host->commands().bitmap(std::uint64_t(id));
    return b ? b->pixelHeight() : 0;
}

// The pack's sounds, and what the page keeps of their decoded audio besides what plays.
EMSCRIPTEN_KEEPALIVE int huruf_sound_count() { return g_host ? g_host->sound().count() : 0; }
EMSCRIPTEN_KEEPALIVE double huruf_sound_kept_bytes() { return double(huruf::kKeptSoundBytes); }

// Sound `index` decoded here, at once, as the window decodes it (there are no threads here
// to decode on): converted to the playback rate in its own channels, 16-bit, interleaved,
// kept until huruf_sound_samples_taken or the next call. The page has this one way to a
// sound's samples and never hands a file to the browser's decoder: the module's decoders
// read every kind the pack may hold in every browser (the browsers' own differ in which Ogg
// codecs they take), and a damaged or lying file meets the same checks and the same
// message as in the window.
EMSCRIPTEN_KEEPALIVE const std::int16_t* huruf_sound_samples(int index) {
    g_samples.clear();
    g_problem.clear();
    if (const huruf::SoundAsset* s = g_host->sound().sound(index)) {
        huruf::PlaybackSamples played = huruf::decodeForPlayback(*s, s->channels);
        g_samples = std::move(played.samples);
        g_problem = std::move(played.problem);
    }
    return g_samples.data();
}
// Where sound `index`'s file lies (0 for a tone) and its bytes: sounds of one file share
// their samples.
EMSCRIPTEN_KEEPALIVE const char* huruf_sound_file(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    return s ? s->file.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int huruf_sound_file_size(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    return s ? int(s->file.size()) : 0;
}
// Empty, or why the sound last decoded (or streamed) plays short or not at all, for the
// page to log.
EMSCRIPTEN_KEEPALIVE const char* huruf_sound_problem() { return g_problem.c_str(); }

// An Ogg Opus voice decoded piece by piece, so that a long one (a lesson's narration takes
// a quarter of a second here) does not hold up the page's frames: the page plays each piece
// as it comes. Other kinds are short, and decoded at once by huruf_sound_samples.
// huruf_sound_stream_open gives a stream's number, or 0 (the sound is of another kind, or
// its file cannot be opened: huruf_sound_samples then says why); huruf_sound_stream_read
// converts at least `frames` more frames of the sound's own rate, and says whether there is
// more; the samples converted so far, at the playback rate, stay in place until
// huruf_sound_stream_close, which leaves what went wrong in huruf_sound_problem.
EMSCRIPTEN_KEEPALIVE int huruf_sound_stream_open(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    if (!s || s->encoding != huruf::SoundEncoding::Opus) return 0;
    try {
        auto stream = std::make_unique<huruf::VoiceStream>(*s);
        g_streams[++g_lastStream] = std::move(stream);
        return g_lastStream;
    } catch (const std::exception&) {
        return 0;
    }
}
EMSCRIPTEN_KEEPALIVE int huruf_sound_stream_read(int id, int frames) {
    const auto found = g_streams.find(id);
    return found != g_streams.end() && found->second->read(std::uint64_t(frames > 0 ? frames : 1)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const std::int16_t* huruf_sound_stream_samples(int id) {
    const auto found = g_streams.find(id);
    return found != g_streams.end() ? found->second->converted().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int huruf_sound_stream_sample_count(int id) {
    const auto found = g_streams.find(id);
    return found != g_streams.end() ? int(found->second->converted().size()) : 0;
}
EMSCRIPTEN_KEEPALIVE void huruf_sound_stream_close(int id) {
    const auto found = g_streams.find(id);
    g_problem = found != g_streams.end() ? found->second->problem() : "";
    if (found != g_streams.end()) g_streams.erase(found);
}
EMSCRIPTEN_KEEPALIVE int huruf_sound_sample_count() { return int(g_samples.size()); }
EMSCRIPTEN_KEEPALIVE void huruf_sound_samples_taken() { std::vector<std::int16_t>().swap(g_samples); }
EMSCRIPTEN_KEEPALIVE double huruf_sound_seconds(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    return s ? s->seconds : 0;
}
EMSCRIPTEN_KEEPALIVE int huruf_sound_rate() { return huruf::content::kPlaybackRate; }
EMSCRIPTEN_KEEPALIVE int huruf_sound_channels(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    return s ? s->channels : 1;
}
EMSCRIPTEN_KEEPALIVE const char* huruf_sound_id(int index) {
    const huruf::SoundAsset* s = g_host->sound().sound(index);
    g_scratch = s ? s->id : "";
    return g_scratch.c_str();
}

// The canvas's size in device pixels, and where the stage stands in it.
EMSCRIPTEN_KEEPALIVE void huruf_set_output(int width, int height) {
    if (g_host) g_host->setOutputSize(width, height);
}
EMSCRIPTEN_KEEPALIVE double huruf_fit_scale() { return g_host ? g_host->fit().scale : 1; }
EMSCRIPTEN_KEEPALIVE double huruf_fit_x() { return g_host ? g_host->fit().offsetX : 0; }
EMSCRIPTEN_KEEPALIVE double huruf_fit_y() { return g_host ? g_host->fit().offsetY : 0; }

// The root's frame over all its scenes, for the page's tests.
EMSCRIPTEN_KEEPALIVE int huruf_root_frame() { return g_host ? g_host->rootFrame() : 0; }

// Input at a point of the canvas in device pixels; phases as huruf::PagePointer; `ageMs`
// how long before now it happened, by the event's timeStamp.
EMSCRIPTEN_KEEPALIVE void huruf_pointer(int phase, double x, double y, double ageMs) {
    if (g_host && phase >= 0 && phase <= 4) g_host->pointer(huruf::PagePointer(phase), x, y, ageMs);
}
// A key by the page's KeyboardEvent.key; 1 when it is the app's back key, 2 its menu key, so
// the page keeps the browser from acting on them too.
EMSCRIPTEN_KEEPALIVE int huruf_key(const char* name) {
    if (!g_host) return 0;
    const huruf::Key key = g_host->key(name);
    return key == huruf::Key::Back ? 1 : key == huruf::Key::Menu ? 2 : 0;
}

// For the page's tests: hold the clock (frames then run only through huruf_test_ticks),
// run frames, click an object by its driver path (0 when there is none on show).
EMSCRIPTEN_KEEPALIVE void huruf_test_hold_clock() {
    if (g_host) g_host->holdClock();
}
EMSCRIPTEN_KEEPALIVE void huruf_test_restart() {
    if (g_host) g_host->restart();
}
EMSCRIPTEN_KEEPALIVE void huruf_test_ticks(int count) {
    if (g_host) g_host->runTicks(count);
}
// Whether the card asking for the phone to be turned shows, and the app's ticks so far.
EMSCRIPTEN_KEEPALIVE int huruf_turn_card() { return g_host && g_host->turnCardShowing() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double huruf_test_app_ticks() { return g_host ? double(g_host->ticks()) : 0; }
EMSCRIPTEN_KEEPALIVE int huruf_test_click(const char* path) { return g_host && g_host->clickPath(path) ? 1 : 0; }

// The grown-up check's hold button (x, y, width, height in stage points), or null when the
// check does not show.
EMSCRIPTEN_KEEPALIVE const double* huruf_link_check_hold() {
    static double box[4];
    const auto hold = g_host ? g_host->linkCheckHoldBox() : std::nullopt;
    if (!hold) return nullptr;
    box[0] = hold->x;
    box[1] = hold->y;
    box[2] = hold->width;
    box[3] = hold->height;
    return box;
}

// The stage point in the middle of the object at `path` (x, y), or null when it does not show.
EMSCRIPTEN_KEEPALIVE const double* huruf_test_middle(const char* path) {
    static double point[2];
    const auto middle = g_host ? g_host->middleOf(path) : std::nullopt;
    if (!middle) return nullptr;
    point[0] = middle->first;
    point[1] = middle->second;
    return point;
}

// The page's answers to huruf_page_fetch. The body's buffer (from huruf_alloc) is taken.
// The learner record the page read from IndexedDB before the start (`bytes` from huruf_alloc,
// taken), or why it could not read it.
EMSCRIPTEN_KEEPALIVE void huruf_keeping_kept(char* bytes, int length) {
    std::unique_ptr<char[]> taken(bytes);
    if (g_host) g_host->store().kept(std::string(taken.get(), std::size_t(length > 0 ? length : 0)));
}
EMSCRIPTEN_KEEPALIVE void huruf_keeping_unreadable(const char* why) {
    if (g_host) g_host->store().unreadable(why);
}
// A write the browser refused, later.
EMSCRIPTEN_KEEPALIVE void huruf_keeping_failed(const char* why) {
    if (g_host) g_host->keeper().storeFailed(why);
}
// The file the grown-up chose to import (`bytes` from huruf_alloc, taken; null: none chosen,
// with `why`).
EMSCRIPTEN_KEEPALIVE void huruf_keeping_imported(char* bytes, int length, const char* why) {
    std::unique_ptr<char[]> taken(bytes);
    if (!g_host) return;
    if (taken)
        g_host->store().imported(std::string(taken.get(), std::size_t(length > 0 ? length : 0)), {});
    else
        g_host->store().imported(std::nullopt, why);
}
// For the page's tests: the corner's keeping side opened as after a grown-up's hold, an
// answer given, how many answers the record holds, and what the corner last said of keeping.
EMSCRIPTEN_KEEPALIVE void huruf_test_corner_keeping() {
    if (!g_host) return;
    g_host->host().corner().openPage();
    g_host->host().corner().showSide(huruf::GrownUpCorner::Side::Keeping);
}
EMSCRIPTEN_KEEPALIVE void huruf_test_answer(int letter) {
    if (!g_host) return;
    huruf::learning::AnswerReport report;
    report.activity = "PageTest";
    report.asked = huruf::learning::unitKey({letter, huruf::learning::Aspect::NameAndSound});
    report.right = true;
    report.unit = huruf::learning::Unit{letter, huruf::learning::Aspect::NameAndSound};
    report.responseMs = 1000;
    g_host->host().learner().answered(report);
    g_host->host().keepRecord();
}
EMSCRIPTEN_KEEPALIVE int huruf_test_answers() {
    return g_host ? int(g_host->host().learner().current().answers.size()) : 0;
}
// The English of the corner's latest keeping line, or "".
EMSCRIPTEN_KEEPALIVE const char* huruf_test_keeping_line() {
    g_scratch = g_host && !g_host->keeper().lines().empty() ? g_host->keeper().lines().front().english : "";
    return g_scratch.c_str();
}

EMSCRIPTEN_KEEPALIVE void huruf_fetch_progress(int id, double received, double expected) {
    if (auto* http = huruf::FetchHttpClient::current()) http->progress(id, received, expected);
}
EMSCRIPTEN_KEEPALIVE void huruf_fetch_done(int id, char* body, int length) {
    std::string bytes(body, std::size_t(length > 0 ? length : 0));
    delete[] body;
    if (auto* http = huruf::FetchHttpClient::current()) http->done(id, std::move(bytes));
}
EMSCRIPTEN_KEEPALIVE void huruf_fetch_failed(int id, const char* reason) {
    if (auto* http = huruf::FetchHttpClient::current()) http->failed(id, reason);
}

}  // extern "C"
