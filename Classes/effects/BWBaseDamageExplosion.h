// The large blast: a ship striking the base, flak bursts, bombs and mines.
#pragma once

#include "effects/BWExplosion.h"

class BWBaseDamageExplosion : public BWExplosion {
public:
    static BWBaseDamageExplosion* create();
    engine::Animation* animPrototype() override;

    /// Shared by every BWBaseDamageExplosion; released at shutdown.
    static engine::Animation* m_animPrototype;
};
