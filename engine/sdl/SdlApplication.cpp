// The frame loop on SDL: one window (or an off-screen surface when
// headless), events turned into touches and keys, one director step and one
// present per frame.
#include "SdlAudio.h"
#include "SdlNativeUi.h"
#include "SdlRenderer.h"
#include "SdlTextures.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Backend.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FramePacer.h"
#include "engine/Keys.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine_sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) must not make the battle jump.
constexpr float kLongestFrame = 0.1f;
constexpr int kMouseTouchId = 0;
constexpr int kFirstFingerId = 1;
// The browser calls each frame itself (requestAnimationFrame); waiting there
// would only block the page's one thread.
#ifdef __EMSCRIPTEN__
constexpr bool kMayWaitBetweenFrames = false;
#else
constexpr bool kMayWaitBetweenFrames = true;
#endif

struct Canvas {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless only
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine_sdl::SdlRenderer> sceneRenderer;
};

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (forced && *forced);
}

SDL_Renderer* createGlRenderer(SDL_Window* window) {
    const int drivers = SDL_GetNumRenderDrivers();
    for (int i = 0; i < drivers; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
            continue;
        }
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_PRESENTVSYNC)) {
            return renderer;
        }
    }
    return nullptr;
}

// GL_RENDERER of a context made on a small hidden window, or nothing where
// no GL context can be made. The real window is left as it is, so that the
// software renderer can still take its surface without GL.
std::optional<std::string> probeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) {
        return std::nullopt;
    }
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRendererName = 0x1F01;  // GL_RENDERER
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRendererName) : nullptr;
        if (text) {
            name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// SDL 2.26 shows a software renderer's window surface through a GL texture
// by default, which costs more than the whole frame's drawing on a software
// GL; the window system's own framebuffer shows it at once. A default-level
// hint: SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& asked, std::string& why) {
    const engine_sdl::RendererDecision decision = engine_sdl::decideRenderer(asked, probeGlRenderer);
    why = decision.reason;
    switch (decision.path) {
        case engine_sdl::DrawingPath::AsAsked:
            if (asked == "software") {
                return createSoftwareRenderer(window);
            }
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        case engine_sdl::DrawingPath::Gl:
            if (SDL_Renderer* renderer = createGlRenderer(window)) {
                return renderer;
            }
            why = "the GL renderer could not be made: " + std::string(SDL_GetError());
            return createSoftwareRenderer(window);
        case engine_sdl::DrawingPath::Software:
            return createSoftwareRenderer(window);
    }
    return nullptr;
}

void sayWhichRenderer(SDL_Renderer* renderer, const std::string& why) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A developer's line: a player's start says nothing unless something is wrong.
    logDebug("Drawing with SDL's %s renderer (%s).", info.name, why.c_str());
}

// Off-screen, the canvas is made once for the largest size the script
// resizes it to; each size is drawn in its top-left corner.
SDL_Point largestCanvas(const RunOptions& options) {
    SDL_Point largest{static_cast<int>(options.windowSize.width), static_cast<int>(options.windowSize.height)};
    for (const ScriptedInput& input : options.script) {
        if (input.kind == ScriptedInput::Kind::Resize) {
            largest.x = std::max(largest.x, static_cast<int>(input.location.x));
            largest.y = std::max(largest.y, static_cast<int>(input.location.y));
        }
    }
    return largest;
}

bool openCanvas(const RunOptions& options, Canvas& canvas) {
    const int w = static_cast<int>(options.windowSize.width);
    const int h = static_cast<int>(options.windowSize.height);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    std::string why;
    if (options.headless) {
        // ARGB8888: the format SDL's fast blitters serve with blending and fading.
        const SDL_Point largest = largestCanvas(options);
        canvas.surface = SDL_CreateRGBSurfaceWithFormat(0, largest.x, largest.y, 32, SDL_PIXELFORMAT_ARGB8888);
        canvas.renderer = canvas.surface ? SDL_CreateSoftwareRenderer(canvas.surface) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        canvas.window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (canvas.window) {
            canvas.renderer = createWindowRenderer(canvas.window, asked ? asked : "", why);
            if (!canvas.renderer) {
                why = "the renderer asked for could not be made";
                canvas.renderer = createSoftwareRenderer(canvas.window);
            }
        }
    }
    if (!canvas.renderer) {
        std::fprintf(stderr, "brinewall: cannot open the %s: %s\n", options.headless ? "off-screen canvas" : "window",
                     SDL_GetError());
        return false;
    }
    if (canvas.window) {
        sayWhichRenderer(canvas.renderer, why);
    }
    // The software renderer draws into the headless surface, or the window's.
    SDL_Surface* surface = canvas.surface;
    SDL_Window* window = canvas.window;
    canvas.sceneRenderer = std::make_unique<engine_sdl::SdlRenderer>(
        canvas.renderer, [surface, window] { return surface ? surface : SDL_GetWindowSurface(window); });
    if (surface) {
        canvas.sceneRenderer->limitOutput(w, h);
    }
    return true;
}

