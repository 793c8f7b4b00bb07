// What builds a level's HUD, for the registration that hands it to the
// battle; kept apart from BWLevelGui.h so that registration stays light.
#pragma once

#include "battle/BWLevel.h"

/// The HUD of the level (a BWLevelGui); null when it cannot be built.
BWLevel::Hud* makeLevelHud(BWLevel& level, engine::Node* slotLayer);
