// Drives the director without a window: fixed-length frames, and touches and
// the back key injected in scene coordinates between frames. Tests and
// benchmarks run scenes through it, frame by frame. It draws nothing by
// itself: frames are drawn only for a test that gives the director a renderer
// to look at.
//
// It stands in for a platform through the same contract a backend fills
// (engine/Backend.h): pictures are read for their size only, there is no
// sound device, and the clipboard and links refuse softly.
#pragma once

#include "engine/Backend.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace engine {

/// Takes every quad and keeps none, so the director skips the drawing.
class DiscardingRenderer : public Renderer {
public:
    void drawQuad(Texture2D*, BlendMode, const Vertex (&)[4]) override {}
    bool keepsFrames() const override { return false; }
};

/// Every seam of the headless stand-in, for the driver and for a test that
/// takes one away.
Backend headlessBackend(Renderer* renderer);

class HeadlessDriver {
public:
    /// Installs the headless backend and sets the director's visible and
    /// window size to `visibleSize`. A seam the backend lacks is named on
    /// standard error and aborts the run: a test must not go on half set up.
    explicit HeadlessDriver(Size visibleSize = {1280, 720}, float frameTime = 1.0f / 60.0f);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    float frameTime() const { return m_frameTime; }
    void runFrames(int frames);
    /// Runs frames until `seconds` of frame time have passed (rounded to frames).
    void runSeconds(double seconds);

    bool touchDown(Vec2 location, int id = 0);
    void touchMove(Vec2 location, int id = 0);
    void touchUp(Vec2 location, int id = 0);
    /// Down and up at the same place, without a frame in between.
    bool tap(Vec2 location, int id = 0);
    bool backKey();

private:
    DiscardingRenderer m_renderer;
    float m_frameTime;
};

}  // namespace engine
