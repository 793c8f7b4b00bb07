// An enemy ship: its kind's statistics (health, speed, base damage, reward,
// flight band, resistances) and its pictures. Every kind is a small subclass
// that only fixes its numbers and keeps its own shared hit animation.
// The level scene makes enemies, owns them and steps them every frame.
#pragma once

#include "engine/Animation.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <map>
#include <string>

class BWEnemy : public engine::Node {
public:
    enum Type : int {
        Assault1 = 0,
        Assault2 = 1,
        Assault3 = 2,
        Assault4 = 3,
        Assault5 = 4,
        Assault6 = 5,
        Assault7 = 6,
        Assault8 = 7,
        Assault9 = 8,
        Assault10 = 9,
        Assault11 = 10,
        Assault12 = 11,
        Boss1 = 15,
        Boss1Projectile = 16,
        Boss2 = 17,
        Boss2Projectile = 18,
        Boss3 = 19,
        Boss3Projectile = 20,
    };

    /// Statistics of one kind, in the order the kinds pass them.
    struct Stats {
        Type type;
        float health;
        float speed;       // metres per second
        float baseDamage;  // dealt to the base on contact
        int reward;        // gold for a kill
        const char* spritePath;
        float flightBandLow, flightBandHigh;  // fractions of the level's flight band
        float resistLaser, resistPlasma, resistTorpedo;
        engine::Vec2 flamePoint;  // exhaust position in hull texture fractions, y from the top
    };

    /// A new enemy of a kind, or null (and an assertion log) for a value no kind has.
    static BWEnemy* create(int type);

    virtual void attack() {}
    /// The kind's shared hit animation, built on first use.
    virtual engine::Animation* hitAnimation() = 0;
    /// Appends the hull's two hit-flash frames and then its normal frame.
    void fillPrototype(engine::Animation*& animation) const;

    /// The hull picture's unscaled size; 0 once the ship is dying.
    float getWidth() const { return m_destroyed || !m_ship ? 0 : m_ship->contentSize().width; }
    float getHeight() const { return m_destroyed || !m_ship ? 0 : m_ship->contentSize().height; }
    bool isDestroyed() const { return m_destroyed; }

    Type type() const { return m_type; }
    float health() const { return m_health; }
    float maxHealth() const { return m_maxHealth; }
    float speed() const { return m_speed; }
    float baseDamage() const { return m_baseDamage; }
    int reward() const { return m_reward; }
    const std::string& spritePath() const { return m_spritePath; }
    float flightBandLow() const { return m_flightBandLow; }
    float flightBandHigh() const { return m_flightBandHigh; }
    /// Fraction of a hit's damage that the weapon kind loses against this ship.
    float resistance(int projectileKind) const;
    engine::Vec2 flamePoint() const { return m_flamePoint; }

protected:
    explicit BWEnemy(const Stats& stats);
    bool init() override;
    /// Builds the kind's hit animation once and keeps it in `prototype`.
    engine::Animation* sharedHitAnimation(engine::Animation*& prototype);

private:
    engine::Sprite* m_ship = nullptr;
    Type m_type;
    float m_health;
    float m_maxHealth;
    float m_speed;
    float m_sinkSpeed = 0;
    float m_baseDamage;
    std::string m_spritePath;
    int m_reward;
    float m_flightBandLow;
    float m_flightBandHigh;
    std::map<int, float> m_resistances;
    engine::Vec2 m_flamePoint;
    bool m_destroyed = false;
};
