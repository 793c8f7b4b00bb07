// The level's single owner of what happens on contact: it resolves every
// contact the physics world reports (enemies reaching the base, and the
// shots and range sensors of the turrets), shows explosions and hit
// particles, and removes spent shots. It never changes the world inside a
// physics callback: removals wait for its next update.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefArray.h"

class b2Contact;
class b2World;
class BWEnemy;

class BWProjectilesManager : public engine::Ref {
public:
    static BWProjectilesManager* create();
    /// Keeps the layer shots and effects go into, and the world.
    void setup(engine::Node* layer, b2World* world);

    /// Once a frame, right after the world has stepped.
    void update(float dt);
    void onContact(b2Contact* contact);
    void onEndContact(b2Contact* contact);

    /// A large blast with its sound and a puff of particles; `point` is in
    /// world space when a node is given, else in the projectile layer's.
    void showExplosion(engine::Vec2 point, float scale, engine::Node* node);
    /// A puff of particles where a shot hit.
    void showParticles(engine::Vec2 point);
    /// Homing shots aimed at the enemy lose their target.
    void removeRocketsFromEnemy(BWEnemy* enemy);

    engine::Node* layer() const { return m_layer; }

private:
    BWProjectilesManager() = default;

    engine::Node* m_layer = nullptr;  // not owned
    b2World* m_world = nullptr;       // not owned
};
