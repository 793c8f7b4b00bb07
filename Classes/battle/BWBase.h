// The player's base: its health and its sensor body. Owned by the level,
// which builds its pictures (BWLevel::addBase) and is told when it falls.
#pragma once

#include "engine/Sprite.h"
#include "levels/BWLevelInfo.h"

class b2Body;
class BWLevel;

class BWBase {
public:
    /// A base on no field: it keeps its health and rating and tells no one.
    BWBase() = default;
    /// The base of the level, which it tells about its health and its fall.
    explicit BWBase(BWLevel& level) : m_level(&level) {}

    /// Takes damage (never below 0), shows it, shakes the field, and reports
    /// the destruction when the health is exactly 0.
    void setDamage(float damage);
    /// Three stars above 85 % health, two above 55 %, else one.
    BWLevelInfo::LevelStatus getLevelStatus() const;
    /// The rating a base left with that share of its full health earns.
    static BWLevelInfo::LevelStatus levelStatusFor(float healthShare);
    void restore();
    void pause() {}
    void resume() {}

    static void addBasePart1Anims(engine::Node* node, engine::Sprite* sprite);
    static void addBasePart2_1Anims(engine::Node* node, engine::Sprite* sprite);

    float m_hp = 50;
    const float m_maxHp = 50;
    b2Body* m_body = nullptr;
    engine::Sprite* m_topPart = nullptr;

    static float m_firstTurretOffset;
    static float m_betweenTurretOffset;
    static float m_turretY;

private:
    BWLevel* m_level = nullptr;  // the owner, which outlives the base
};
