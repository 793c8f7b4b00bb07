// The shared sheet of 128 x 128 icons the menus, the HUD and the windows cut
// their icons from. Its cells are named by their top left corner.
#pragma once

#include "engine/Sprite.h"

class BWIconSheet {
public:
    static constexpr const char* kPicture = "gui/icons128.png";
    static constexpr float kCell = 128;

    /// The icon whose cell starts at `cell`, scaled to `size` points square
    /// (drawn as on the sheet by default).
    static engine::Sprite* icon(engine::Vec2 cell, float size = kCell);
};
