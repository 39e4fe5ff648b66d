/*
 * Opens the SDL window, turns its events into game input and app events, and keeps the mapping
 * between window points and game pixels. Window::open() picks a GPU renderer or a software one
 * drawing into the window's surface, and puts it in a Target that the window shares with the
 * renderer it creates. layout() derives the game area, the Screen size and the scale from that
 * Target; pointer positions are converted with these values, so it runs in the constructor and
 * again on each size or display change. Frame times come from SDL's performance counter.
 */
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/display/SdlRenderer.h"
#include "platform/display/Window.h"
#include "platform/input/Input.h"
#include "platform/lifecycle/AppEvents.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// Hands the game loop back to the browser until its next animation frame (the page is built
// with Asyncify, so the loop itself stays the desktop's). While the page holds the game (another
// tab plays it) the loop waits for the page's promise as well, and says that it does.
EM_ASYNC_JS(void, bsWaitForAnimationFrame, (), {
    await new Promise(function(r) { requestAnimationFrame(r); });
    while (typeof window !== 'undefined' && window.bloomshotHold) {
        window.bloomshotHeld = true;
        // The condition is tested again after the promise resolves, so a hold set in the meantime
        // is waited for too. The page has to clear bloomshotHold when it resolves the promise, or
        // the loop would await the finished promise over and over.
        await window.bloomshotHold;
    }
});
#endif

