/*
 * Builds a box-shaped sensor body from a description in points, converting to metres; the owner's
 * pointer travels in the body's user data.
 */
#include "battle/BWSensorBody.h"

#include "battle/BWLevel.conversions.h"

b2Body* BWSensorBody::createIn(b2World& world) const {
    b2BodyDef def;
    def.type = type;
    def.position = bw_level::toMetres(centre);
    def.angle = angle;
    def.bullet = bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes as well. The local shape is enough because CreateFixture copies
    // it.
    box.SetAsBox(halfSize.x * BWLevel::_p2m, halfSize.y * BWLevel::_p2m);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    body->CreateFixture(&fixture);
    return body;
}
