// The common base of the game's four full-screen scenes (main menu, mode
// selection, level selection, level): a layer that takes touches and the
// back key. Each derived scene wraps itself in an engine scene through its
// own static factory.
#pragma once

#include "engine/Scene.h"

class BWScene : public engine::Layer {
public:
    /// The window took another shape, so the visible size changed: the
    /// scene lays itself out as a fresh one of the new size would be, and
    /// keeps what the player has done in it.
    virtual void visibleSizeChanged() {}
};
