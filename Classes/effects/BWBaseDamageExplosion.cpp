/*
 * Supplies the full eight-picture blast, 0.8 s long, from one animation that all instances of the
 * kind share.
 */
#include "effects/BWBaseDamageExplosion.h"

#include "core/BWSharedAnimations.h"

engine::Animation* BWBaseDamageExplosion::m_animPrototype = nullptr;

BWBaseDamageExplosion* BWBaseDamageExplosion::create() {
    BWBaseDamageExplosion* explosion = make<BWBaseDamageExplosion>("explosions/exp_1.png");
    if (explosion) {
        // Called for its side effect: the pictures are loaded here, not when play starts.
        explosion->animPrototype();
    }
    return explosion;
}

engine::Animation* BWBaseDamageExplosion::animPrototype() {
    if (!m_animPrototype) {
        m_animPrototype = fillPrototype({1, 2, 3, 4, 5, 6, 7, 8}, "explosions/exp_");
        BWSharedAnimations::releaseAtShutdown(m_animPrototype);
    }
    return m_animPrototype;
}
