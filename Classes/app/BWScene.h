// The common base of the game's four full-screen scenes (main menu, mode
// selection, level selection, level): a layer that takes touches and the
// back key. Each derived scene wraps itself in an engine scene through its
// own static factory.
#pragma once

#include "engine/Scene.h"

class BWScene : public engine::Layer {};
