// The second stage of a ship's death: the wreck goes up in smoke.
#pragma once

#include "effects/BWExplosion.h"

class BWDeathExplosion2 : public BWExplosion {
public:
    static BWDeathExplosion2* create();
    engine::Animation* animPrototype() override;

    /// Shared by every BWDeathExplosion2; released at shutdown.
    static engine::Animation* m_animPrototype;
};
