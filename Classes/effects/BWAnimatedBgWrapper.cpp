/*
 * Passes each request from the scene to a single handler, which checkHandler makes on first use.
 * The add, pause and bubble calls may make that handler, while followHeight and resume leave a
 * missing one missing.
 */
#include "effects/BWAnimatedBgWrapper.h"

BWAnimatedBgHandler* BWAnimatedBgWrapper::checkHandler() {
    if (!m_handler) {
        m_handler = BWAnimatedBgHandler::create();
    }
    return m_handler.get();
}

void BWAnimatedBgWrapper::addBubles(engine::Node* node, bool fast) {
    checkHandler()->addBubles(node, fast);
}

void BWAnimatedBgWrapper::addFish(engine::Node* node) {
    checkHandler()->addFish(node);
}

void BWAnimatedBgWrapper::addSunRays(engine::Node* node) {
    checkHandler()->addSunRays(node);
}

void BWAnimatedBgWrapper::instantAddFishSwarms(int count, engine::Node* node) {
    checkHandler()->instantAddFishSwarms(count, node);
}

// Makes the handler if need be, so that a pause arriving before the first ray, bubble or fish is
// not lost.
void BWAnimatedBgWrapper::pause() {
    checkHandler()->pause();
}

void BWAnimatedBgWrapper::followHeight(float oldHeight, float newHeight) {
    if (m_handler) {
        m_handler->followHeight(oldHeight, newHeight);
    }
}

void BWAnimatedBgWrapper::resume() {
    if (m_handler) {
        m_handler->resume();
    }
}

void BWAnimatedBgWrapper::removeAllBubbles() {
    checkHandler()->removeAllBubbles();
}

void BWAnimatedBgWrapper::restoreAllBubbles() {
    checkHandler()->restoreAllBubbles();
}
