/*
 * Supplies a blast of pictures 1 to 4, 0.4 s long, from one shared animation.
 */
#include "effects/BWDeathExplosion1.h"

#include "core/BWSharedAnimations.h"

engine::Animation* BWDeathExplosion1::m_animPrototype = nullptr;

BWDeathExplosion1* BWDeathExplosion1::create() {
    BWDeathExplosion1* explosion = make<BWDeathExplosion1>("explosions/exp_1.png");
    if (explosion) {
        // The result is dropped on purpose; the call makes sure the frames exist before play.
        explosion->animPrototype();
    }
    return explosion;
}

engine::Animation* BWDeathExplosion1::animPrototype() {
    if (!m_animPrototype) {
        m_animPrototype = fillPrototype({1, 2, 3, 4}, "explosions/exp_");
        BWSharedAnimations::releaseAtShutdown(m_animPrototype);
    }
    return m_animPrototype;
}
