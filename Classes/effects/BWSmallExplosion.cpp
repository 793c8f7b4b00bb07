/*
 * Supplies a half-second flash from one shared animation of five pictures.
 */
#include "effects/BWSmallExplosion.h"

#include "core/BWSharedAnimations.h"

engine::Animation* BWSmallExplosion::m_animPrototype = nullptr;

BWSmallExplosion* BWSmallExplosion::create() {
    BWSmallExplosion* explosion = make<BWSmallExplosion>("explosions/exp_1.png");
    if (explosion) {
        explosion->animPrototype();
    }
    return explosion;
}

engine::Animation* BWSmallExplosion::animPrototype() {
    if (!m_animPrototype) {
        // Pictures 2, 5 and 6 are skipped, which keeps the flash at 0.5 s against 0.8 s for all
        // eight.
        m_animPrototype = fillPrototype({1, 3, 4, 7, 8}, "explosions/exp_");
        BWSharedAnimations::releaseAtShutdown(m_animPrototype);
    }
    return m_animPrototype;
}