void closeCanvas(Canvas& canvas) {
    canvas.sceneRenderer.reset();
    if (canvas.renderer) {
        SDL_DestroyRenderer(canvas.renderer);
        engine_sdl::forgetTextureRenderer();
    }
    if (canvas.surface) {
        SDL_FreeSurface(canvas.surface);
    }
    if (canvas.window) {
        SDL_DestroyWindow(canvas.window);
    }
    canvas = Canvas{};
}

void setWindowIcon(SDL_Window* window, const std::string& iconPath) {
    if (!window || iconPath.empty()) {
        return;
    }
    std::string full = FileUtils::instance().fullPathFor(iconPath);
    std::ifstream in(full, std::ios::binary);
    if (full.empty() || !in) {
        log("Window icon \"%s\" not found; using the default icon.", iconPath.c_str());
        return;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (SDL_Surface* icon = engine_sdl::decodePng(bytes, error)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        log("Window icon \"%s\": %s.", iconPath.c_str(), error.c_str());
    }
}

// Presenting waits for the display only when the renderer syncs to it. The
// software renderer reports vertical sync among its flags but presents at
// once (seen with SDL 2.26), so only a hardware renderer is taken at its word.
bool presentWaitsForDisplay(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
           !(info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<FramePacer> makeSdlFramePacer() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [ticksPerSecond] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    auto sleep = [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); };
    return std::make_unique<FramePacer>(now, sleep);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The row of digits above the letters is read by its place on the keyboard,
// so that 1 to 6 buy turrets on layouts that need Shift for the digits.
std::string keyNameOf(const SDL_Keysym& key) {
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return std::string(1, static_cast<char>('1' + (key.scancode - SDL_SCANCODE_1)));
    }
    if (key.scancode == SDL_SCANCODE_0) {
        return "0";
    }
    return lowerCase(SDL_GetKeyName(key.sym));
}

bool saveScreenshot(const Canvas& canvas, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(canvas.renderer, &w, &h);
    if (canvas.surface) {
        // The off-screen window is the canvas's top-left corner.
        const Size window = Director::instance().windowSize();
        w = std::min(w, static_cast<int>(window.width));
        h = std::min(h, static_cast<int>(window.height));
    }
    const SDL_Rect area{0, 0, w, h};
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok =
        shot && SDL_RenderReadPixels(canvas.renderer, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "brinewall: cannot write the screenshot %s: %s\n", path.c_str(), SDL_GetError());
    }
    if (shot) {
        SDL_FreeSurface(shot);
    }
    return ok;
}

