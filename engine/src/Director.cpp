#include "engine/Director.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {
Director* g_director = nullptr;
bool g_alive = false;
}  // namespace

Director& Director::instance() {
    if (!g_director) {
        g_director = new Director();
        g_alive = true;
    }
    return *g_director;
}

// Unlike instance(), this creates nothing: it gives null before the first use and as soon as
// destruction has begun, so code that may run late can check first.
Director* Director::instanceIfAlive() {
    return g_alive ? g_director : nullptr;
}

void Director::destroyInstance() {
    if (g_director) {
        // Runs while g_director is still set, so scene teardown and the purge hook that call
        // instance() reach this object and do not create a second one.
        g_director->end();
        delete g_director;
        g_director = nullptr;
    }
}

Director::~Director() {
    // Nodes destroyed from here on must not call back into a half-destroyed director.
    g_alive = false;
    m_fixedClock.reset();
    m_input.clear();
    m_actionManager.clear();
    m_scheduler.clear();
}

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene needs a scene");
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_ended = false;
    m_runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // Takes effect at the next switch. A second request before then overwrites the first, whose
    // scene never enters.
    m_nextScene = scene;
}

void Director::setOverlay(Node* overlay) {
    if (overlay == m_overlay.get()) {
        return;
    }
    if (RefPtr<Node> old = std::move(m_overlay)) {
        old->onExit();
        old->cleanup();
    }
    m_overlay = overlay;
    if (m_overlay && !m_ended) {
        m_overlay->onEnter();
    }
}

void Director::switchToPendingScene() {
    if (!m_nextScene) {
        return;
    }
    RefPtr<Scene> old = std::move(m_runningScene);
    m_runningScene = std::move(m_nextScene);
    if (old) {
        old->onExit();
        old->cleanup();
        // With nothing else holding it, the old tree is destroyed here, outside
        // every callback and before the new scene enters.
        old = nullptr;
    }
    m_runningScene->onEnter();
}

void Director::step(float dt) {
    if (m_ended) {
        return;
    }
    // Pictures decoded in the background since the last frame become textures.
    TextureCache::instance().settleBackgroundLoads();
    if (!m_fixedClock) {
        advance(dt);
    } else {
        // A step may change the clock or take it away: the frame keeps the
        // one it started with, and stops early when it is gone.
        const FixedClock clock = *m_fixedClock;
        switchToPendingScene();
        for (int i = 0; i < clock.stepsPerFrame && m_fixedClock && !m_ended; ++i) {
            if (clock.beforeEachStep && !clock.beforeEachStep()) {
                break;
            }
            advance(clock.dt);
        }
    }
    if (m_drawsInStep) {
        drawFrame();
    }
    AutoreleasePool::current().drain();
}

void Director::advance(float dt) {
    ++m_frames;
    switchToPendingScene();
    if (!m_paused && m_animating) {
        m_sceneTime += dt;
        m_actionManager.update(dt);
        m_scheduler.update(dt);
    }
    switchToPendingScene();
    if (m_frameHook && !m_paused && m_animating) {
        m_frameHook(dt);
    }
}

void Director::drawFrame() {
    if (!m_renderer || !m_renderer->keepsFrames() || !m_animating || m_ended) {
        return;
    }
    m_renderer->beginFrame();
    if (m_runningScene) {
        DrawContext root;
        m_runningScene->visit(*m_renderer, root);
    }
    if (m_overlay) {
        DrawContext root;
        m_overlay->visit(*m_renderer, root);
    }
    m_renderer->endFrame();
}

void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
}
void Director::stopAnimation() {
    m_animating = false;
}
void Director::startAnimation() {
    m_animating = true;
}

void Director::end() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_frameHook = nullptr;
    // The scene goes first, while everything its destructors use (the
    // game's singletons among them) still exists; the hook then releases
    // what the game shares.
    m_nextScene = nullptr;
    if (m_runningScene) {
        RefPtr<Scene> old = std::move(m_runningScene);
        old->onExit();
        old->cleanup();
    }
    setOverlay(nullptr);
    AutoreleasePool::current().drain();
    if (m_beforePurge) {
        auto hook = std::move(m_beforePurge);
        m_beforePurge = nullptr;
        hook();
    }
    m_visibleSizeChanged = nullptr;  // the game it laid out is gone
    m_fixedClock.reset();
    m_input.clear();
    m_actionManager.clear();
    m_scheduler.clear();
    AutoreleasePool::current().drain();
}

void Director::setVisibleSize(Size size) {
    m_visibleSize = size;
}
void Director::setWindowSize(Size pixels) {
    m_windowSize = pixels;
    followWindowShape();
}

void Director::setScreenShape(ScreenShape shape) {
    m_screenShape = shape;
    followWindowShape();
}

void Director::followWindowShape() {
    if (!m_screenShape) {
        return;
    }
    const Size shaped = visibleSizeFor(*m_screenShape, m_windowSize);
    if (shaped.width == m_visibleSize.width && shaped.height == m_visibleSize.height) {
        return;  // the same shape at another size: the picture only scales
    }
    m_visibleSize = shaped;
    if (m_visibleSizeChanged) {
        m_visibleSizeChanged();
    }
}

Rect Director::viewport() const {
    return letterbox(m_visibleSize, m_windowSize);
}

Vec2 Director::convertToScene(Vec2 windowPixel) const {
    Rect view = viewport();
    if (view.size.width <= 0 || view.size.height <= 0) {
        return {};
    }
    float x = (windowPixel.x - view.origin.x) / view.size.width * m_visibleSize.width;
    // Window y grows downwards and scene y upwards, hence the flip. In the 800x600 example, pixel
    // (960, 270) becomes (400, 450); a pixel in the bars lands outside the visible size.
    float y = (1.0f - (windowPixel.y - view.origin.y) / view.size.height) * m_visibleSize.height;
    return {x, y};
}

}  // namespace engine
