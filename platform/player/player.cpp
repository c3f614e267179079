#include "platform/player/player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "platform/host/calendar_day.h"
#include "platform/host/module_http_client.h"
#include "platform/player/key_names.h"
#include "platform/render/fonts.h"

namespace huruf {

namespace {

// The window's first size: the stage's aspect, at most this share of the usable screen.
constexpr double kScreenShare = 0.85;
constexpr std::int64_t kTransferPollUs = 10'000;

}  // namespace

// The debug log goes to standard error, for the developer at the terminal.
class Player::Log : public DebugLog {
public:
    explicit Log(std::ostream& err) : m_err(err) {}
    void write(std::string_view message) override { m_err << "log " << message << '\n'; }

private:
    std::ostream& m_err;
};

Player::Player(const ContentPack& pack, const BehaviourRegistry& registry, const SimulatedAdOptions& ads,
               std::ostream& err)
    : m_err(err),
      m_pack(pack),
      m_log(std::make_unique<Log>(err)),
      m_sound(std::make_unique<SdlSoundOutput>(err, content::playbackChannels(pack))),
      m_http(makeModuleHttpClient()),
      m_recordFile(FileRecordStore::windowPath().empty() ? nullptr
                                                         : std::make_unique<FileRecordStore>(FileRecordStore::windowPath())),
      m_store(m_recordFile ? std::make_unique<BackgroundRecordStore>(*m_recordFile) : nullptr),
      m_host(pack, registry, ads,
             AppHost::Outside{.clock = &m_clock,
                              .log = m_log.get(),
                              .sound = m_sound.get(),
                              .http = m_http.get(),
                              .browser = &m_browser,
                              .onQuit = {},
                              .onWarning = {},
                              .adLines = {},
                              .gateOutsideLinks = true,
                              .onLinkRefused = {},
                              .grownUpEntry = true,
                              .store = m_store.get(),
                              .today = calendarDay}),
      m_renderer(pack) {}

Player::~Player() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_arrow) SDL_FreeCursor(m_arrow);
    if (m_handCursor) SDL_FreeCursor(m_handCursor);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Player::startVideo() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touches are handled as touches; no mouse events are made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The picture is drawn at the window's own pixel size, so showing it is one copy: the
    // software renderer does that without loading a GL driver (tens of megabytes). The
    // environment's SDL_RENDER_DRIVER still wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool Player::open() {
    if (!startVideo()) {
        m_err << "huruf: cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    m_videoStarted = true;
    if (auto message = missingArabicFontMessage()) m_err << *message << '\n';

    const StageConfig& stage = m_host.runtime().pack().stage;
    int width = stage.width, height = stage.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double scale = std::min(kScreenShare * usable.w / width, kScreenShare * usable.h / height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    m_window = SDL_CreateWindow("Huruf", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_err << "huruf: cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (attachWindowSurface()) return true;
    if (!createTextureRenderer()) return false;
    resized();
    return m_texture != nullptr;
}

// Where the window's own pixels are 32-bit RGB words, as the renderer draws them, it draws
// straight into them, and a frame shows only the rectangle that changed: no conversion of
// the whole picture, no clearing, no second copy of it (a texture holds about 6 MB more on
// a lesson).
bool Player::attachWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    const bool drawable = surface && !SDL_MUSTLOCK(surface) &&
                          (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                           surface->format->format == SDL_PIXELFORMAT_ARGB8888);
    m_windowSurface = drawable ? surface : nullptr;
    if (!m_windowSurface) return false;
    m_renderer.setOutputPixels(static_cast<unsigned char*>(surface->pixels), surface->w, surface->h, surface->pitch);
    // A surface made anew holds nothing yet, even where it took the old one's memory.
    m_renderer.invalidate();
    m_needPresent = true;
    return true;
}

// Otherwise the picture goes through a streaming texture of SDL's renderer.
bool Player::createTextureRenderer() {
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) m_err << "huruf: cannot draw in the window: " << SDL_GetError() << '\n';
    return m_sdlRenderer != nullptr;
}

