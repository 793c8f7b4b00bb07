/*
 * Drives the shared Director by hand, with fixed time steps and touches passed straight to its
 * input.
 */
#include "engine/HeadlessDriver.h"

#include "engine/Director.h"

#include <cmath>

namespace engine {

HeadlessDriver::HeadlessDriver(Size visibleSize, float frameTime) : m_frameTime(frameTime) {
    Director& director = Director::instance();
    director.setVisibleSize(visibleSize);
    director.setWindowSize(visibleSize);
    director.setAnimationInterval(frameTime);
}

void HeadlessDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::instance().step(m_frameTime);
    }
}

// Rounds to whole frames, because a float step is not exact: 0.1 s at 1/60 s divides to just under
// 6, which truncation would turn into 5 frames.
void HeadlessDriver::runSeconds(double seconds) {
    runFrames(static_cast<int>(std::lround(seconds / m_frameTime)));
}

bool HeadlessDriver::touchDown(Vec2 location, int id) {
    return Director::instance().input().touchBegan(id, location);
}
void HeadlessDriver::touchMove(Vec2 location, int id) {
    Director::instance().input().touchMoved(id, location);
}
void HeadlessDriver::touchUp(Vec2 location, int id) {
    Director::instance().input().touchEnded(id, location);
}

// No frame runs between down and up. The result tells whether the press was claimed.
bool HeadlessDriver::tap(Vec2 location, int id) {
    bool claimed = touchDown(location, id);
    touchUp(location, id);
    return claimed;
}

bool HeadlessDriver::backKey() {
    return Director::instance().input().backKey();
}

}  // namespace engine
