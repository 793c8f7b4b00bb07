/*
 * Builds frame sequences and plays them on a sprite. Animation holds the frames, the delay and the
 * loop count; Animate maps the progress t of a timed action to one of those frames.
 * startWithTarget() resets the shown index and may save the sprite's current frame, update() swaps
 * frames, and stop() puts the saved one back.
 */
#include "engine/Animation.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        if (frame) {
            animation->m_frames.emplace_back(frame);
        }
    }
    animation->m_delay = delayPerFrame > 0 ? delayPerFrame : 0;
    animation->m_loops = loops > 0 ? loops : 1;
    animation->autorelease();
    return animation;
}

Animation* Animation::createFromRects(Texture2D* texture, const std::vector<Rect>& rects, float delayPerFrame,
                                      unsigned loops) {
    std::vector<SpriteFrame*> frames;
    for (const Rect& rect : rects) {
        frames.push_back(SpriteFrame::create(texture, rect));
    }
    return create(frames, delayPerFrame, loops);
}

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->duration() : 0), m_animation(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update() sets a frame even when the action is started
    // again.
    m_shownIndex = -1;
    m_originalFrame = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && m_animation && m_animation->restoresOriginalFrame()) {
        m_originalFrame = sprite->displayFrame();
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite && m_originalFrame) {
        sprite->setDisplayFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->frames().empty()) {
        return;
    }
    const auto& frames = m_animation->frames();
    // With 4 frames and 2 loops total is 8: t=0.5 gives index 4, which is frame 0 of the second
    // loop, and t=1 gives 8, cut to 7, frame 3. The added 1e-6 keeps a product that rounds to just
    // under a whole number from showing the previous frame.
    const std::size_t total = frames.size() * m_animation->loops();
    // Frame k shows from k/total of the way on; the last stays at the end.
    auto index = static_cast<std::size_t>(std::floor(static_cast<double>(t) * total + 1e-6));
    index = std::min(index, total - 1);
    auto frameIndex = static_cast<std::ptrdiff_t>(index % frames.size());
    if (frameIndex != m_shownIndex) {
        sprite->setDisplayFrame(frames[static_cast<std::size_t>(frameIndex)].get());
        m_shownIndex = frameIndex;
    }
}

}  // namespace engine