void Player::start() {
    m_host.start();
    m_host.screenSized(m_renderer.width(), m_renderer.height());
    show();
}

void Player::run() { loop(std::nullopt); }

void Player::runFor(int ms) { loop(m_clock.nowUs() + std::int64_t(ms) * 1000); }

void Player::loop(std::optional<std::int64_t> untilUs) {
    while (!finished()) {
        SDL_Event event;
        while (!finished() && SDL_PollEvent(&event)) handle(event);
        if (finished()) break;
        m_http->poll();
        m_host.advanceTo(m_clock.nowUs());
        if (finished()) break;
        show();
        letGoOfReadFiles();
        int wait = waitMs();
        if (untilUs) {
            // SDL's timeouts count whole milliseconds and may end up to one early.
            const std::int64_t left = *untilUs - m_clock.nowUs();
            if (left < 1000) break;
            const int leftMs = int((left + 999) / 1000);
            wait = wait < 0 ? leftMs : std::min(wait, leftMs);
        }
        const int got = SDL_WaitEventTimeout(&event, wait);
        ++m_wakes;
        if (got) handle(event);
    }
}

void Player::letGoOfReadFiles() {
    const std::size_t read = m_renderer.picturesMade() + m_sound->samplesMade();
    if (read == m_filesRead) return;
    m_filesRead = read;
    if (m_pack.letGoOfFiles) m_pack.letGoOfFiles();
}

int Player::waitMs() {
    std::optional<std::int64_t> due = m_host.nextDueUs();
    // A transfer under way is looked at every few milliseconds; its events reach the app
    // at the next tick.
    if (m_http->transfersUnderWay()) {
        const std::int64_t soon = m_clock.nowUs() + kTransferPollUs;
        due = due ? std::min(*due, soon) : soon;
    }
    if (!due) return -1;
    const std::int64_t left = *due - m_clock.nowUs();
    return left <= 0 ? 0 : int(std::min<std::int64_t>((left + 999) / 1000, 1 << 30));
}

void Player::resized() {
    if (m_windowSurface) {
        if (attachWindowSurface()) return;
        m_renderer.setOutputSize(m_renderer.width(), m_renderer.height());  // off the old surface
        if (!createTextureRenderer()) return;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (m_texture && width == m_textureWidth && height == m_textureHeight) return;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    m_textureWidth = width;
    m_textureHeight = height;
    if (!m_texture) {
        m_err << "huruf: cannot draw in the window: " << SDL_GetError() << '\n';
        return;
    }
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    lockTexture();
    m_needPresent = true;
}

// The renderer draws straight into the streaming texture's pixels, which stay locked
// except while the texture is shown: SDL keeps them between locks, so a frame redraws
// only what changed and no second copy of the picture is needed (a copy uploaded after
// each draw held about 4 MB more on a lesson). A texture that cannot be locked is let go:
// nothing shows until the window's next size makes another.
void Player::lockTexture() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) == 0) {
        m_renderer.setOutputPixels(static_cast<unsigned char*>(pixels), m_textureWidth, m_textureHeight, pitch);
        return;
    }
    m_err << "huruf: cannot draw in the window: " << SDL_GetError() << '\n';
    m_renderer.setOutputSize(m_textureWidth, m_textureHeight);  // off the texture's pixels
    SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
}

void Player::show() {
    if (!m_texture && !m_windowSurface) return;
    const FrameView frame = m_host.frame();
    updateCursor(frame.handCursor);
    const PixelRect changed = m_renderer.draw(frame);
    if (m_windowSurface) {
        const SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
        if (m_needPresent)
            SDL_UpdateWindowSurface(m_window);  // a new or uncovered window: all of it
        else if (!changed.empty())
            SDL_UpdateWindowSurfaceRects(m_window, &rect, 1);
        else
            return;
        m_needPresent = false;
        ++m_presents;
        return;
    }
    if (!changed.empty()) m_needPresent = true;
    if (!m_needPresent) return;
    SDL_UnlockTexture(m_texture);
    // The texture covers the whole output and replaces it, so nothing is cleared first.
    SDL_RenderCopy(m_sdlRenderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_sdlRenderer);
    lockTexture();
    m_needPresent = false;
    ++m_presents;
}

