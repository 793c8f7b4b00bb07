// What a scene holds to reach its animated background: one reference to a
// BWAnimatedBgHandler, made the first time the scene asks for anything and
// released with the wrapper. Scenes keep it as a plain member, so the
// handler lives exactly as long as the scene that shows it.
#pragma once

#include "effects/BWAnimatedBgHandler.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class BWAnimatedBgWrapper {
public:
    BWAnimatedBgWrapper() = default;
    BWAnimatedBgWrapper(const BWAnimatedBgWrapper&) = delete;
    BWAnimatedBgWrapper& operator=(const BWAnimatedBgWrapper&) = delete;
    BWAnimatedBgWrapper(BWAnimatedBgWrapper&&) = default;
    BWAnimatedBgWrapper& operator=(BWAnimatedBgWrapper&&) = default;

    void addBubles(engine::Node* node, bool fast);
    void addFish(engine::Node* node);
    void addSunRays(engine::Node* node);
    void instantAddFishSwarms(int count, engine::Node* node);
    void pause();
    /// Does nothing before the first use: nothing hangs from the surface yet.
    void followHeight(float oldHeight, float newHeight);
    /// Does nothing before the first use: there is nothing to resume.
    void resume();
    void removeAllBubbles();
    void restoreAllBubbles();

    /// The handler, or null before the first use.
    BWAnimatedBgHandler* handler() const { return m_handler.get(); }

private:
    BWAnimatedBgHandler* checkHandler();

    engine::RefPtr<BWAnimatedBgHandler> m_handler;
};