// With BRINEWALL_FRAME_LOG=FILE a windowed run writes, for every frame,
// the milliseconds from one present to the next and how many of them were
// spent waiting for the frame's turn: what a benchmark of whole frames reads.
class FrameLog {
public:
    static std::unique_ptr<FrameLog> fromEnvironment() {
        const char* path = std::getenv("BRINEWALL_FRAME_LOG");
        return path && *path ? std::make_unique<FrameLog>(path) : nullptr;
    }
    explicit FrameLog(std::string path) : m_path(std::move(path)) {}
    ~FrameLog() {
        std::ofstream out(m_path);
        out << "present_to_present_ms waited_ms\n";
        for (const Entry& entry : m_entries) {
            out << entry.frameMs << ' ' << entry.waitedMs << '\n';
        }
        if (!out) {
            std::fprintf(stderr, "brinewall: cannot write the frame log %s\n", m_path.c_str());
        }
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void presented() {
        const double now = nowMs();
        if (m_lastPresent > 0) {
            m_entries.push_back({now - m_lastPresent, m_waited});
        }
        m_lastPresent = now;
        m_waited = 0;
    }
    void waited(double fromMs) { m_waited += nowMs() - fromMs; }
    static double nowMs() {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    struct Entry {
        double frameMs, waitedMs;
    };
    std::string m_path;
    std::vector<Entry> m_entries;
    double m_lastPresent = 0;
    double m_waited = 0;
};

class FrameLoop {
public:
    FrameLoop(Application& application, const RunOptions& options, Canvas& canvas)
        : m_app(application), m_options(options), m_canvas(canvas) {}

    int run() {
        begin();
        while (runFrame()) {
        }
        return finish();
    }

    /// Made ready for the first frame.
    void begin() {
        Director& director = Director::instance();
        // Off-screen, nobody sees a frame that is not kept as a picture.
        director.setDrawsInStep(!m_options.headless || m_options.drawEveryFrame);
        m_lastFrame = frameLimit();
        m_previous = SDL_GetPerformanceCounter();
        if (kMayWaitBetweenFrames && m_canvas.window && !presentWaitsForDisplay(m_canvas.renderer)) {
            m_pacer = makeSdlFramePacer();
        }
        m_frameLog = m_canvas.window ? FrameLog::fromEnvironment() : nullptr;
    }

    /// One frame; false once the run is over.
    bool runFrame() {
        if (quitting() || (m_lastFrame != 0 && m_frame >= m_lastFrame)) {
            return false;
        }
        Director& director = Director::instance();
        const std::uint64_t frame = m_frame++;
        if (m_options.beforeFrame) {
            m_options.beforeFrame();
        }
        pollEvents();
        while (m_nextScripted < m_options.script.size() && m_options.script[m_nextScripted].frame <= frame) {
            const ScriptedInput& input = m_options.script[m_nextScripted++];
            if (input.kind == ScriptedInput::Kind::Resize) {
                resizeWindow(static_cast<int>(input.location.x), static_cast<int>(input.location.y));
                continue;
            }
            applyScriptedInput(input, [this](const std::string& key, bool down) { onKey(key, down); });
        }
        float dt = kHeadlessFrameTime;
        if (!m_options.headless && !m_options.fixedTimeStep) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(now - m_previous) / static_cast<float>(SDL_GetPerformanceFrequency());
            m_previous = now;
            dt = dt > kLongestFrame ? kLongestFrame : dt;
        }
        if (!director.isAnimating()) {
            // In the background: keep handling window events, draw nothing.
            if (kMayWaitBetweenFrames) {
                SDL_Delay(m_options.headless ? 0 : 50);
            }
            return true;
        }
        director.step(dt);
        bool stopping = m_options.stopAfterFrame && m_options.stopAfterFrame();
        bool last = stopping || quitting() || (m_lastFrame != 0 && frame + 1 == m_lastFrame);
        keepPictures(frame, last);
        if (m_canvas.window) {
            SDL_RenderPresent(m_canvas.renderer);
            if (m_frameLog) {
                m_frameLog->presented();
            }
        }
        if (m_pacer) {
            const double waitFrom = FrameLog::nowMs();
            m_pacer->waitForNextFrame(director.animationInterval());
            if (m_frameLog) {
                m_frameLog->waited(waitFrom);
            }
        }
        return !stopping;
    }

    /// The run's status, once its frames are over.
    int finish() {
        reportMissedPictures(m_frame);
        return m_status;
    }

private:
    // A window is resized as the player would and hears of it through its
    // events; the off-screen one takes the new size at once.
    void resizeWindow(int width, int height) {
        if (m_canvas.window) {
            SDL_SetWindowSize(m_canvas.window, width, height);
            pollEvents();
            return;
        }
        m_canvas.sceneRenderer->limitOutput(width, height);
        Director::instance().setWindowSize({static_cast<float>(width), static_cast<float>(height)});
    }

    // The window was closed, or the game asked to end.
    bool quitting() const { return m_quit || Director::instance().isQuitRequested(); }

    std::uint64_t frameLimit() const {
        if (!m_options.headless || m_options.maxFrames != 0) {
            return m_options.maxFrames;
        }
        std::uint64_t last = m_options.script.empty() ? 0 : m_options.script.back().frame;
        for (const FrameScreenshot& shot : m_options.screenshotsAt) {
            last = std::max(last, shot.frame);
        }
        return last + 1;
    }

    // Draws the frame if the step left it undrawn and somebody keeps it.
    void keepPictures(std::uint64_t frame, bool last) {
        bool drawn = Director::instance().drawsInStep();
        auto save = [&](const std::string& path) {
            if (!drawn) {
                Director::instance().drawFrame();
                drawn = true;
            }
            if (!saveScreenshot(m_canvas, path)) {
                m_status = 1;
            }
        };
        for (const FrameScreenshot& shot : m_options.screenshotsAt) {
            if (shot.frame == frame) {
                save(shot.path);
            }
        }
        if (last && !m_options.screenshotPath.empty()) {
            save(m_options.screenshotPath);
        }
    }

    // A picture asked for and never written is a failed run, not a quiet one.
    void reportMissedPictures(std::uint64_t framesRun) {
        for (const FrameScreenshot& shot : m_options.screenshotsAt) {
            if (shot.frame >= framesRun) {
                std::fprintf(stderr, "brinewall: the run ended after %llu frames, before frame %llu (%s)\n",
                             static_cast<unsigned long long>(framesRun), static_cast<unsigned long long>(shot.frame),
                             shot.path.c_str());
                m_status = 1;
            }
        }
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handle(event);
        }
    }

