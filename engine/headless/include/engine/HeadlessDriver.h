// Drives the director without a window: fixed-length frames, and touches and
// the back key injected in scene coordinates between frames. Tests and
// benchmarks run scenes through it, frame by frame. It draws nothing by
// itself: frames are drawn only for a test that gives the director a renderer
// to look at.
#pragma once

#include "engine/Geometry.h"

namespace engine {

class HeadlessDriver {
public:
    /// Sets the director's visible and window size to `visibleSize`.
    explicit HeadlessDriver(Size visibleSize = {1280, 720}, float frameTime = 1.0f / 60.0f);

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
    float m_frameTime;
};

}  // namespace engine
