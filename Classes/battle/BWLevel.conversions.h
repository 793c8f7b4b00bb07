#pragma once

// Small conversions the level's source files share.

#include "battle/BWLevel.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <string>

namespace bw_level {

// The analytics name of a level event, e.g. "level_0_3_won".
inline std::string eventName(const char* what, int pack, int level) {
    char name[64];
    std::snprintf(name, sizeof name, "level_%d_%d_%s", pack, level, what);
    return name;
}

inline b2Vec2 toMetres(engine::Vec2 points) {
    return {points.x * BWLevel::_p2m, points.y * BWLevel::_p2m};
}

}  // namespace bw_level
