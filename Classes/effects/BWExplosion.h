// A self-removing explosion: plays its kind's frame animation once with a
// sound, tells whoever asked (a dying ship) when it is over, and leaves its
// parent.
// Each kind shares one animation, built on first use and kept for the run.
#pragma once

#include "core/BWSoundManager.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

#include <functional>
#include <vector>

class BWExplosion : public engine::Sprite {
public:
    using Callback = std::function<void(BWExplosion*)>;

    /// Calls `callback` when the animation ends, unless `target` (what the
    /// callback acts on) is gone by then.
    void addCallback(engine::Node* target, Callback callback);
    void play(BWSoundManager::SoundType sound);
    /// The end of the animation: report it, then leave the parent.
    void hide();
    virtual engine::Animation* animPrototype() = 0;

protected:
    bool initWithFirstFrame(const std::string& path);
    /// Builds an animation of whole pictures prefix + number + ".png".
    static engine::Animation* fillPrototype(const std::vector<int>& numbers, const std::string& prefix);
    /// Makes, initialises and autoreleases one explosion of a kind.
    template <class Kind>
    static Kind* make(const std::string& firstFrame) {
        auto* explosion = new Kind();
        if (!explosion->init() || !explosion->initWithFirstFrame(firstFrame)) {
            delete explosion;
            return nullptr;
        }
        explosion->autorelease();
        return explosion;
    }

private:
    Callback m_callback;
    engine::WeakPtr<engine::Node> m_target;
};
