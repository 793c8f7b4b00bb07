// A shot in flight: the sprite with its two-frame animation, the damage it
// deals, its speed and, for homing torpedoes, its target. Made by the turret
// cannons and the super weapons; flown and resolved by the projectile manager,
// which gives it a body (beams never get one) and removes it.
#pragma once

#include "enemies/BWEnemy.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>

class b2Body;

class BWProjectile : public engine::Node {
public:
    enum Type : int { Laser = 1, Plasma = 2, Torpedo = 3, Meteor = 4, Mine = 5, Beam = 6, Flak = 7, Shock = 8 };

    static BWProjectile* create(Type type, float damage, float speed, const std::string& spritePath, bool homing);

    void setTarget(BWEnemy* target) { m_target = target; }
    /// The target, or null when there is none or it has been destroyed.
    BWEnemy* getTarget() const { return m_target.get(); }
    /// True while launch steps are left, consuming one: a homing shot climbs
    /// straight for its first seven updates.
    bool launchStep();

    Type type() const { return m_type; }
    float damage() const { return m_damage; }
    float speed() const { return m_speed; }
    bool isHoming() const { return m_homing; }
    b2Body* body() const { return m_body; }
    void setBody(b2Body* body) { m_body = body; }
    engine::Sprite* sprite() const { return m_sprite; }

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWProjectile(Type type, float damage, float speed, std::string spritePath, bool homing);
    bool initProjectile();

    Type m_type;
    float m_damage;
    float m_speed;
    b2Body* m_body = nullptr;
    std::string m_spritePath;
    engine::WeakPtr<BWEnemy> m_target;
    int m_launchSteps = 7;
    bool m_homing;
    engine::Sprite* m_sprite = nullptr;
};
