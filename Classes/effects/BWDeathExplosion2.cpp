/*
 * Supplies a blast of pictures 4 to 8, 0.5 s long, from one shared animation.
 */
#include "effects/BWDeathExplosion2.h"

#include "core/BWSharedAnimations.h"

engine::Animation* BWDeathExplosion2::m_animPrototype = nullptr;

BWDeathExplosion2* BWDeathExplosion2::create() {
    // The sprite shows picture 4 before play, matching the first frame of the animation.
    BWDeathExplosion2* explosion = make<BWDeathExplosion2>("explosions/exp_4.png");
    if (explosion) {
        explosion->animPrototype();
    }
    return explosion;
}

engine::Animation* BWDeathExplosion2::animPrototype() {
    if (!m_animPrototype) {
        m_animPrototype = fillPrototype({4, 5, 6, 7, 8}, "explosions/exp_");
        BWSharedAnimations::releaseAtShutdown(m_animPrototype);
    }
    return m_animPrototype;
}