namespace bs {

namespace {

// The window constructed last, or null; it does not own it.
Window* g_current = nullptr;

class SdlWindow : public Window {
public:
    // m_target has to be set before layout() reads it. The clock starts here, so the first
    // frameSeconds() counts from construction.
    explicit SdlWindow(std::shared_ptr<SdlRenderer::Target> target)
        : m_target(std::move(target)), m_last(SDL_GetPerformanceCounter()) {
        layout();
        g_current = this;
    }
    // Clears the pointer only if it is still this window, so destroying an older window leaves a
    // newer one current. The SDL window and renderer are left to Target's destructor.
    ~SdlWindow() override {
        if (g_current == this)
            g_current = nullptr;
    }
    bool openURL(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
    // Drains the whole queue and returns false if a quit was among the events. Events queued
    // behind the quit are still delivered, and the next call starts from true again, so the caller
    // must act on the false it gets.
    bool pollEvents() override {
        SDL_Event e;
        bool open = true;
        // One look at the display a frame; the events it brought are then taken one by one
        // without looking again for each.
        SDL_PumpEvents();
        // The result is 0 for an empty queue and negative on an error; both end the loop.
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Another display can have a different pixel density, which changes the
                        // scale even if the window keeps its size in points. Since events are
                        // taken in order, pointer events behind this one already use the new
                        // mapping.
                        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                            layout();
                            break;
                        // A minimised window is a game sent to the background.
                        case SDL_WINDOWEVENT_MINIMIZED:
                            AppEvents::post(AppEvents::Kind::Pause);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            AppEvents::post(AppEvents::Kind::Resume);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            AppEvents::post(AppEvents::Kind::FocusGained);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            AppEvents::post(AppEvents::Kind::FocusLost);
                            break;
                        default:
                            break;
                    }
                    break;
                // The phone's background events: the system may end a backgrounded game unasked.
                case SDL_APP_WILLENTERBACKGROUND:
                    AppEvents::post(AppEvents::Kind::Pause);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    AppEvents::post(AppEvents::Kind::Resume);
                    break;
                case SDL_APP_TERMINATING:
                    AppEvents::post(AppEvents::Kind::Quit);
                    break;
                case SDL_MOUSEWHEEL: {
                    float y = static_cast<float>(e.wheel.y);
                    // With flipped (natural) scrolling SDL reports the opposite sign, so it is
                    // turned back: -1 flipped becomes 1. A purely horizontal scroll has y equal to
                    // 0 and is dropped.
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                        y = -y;
                    if (y != 0)
                        Input::pushWheel(y);
                    break;
                }
                case SDL_MOUSEMOTION:
                    // Mouse events that SDL makes up from touches are skipped here and for the
                    // buttons below, because the finger cases already report them and a tap would
                    // count twice.
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Input::movePointer(toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        Input::pushPointer(e.type == SDL_MOUSEBUTTONDOWN,
                                           toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID)
                        Input::pushSecondary(e.type == SDL_MOUSEBUTTONDOWN,
                                             toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // Finger positions are fractions of the window: turn them into window points.
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(m_target->window, &ww, &wh);
                    // In a window 400 points wide, a finger at 0.5 becomes point 200, which then
                    // goes through the same conversion as the mouse.
                    Vector2 p = toGame(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                    if (e.type == SDL_FINGERMOTION)
                        Input::movePointer(p);
                    else
                        Input::pushPointer(e.type == SDL_FINGERDOWN, p);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    // A held key sends repeated key-downs; dropping them gives the game one press
                    // and one release.
                    if (e.key.repeat)
                        break;
                    bool down = e.type == SDL_KEYDOWN;
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        // Android's back button arrives as this key and acts as Escape.
                        case SDLK_AC_BACK:
                            Input::pushKey(Key::Escape, down);
                            break;
                        case SDLK_w:
                            Input::pushKey(Key::W, down);
                            break;
                        case SDLK_l:
                            Input::pushKey(Key::L, down);
                            break;
                        case SDLK_d:
                            Input::pushKey(Key::D, down);
                            break;
                        case SDLK_m:
                            Input::pushKey(Key::M, down);
                            break;
                        case SDLK_SPACE:
                            Input::pushKey(Key::Space, down);
                            break;
                        case SDLK_UP:
                            Input::pushKey(Key::Up, down);
                            break;
                        case SDLK_DOWN:
                            Input::pushKey(Key::Down, down);
                            break;
                        case SDLK_PAGEUP:
                            Input::pushKey(Key::PageUp, down);
                            break;
                        case SDLK_PAGEDOWN:
                            Input::pushKey(Key::PageDown, down);
                            break;
                        case SDLK_HOME:
                            Input::pushKey(Key::Home, down);
                            break;
                        case SDLK_END:
                            Input::pushKey(Key::End, down);
                            break;
                        case SDLK_e:
                            Input::pushKey(Key::E, down);
                            break;
                        default:
                            break;
                    }
                    break;
                }
                default:
                    break;
            }
        }
        return open;
    }
    std::unique_ptr<Renderer> createRenderer() override { return std::make_unique<SdlRenderer>(m_target); }
    double frameSeconds() override {
#ifdef __EMSCRIPTEN__
        // Waiting before the clock is read makes the wait part of the measured frame.
        bsWaitForAnimationFrame();
#endif
        Uint64 now = SDL_GetPerformanceCounter();
        // The ticks are subtracted as integers first, so a large counter loses no precision in the
        // conversion. With 10,000,000 ticks a second, 160,000 ticks give 0.016 s.
        double s = static_cast<double>(now - m_last) / static_cast<double>(SDL_GetPerformanceFrequency());
        m_last = now;
        return s;
    }

    Vector2 gameToWindow(Vector2 p) const override {
        // Adding the area's corner gives drawable pixels, and dividing by the scale gives window
        // points: with area.x 100 and scale 2, game x 300 becomes (300 + 100) / 2 = 200.
        return {(p.x + static_cast<float>(m_target->area.x)) / m_scale.x,
                (p.y + static_cast<float>(m_target->area.y)) / m_scale.y};
    }

private:
    void layout() {
        // Letter-box the game's portrait aspect inside the window's drawable area.
        int w = 0, h = 0;
        if (m_target->retained) {
            // The window's surface has the window's pixel size; a new size needs a new surface.
            SDL_GetWindowSizeInPixels(m_target->window, &w, &h);
            if (m_target->renderer) {
                int sw = 0, sh = 0;
                // The software renderer is tied to the surface it was made for and still reports
                // that one's size after a resize, so a difference shows that the surface is out of
                // date. Here it is only marked.
                SDL_GetRendererOutputSize(m_target->renderer, &sw, &sh);
                if (sw != w || sh != h)
                    m_target->surfaceStale = true;
            }
        } else {
            SDL_GetRendererOutputSize(m_target->renderer, &w, &h);
        }
        m_target->area = SdlRenderer::letterbox(w, h);
        // The game sees only the letter-boxed area as its screen, without the bars.
        Screen::setSize(m_target->area.width, m_target->area.height);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_target->window, &ww, &wh);
        // Drawable pixels per window point: 1600 pixels across 800 points give 2. A window size of
        // zero falls back to 1 instead of dividing by zero.
        m_scale = {ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                   wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f};
    }
    Vector2 toGame(float x, float y) const { return SdlRenderer::windowToGame({x, y}, m_scale, m_target->area); }