void Player::updateCursor(bool hand) {
    if (hand == m_hand) return;
    m_hand = hand;
    if (SDL_Cursor* cursor = hand ? m_handCursor : m_arrow) SDL_SetCursor(cursor);
}

// An event's time stamp (SDL's milliseconds since it started, which wrap after 49 days) on
// the window's clock: its age now, taken from the clock's now.
std::int64_t Player::stampUs(Uint32 timestamp) const {
    Uint32 ageMs = SDL_GetTicks() - timestamp;
    if (ageMs > (1u << 31)) ageMs = 0;  // a stamp ahead of the ticks: now
    return m_clock.nowUs() - std::int64_t(ageMs) * 1000;
}

void Player::handle(const SDL_Event& event) {
    int windowW = 1, windowH = 1;
    if (m_window) SDL_GetWindowSize(m_window, &windowW, &windowH);
    // Window points to output pixels (they differ on high-density screens).
    const double toPixelsX = double(m_renderer.width()) / std::max(windowW, 1);
    const double toPixelsY = double(m_renderer.height()) / std::max(windowH, 1);
    const std::int64_t atUs = stampUs(event.common.timestamp);
    switch (event.type) {
        case SDL_QUIT: m_closed = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized();
                    // Taller than wide: the card asking for the phone to be turned, the app paused.
                    m_host.screenSized(m_renderer.width(), m_renderer.height());
                    break;
                case SDL_WINDOWEVENT_EXPOSED: m_needPresent = true; break;
                // The pointer is no longer the one staying on the stage: a hold is broken.
                case SDL_WINDOWEVENT_LEAVE:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: m_host.pointer(PointerPhase::Cancel, -1, -1, atUs); break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_renderer.invalidate();
            break;
        case SDL_KEYDOWN: onKey(event.key); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(PointerPhase::Move, event.motion.x * toPixelsX, event.motion.y * toPixelsY, atUs);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // The left button is the pointer; another button, or the mouse while a finger is
            // down, is a second pointer.
            if (event.button.button != SDL_BUTTON_LEFT || m_finger) {
                if (down) m_host.pointer(PointerPhase::Cancel, -1, -1, atUs);
                break;
            }
            m_mouseHeld = down;
            pointer(down ? PointerPhase::Down : PointerPhase::Up, event.button.x * toPixelsX,
                    event.button.y * toPixelsY, atUs);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger is the pointer; another going down breaks its hold, and is ignored
            // until it lifts.
            if (event.type == SDL_FINGERDOWN && (m_mouseHeld || (m_finger && *m_finger != event.tfinger.fingerId))) {
                m_host.pointer(PointerPhase::Cancel, -1, -1, atUs);
                break;
            }
            if (event.type == SDL_FINGERDOWN && !m_finger) m_finger = event.tfinger.fingerId;
            if (!m_finger || *m_finger != event.tfinger.fingerId) break;
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            pointer(phase, event.tfinger.x * m_renderer.width(), event.tfinger.y * m_renderer.height(), atUs);
            if (event.type == SDL_FINGERUP) {
                m_finger.reset();
                m_host.pointerLeft();  // a lifted finger hovers nowhere
            }
            break;
        }
        default: break;
    }
}

void Player::pointer(PointerPhase phase, double outputX, double outputY, std::int64_t atUs) {
    double x = 0, y = 0;
    m_renderer.fit().toStage(outputX, outputY, x, y);
    m_host.pointer(phase, x, y, atUs);
}

void Player::onKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
        if (!key.repeat) {
            const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return;
    }
    if (key.repeat) return;  // a held key is one press
    m_host.keyDown(appKeyOf(code));
}

}  // namespace huruf