    Vec2 sceneFromWindow(float x, float y) const { return Director::instance().convertToScene({x, y}); }

    Vec2 sceneFromFinger(const SDL_TouchFingerEvent& finger) const {
        Size window = Director::instance().windowSize();
        return sceneFromWindow(finger.x * window.width, finger.y * window.height);
    }

    void handle(const SDL_Event& event) {
        InputDispatcher& input = Director::instance().input();
        switch (event.type) {
            case SDL_QUIT:
                m_quit = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindow(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    input.touchBegan(kMouseTouchId, sceneFromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Vec2 at = sceneFromWindow(event.motion.x, event.motion.y);
                    input.pointerMoved(at);
                    if (event.motion.state & SDL_BUTTON_LMASK) {
                        input.touchMoved(kMouseTouchId, at);
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    input.touchEnded(kMouseTouchId, sceneFromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                input.touchBegan(fingerId(event.tfinger), sceneFromFinger(event.tfinger));
                break;
            case SDL_FINGERMOTION:
                input.touchMoved(fingerId(event.tfinger), sceneFromFinger(event.tfinger));
                break;
            case SDL_FINGERUP:
                input.touchEnded(fingerId(event.tfinger), sceneFromFinger(event.tfinger));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handleKey(event.key);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                goToBackground();
                break;
            case SDL_APP_WILLENTERFOREGROUND:
                comeToForeground();
                break;
            default:
                break;
        }
    }

    static int fingerId(const SDL_TouchFingerEvent& finger) {
        return kFirstFingerId + static_cast<int>(finger.fingerId & 0xffff);
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                Director::instance().setWindowSize(
                    {static_cast<float>(window.data1), static_cast<float>(window.data2)});
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                goToBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                comeToForeground();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                m_quit = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                Director::instance().input().pointerLeft();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys released in another window never reach this one.
                Director::instance().input().releaseAllKeys();
                break;
            default:
                break;
        }
    }

    void handleKey(const SDL_KeyboardEvent& key) {
        if (key.repeat) {
            return;
        }
        const bool down = key.type == SDL_KEYDOWN;
        SDL_Keycode code = key.keysym.sym;
        if (code == SDLK_AC_BACK) {
            onKey("escape", down);
        } else if (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
            if (down) {
                toggleFullscreen();
            }
        } else {
            onKey(keyNameOf(key.keysym), down);
        }
    }

    // The keyboard's keys and scripted ones take this one way in.
    void onKey(const std::string& name, bool down) {
        InputDispatcher& input = Director::instance().input();
        if (name == "f11") {
            if (down) {
                toggleFullscreen();
            }
        } else if (name == "escape" || name == "backspace") {
            if (down) {
                input.backKey();
            }
        } else {
            if (std::optional<Key> key = keyFromName(name)) {
                down ? (void)input.keyPressed(*key) : input.keyReleased(*key);
            }
            if (down) {
                m_app.onKey(name);
            }
        }
    }

    void toggleFullscreen() {
        if (!m_canvas.window) {
            return;
        }
        bool fullscreen = SDL_GetWindowFlags(m_canvas.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(m_canvas.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void goToBackground() {
        if (!m_inBackground) {
            m_inBackground = true;
            m_app.applicationDidEnterBackground();
        }
    }

    void comeToForeground() {
        if (m_inBackground) {
            m_inBackground = false;
            m_app.applicationWillEnterForeground();
        }
    }

    Application& m_app;
    const RunOptions& m_options;
    Canvas& m_canvas;
    std::size_t m_nextScripted = 0;
    std::uint64_t m_lastFrame = 0;
    std::uint64_t m_frame = 0;
    Uint64 m_previous = 0;
    std::unique_ptr<FramePacer> m_pacer;
    std::unique_ptr<FrameLog> m_frameLog;
    bool m_quit = false;
    bool m_inBackground = false;
    int m_status = 0;
};

#ifdef __EMSCRIPTEN__
constexpr double kHeadlessBrowserSliceMs = 50.0;

EM_JS(void, tellPageGameRuns, (), {
    if (Module.onGameRunning) {
        Module.onGameRunning();
    }
});

EM_JS(void, tellPageGameEnded, (int status), {
    if (Module.onGameEnded) {
        Module.onGameEnded(status);
    }
});

// The page calls each frame; this never returns (the browser's frame callback
// takes over, and the caller's stack stays as it is for the frames to use).
[[noreturn]] void runInBrowser(Application& application, const RunOptions& options, Canvas& canvas) {
    static std::unique_ptr<FrameLoop> loop;
    loop = std::make_unique<FrameLoop>(application, options, canvas);
    loop->begin();
    // The page learns that the game runs (a start that fails returns from
    // main instead) and when a run with an end, such as a replay, is over.
    tellPageGameRuns();
    static bool headless = options.headless;
    emscripten_set_main_loop(
        [] {
            // Headless, nobody watches: frames back to back (in slices that
            // leave the page its events), so a replay runs as fast as it can.
            const double until = emscripten_get_now() + kHeadlessBrowserSliceMs;
            bool going = loop->runFrame();
            while (going && headless && emscripten_get_now() < until) {
                going = loop->runFrame();
            }
            if (!going) {
                const int status = loop->finish();
                emscripten_cancel_main_loop();
                tellPageGameEnded(status);
            }
        },
        0, 0);
    if (headless) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    emscripten_exit_with_live_runtime();
}
#endif

/// Every seam of the engine filled from SDL. A headless run has no sound
/// device, and without a window no clipboard or links: those seams then
/// answer "none" rather than being left empty.
Backend sdlBackend(const RunOptions& options, const Canvas& canvas) {
    Backend backend;
    backend.renderer = canvas.sceneRenderer.get();
    engine_sdl::provideTextures(canvas.renderer, backend);
    const bool headless = options.headless;
    backend.openAudio = [headless]() -> std::unique_ptr<AudioBackend> {
        return headless ? nullptr : engine_sdl::openMixerBackend();
    };
    engine_sdl::provideNativeUi(backend, canvas.window != nullptr);
    return backend;
}

}  // namespace

int runApplication(Application& application, const RunOptions& options) {
    if (!options.headless && !hasDisplay()) {
        std::fprintf(stderr,
                     "brinewall: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run with --headless to play without a window\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 subsystems = options.headless ? 0 : SDL_INIT_VIDEO;
    if (SDL_Init(subsystems | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brinewall: cannot start SDL: %s%s\n", SDL_GetError(),
                     options.headless ? "" : "; run with --headless to play without a window");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);

    Canvas canvas;
    if (!openCanvas(options, canvas)) {
        IMG_Quit();
        SDL_Quit();
        return 2;
    }
    Director& director = Director::instance();
    director.setVisibleSize(options.windowSize);
    if (canvas.window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(canvas.window, &w, &h);
        director.setWindowSize({static_cast<float>(w), static_cast<float>(h)});
    } else {
        director.setWindowSize(options.windowSize);
    }
    int status = 0;
    if (!installBackend(sdlBackend(options, canvas))) {
        status = 2;
    } else if (!application.applicationDidFinishLaunching()) {
        status = 1;
    } else {
        // The game has set its search paths by now.
        setWindowIcon(canvas.window, options.iconPath);
#ifdef __EMSCRIPTEN__
        runInBrowser(application, options, canvas);
#endif
        FrameLoop loop(application, options, canvas);
        status = loop.run();
    }
    if (options.beforeShutdown) {
        options.beforeShutdown();
    }
    // The game's before-purge hook runs inside end(); pictures and sound go
    // after it, then the window.
    director.end();
    director.setRenderer(nullptr);
    AudioEngine::destroyInstance();
    BitmapFont::purgeCache();
    TextureCache::destroyInstance();
    engine_sdl::removeNativeUi();
    closeCanvas(canvas);
    IMG_Quit();
    SDL_Quit();
    return status;
}

}  // namespace engine