    // Shared with the renderer: the SDL window and renderer live as long as either of us.
    std::shared_ptr<SdlRenderer::Target> m_target;
    Vector2 m_scale{1, 1};
    // Counter reading of the previous frameSeconds() call, or of construction.
    Uint64 m_last;
};

// No GPU for certain: no DRM render node, or software OpenGL asked for.
bool noGpu() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Unset, empty and "0" mean that software drawing was not asked for; any other value counts as
    // a request.
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return true;
    std::error_code ec;
    // A name such as renderD128 matches by its prefix, while card0 does not. With the error code,
    // a missing or unreadable directory yields an empty range instead of throwing, and so counts
    // as no GPU.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0)
            return false;
    return true;
#else
    // Elsewhere there is no such quick test, so the renderer is created and onSoftwareGl()
    // decides.
    return false;
#endif
}

// Whether an OpenGL renderer draws on the CPU (a software rasterizer): then SDL's own software
// renderer into the window's surface, redrawing only what changed, costs far less.
bool onSoftwareGl(SDL_Renderer* r) {
#ifdef __EMSCRIPTEN__
    (void)r;
    return false;
#else
    SDL_RendererInfo info{};
    // If SDL can't describe the renderer, it is kept as it is.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name)
        return false;
    const std::string name = info.name;
    if (name == "software")
        return true;
    // The prefix covers "opengl" and "opengles2". Other backends, such as Direct3D or Metal, are
    // taken to be on the GPU.
    if (name.rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program needn't link to OpenGL. glGetString needs a current
    // context, which is why this runs right after the renderer is created. If the function or its
    // text is missing, the string stays empty and matches nothing below.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    std::string gl = text ? reinterpret_cast<const char*>(text) : "";
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (gl.find(soft) != std::string::npos)
            return true;
    return false;
#endif
}

}  // namespace

Window* Window::current() { return g_current; }

// Returns null after logging the reason if any step fails. The Target owns what has been created
// so far, so each early return releases it.
std::unique_ptr<Window> Window::open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("window: cannot start video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Hints are set before the window and any texture exist, since SDL reads the scale quality
    // when a texture is created.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto target = std::make_shared<SdlRenderer::Target>();
    target->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->window) {
        Log::error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Without a render node there is no GPU to ask: skip the OpenGL probe, which would load a
    // whole software rasterizer (tens of megabytes) only to be told so.
    if (!noGpu())
        target->renderer = SDL_CreateRenderer(target->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached when the probe was skipped, when no accelerated renderer could be made, or when the
    // one made draws on the CPU.
    if (!target->renderer || onSoftwareGl(target->renderer)) {
        // No GPU: a plain window, drawn in software into its own surface.
        if (target->renderer)
            SDL_DestroyRenderer(target->renderer);
        // Cleared so that Target's destructor can't destroy it a second time if a later step
        // returns early.
        target->renderer = nullptr;
        SDL_DestroyWindow(target->window);
        // Has to be set before the surface is first fetched; otherwise SDL may present the surface
        // through an accelerated renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        target->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!target->window) {
            Log::error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
            return nullptr;
        }
        // The surface belongs to the window and is freed with it, so nothing here releases it.
        if (SDL_Surface* surface = SDL_GetWindowSurface(target->window))
            target->renderer = SDL_CreateSoftwareRenderer(surface);
        // Set before the SdlWindow is built, because its constructor calls layout(), which chooses
        // how to measure the window by this flag.
        target->retained = target->renderer != nullptr;
        if (target->retained)
            Log::debug("window: software drawing, only what changes is redrawn");
    }
    if (!target->renderer) {
        Log::error(std::string("window: no renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    return std::make_unique<SdlWindow>(std::move(target));
}

}  // namespace bs
