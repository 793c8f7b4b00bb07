// The director runs the show: it holds the running scene, the scheduler, the
// action manager and the input dispatcher, and advances everything by one
// frame in step(dt). The platform host (a window or the headless driver)
// calls step once per frame and feeds it input between frames.
//
// Scenes are replaced at once, with no transition and no stack. The old
// scene leaves at a safe point of the frame (never in the middle of a
// callback), so no callback ever runs on a node that has been destroyed.
#pragma once

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/InputDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/ScreenShape.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Renderer;
class Node;
class Scene;

class Director {
public:
    static Director& instance();
    /// Tears the director down completely (tests use it between cases); the
    /// next instance() starts afresh.
    static void destroyInstance();

    // ---- scenes -------------------------------------------------------------
    /// Makes the first scene the running scene at once.
    void runWithScene(Scene* scene);
    /// The scene replaces the running one at the next safe point (the start
    /// or the end of the frame's updates).
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return m_runningScene.get(); }
    /// The scene waiting to replace the running one, if any.
    Scene* pendingScene() const { return m_nextScene.get(); }

    /// A node drawn over whichever scene runs and kept across scene changes,
    /// for what must outlive a scene (a question waiting for its answer, a
    /// notice fading out). It runs from here until it is replaced, removed
    /// (null) or the director ends; its nodes take input before the scene's.
    void setOverlay(Node* overlay);
    Node* overlay() const { return m_overlay.get(); }

    // ---- the frame ------------------------------------------------------------
    /// One frame: pending scene switch, actions, updates and timers (unless
    /// paused), pending scene switch, drawing (when a renderer is set, the
    /// frame loop runs and drawing is not left to the host), then the
    /// autorelease pool is drained.
    void step(float dt);
    /// Draws the running scene as the last step left it (when a renderer is
    /// set and the frame loop runs). Nothing else changes.
    void drawFrame();
    /// A host that shows no window leaves drawing out of step() and calls
    /// drawFrame() only for the frames it keeps: drawing is most of a
    /// frame's cost, and changes nothing a later frame sees.
    void setDrawsInStep(bool draws) { m_drawsInStep = draws; }
    bool drawsInStep() const { return m_drawsInStep; }
    std::uint64_t frameCount() const { return m_frames; }
    /// Total time the scene's clock has advanced (paused frames excluded).
    double sceneTime() const { return m_sceneTime; }

    /// A clock of its own for the frames that follow, whatever time the host
    /// measures: each frame advances the scene `stepsPerFrame` times by `dt`
    /// (0 holds it still; drawing and input go on), calling `beforeEachStep`
    /// before each; when that returns false the scene stays still for the
    /// rest of the frame. A recorded game shown to the player runs on it, at
    /// the pace it was recorded at or faster, and stays exact.
    struct FixedClock {
        float dt = 1.0f / 60.0f;
        int stepsPerFrame = 1;
        std::function<bool()> beforeEachStep;
    };
    void setFixedClock(std::optional<FixedClock> clock) { m_fixedClock = std::move(clock); }
    const std::optional<FixedClock>& fixedClock() const { return m_fixedClock; }

    /// Pausing stops timers and actions; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Stopping the frame loop stops everything, drawing included; the host
    /// keeps handling window events only.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double animationInterval() const { return m_animationInterval; }

    /// Tears the scene down, runs the before-purge hook, then clears the
    /// scheduler, actions and input. Safe to call more than once.
    void end();
    void setBeforePurgeHook(std::function<void()> hook) { m_beforePurge = std::move(hook); }
    /// Runs every frame that time moves, after the scene's updates and its
    /// change, whichever scene runs: for what outlives scenes (a notice that
    /// stays on screen across a change of scene).
    void setFrameHook(std::function<void(float)> hook) { m_frameHook = std::move(hook); }
    bool hasEnded() const { return m_ended; }
    /// Asks the host to stop after the frame in progress and shut down the
    /// usual way (the scene torn down, the before-purge hook run), so nothing
    /// is cut short the way a bare process exit would.
    void requestQuit() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }

    // ---- screen ---------------------------------------------------------------
    /// The scene's logical size in points. Without a screen shape it does not
    /// change when the window does; with one it follows the window's shape.
    Size visibleSize() const { return m_visibleSize; }
    Vec2 visibleOrigin() const { return {}; }
    void setVisibleSize(Size size);
    /// The window's size in pixels; the scene is letterboxed into it.
    Size windowSize() const { return m_windowSize; }
    void setWindowSize(Size pixels);
    /// Lets the scene take the window's shape: it is always `shape.width`
    /// points wide, and as tall as the window's shape makes it, the shape
    /// (width over height) kept between `narrowest` and `widest`; a window
    /// outside that range shows the scene letterboxed. The visible size is
    /// recomputed now and on every change of the window's size.
    void setScreenShape(ScreenShape shape);
    /// The shape set, or none (the visible size then stays as set).
    const std::optional<ScreenShape>& screenShape() const { return m_screenShape; }
    /// Called after the visible size changed because the window's did, so
    /// that the running scene can lay itself out for its new size.
    void setVisibleSizeChangedHook(std::function<void()> hook) { m_visibleSizeChanged = std::move(hook); }
    const std::function<void()>& visibleSizeChangedHook() const { return m_visibleSizeChanged; }
    /// The part of the window (pixels, origin top left) the scene is drawn into.
    Rect viewport() const;
    /// A window pixel (origin top left) as a scene point (origin bottom left).
    Vec2 convertToScene(Vec2 windowPixel) const;

    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* renderer() const { return m_renderer; }

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actionManager; }
    InputDispatcher& input() { return m_input; }

    /// Null once the director is being destroyed; nodes that die late use it.
    static Director* instanceIfAlive();

private:
    Director() = default;
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void switchToPendingScene();
    /// One step of the scene's time: actions, updates and timers, between the
    /// two safe points for a scene switch.
    void advance(float dt);

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    InputDispatcher m_input;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    RefPtr<Node> m_overlay;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_beforePurge;
    std::function<void(float)> m_frameHook;
    std::optional<FixedClock> m_fixedClock;

    void followWindowShape();

    Size m_visibleSize{1280, 720};
    Size m_windowSize{1280, 720};
    std::optional<ScreenShape> m_screenShape;
    std::function<void()> m_visibleSizeChanged;
    double m_animationInterval = 1.0 / 60.0;
    std::uint64_t m_frames = 0;
    double m_sceneTime = 0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_drawsInStep = true;
    bool m_ended = false;
    bool m_quitRequested = false;
};

}  // namespace engine
