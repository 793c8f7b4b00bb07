/*
 * Runs an explosion from its first picture to its removal. play starts the kind's animation and
 * the sound, and the sequence ends in hide, which reports to the callback and then leaves the
 * parent.
 */
#include "effects/BWExplosion.h"

#include "engine/Actions.h"
#include "engine/TextureCache.h"

bool BWExplosion::initWithFirstFrame(const std::string& path) {
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(path);
    engine::Size size = texture->contentSize();
    return initWithTexture(texture, {0, 0, size.width, size.height});
}

engine::Animation* BWExplosion::fillPrototype(const std::vector<int>& numbers, const std::string& prefix) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number : numbers) {
        engine::Texture2D* texture =
            engine::TextureCache::instance().addImage(prefix + std::to_string(number) + ".png");
        engine::Size size = texture->contentSize();
        frames.push_back(engine::SpriteFrame::create(texture, {0, 0, size.width, size.height}));
    }
    engine::Animation* animation = engine::Animation::create(frames, 0.1f, 1);
    // This extra reference outlives the autorelease pool; the kinds hand it to BWSharedAnimations
    // for release at shutdown.
    animation->retain();  // kept for the whole run by the kind
    return animation;
}

void BWExplosion::addCallback(engine::Node* target, Callback callback) {
    m_target = target;
    m_callback = std::move(callback);
}

void BWExplosion::play(BWSoundManager::SoundType sound) {
    runAction(engine::Sequence::create(
        {engine::Animate::create(animPrototype()), engine::CallFunc::create([this] { hide(); })}));
    BWSoundManager::instance()->playExplosionEffect(sound);
}

void BWExplosion::hide() {
    // The callback or the removal may drop the last other reference, so this one keeps the object
    // alive until the method returns.
    engine::RefPtr<BWExplosion> keep(this);
    if (m_callback) {
        if (m_target.get()) {
            m_callback(this);
        }
    }
    // Checked after the callback, which may already have taken the explosion off its parent.
    if (parent()) {
        removeFromParent();
    }
}
