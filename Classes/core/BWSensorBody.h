// Every body in the level's world is a box that only senses: it reports its
// overlaps to the contact listener and pushes nothing, so ships, shots, walls
// and turret ranges pass through one another and the game alone decides what
// a touch means. A description of one such box, in points; `createIn` puts
// it into a world.
#pragma once

#include "core/BWCollisionRules.h"
#include "engine/Geometry.h"

#include <box2d/box2d.h>

struct BWSensorBody {
    /// Static for what stands still (walls, the base, turret ranges).
    b2BodyType type = b2_staticBody;
    engine::Vec2 centre;
    engine::Vec2 halfSize;
    /// Radians, counterclockwise.
    float angle = 0;
    bw_collision::Bits category = 0;
    bw_collision::Bits mask = 0;
    /// What the level finds behind the body when it touches something (a
    /// ship, a shot, a turret); null for walls and the base.
    const void* owner = nullptr;
    /// Swept against tunnelling, for shots fast enough to skip past a ship
    /// between two steps.
    bool bullet = false;

    b2Body* createIn(b2World& world) const;
};
