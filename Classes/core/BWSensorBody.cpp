/*
 * Turns the description into one Box2D body with a single fixture, multiplying positions and sizes
 * by _p2m while the angle passes through unscaled.
 */
#include "core/BWSensorBody.h"

#include "core/BWPhysicsScale.h"

b2Body* BWSensorBody::createIn(b2World& world) const {
    b2BodyDef def;
    def.type = type;
    def.position = {centre.x * BWPhysicsScale::_p2m, centre.y * BWPhysicsScale::_p2m};
    def.angle = angle;
    def.bullet = bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents, so halfSize goes in undoubled.
    box.SetAsBox(halfSize.x * BWPhysicsScale::_p2m, halfSize.y * BWPhysicsScale::_p2m);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    // Box2D clones the shape, so the local box may go out of scope.
    body->CreateFixture(&fixture);
    return body;
}
