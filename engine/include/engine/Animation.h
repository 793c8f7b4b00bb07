// Frame animation: a list of sprite frames shown one after another on a
// sprite, a fixed delay per frame, a number of loops, and optionally the
// sprite's original frame put back at the end.
#pragma once

#include "engine/Action.h"
#include "engine/Texture2D.h"

#include <vector>

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);
    /// Cuts frames from a texture: one per rectangle (texture points, top left origin).
    static Animation* createFromRects(Texture2D* texture, const std::vector<Rect>& rects, float delayPerFrame,
                                      unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return m_frames; }
    float delayPerFrame() const { return m_delay; }
    unsigned loops() const { return m_loops; }
    bool restoresOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float duration() const { return m_delay * static_cast<float>(m_frames.size() * m_loops); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

/// Plays an animation on the sprite it runs on. The animation can be shared.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* animation() const { return m_animation.get(); }

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    std::ptrdiff_t m_shownIndex = -1;
};

}  // namespace engine
