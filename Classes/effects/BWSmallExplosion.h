// The small flash of a hit that does not kill.
#pragma once

#include "effects/BWExplosion.h"

class BWSmallExplosion : public BWExplosion {
public:
    static BWSmallExplosion* create();
    engine::Animation* animPrototype() override;

    /// Shared by every BWSmallExplosion; released at shutdown.
    static engine::Animation* m_animPrototype;
};
