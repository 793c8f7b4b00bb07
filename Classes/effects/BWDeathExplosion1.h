// The first stage of a ship's death: the hull bursts.
#pragma once

#include "effects/BWExplosion.h"

class BWDeathExplosion1 : public BWExplosion {
public:
    static BWDeathExplosion1* create();
    engine::Animation* animPrototype() override;

    /// Shared by every BWDeathExplosion1; released at shutdown.
    static engine::Animation* m_animPrototype;
};
