// The player's base: its health and its sensor body. Owned by the level,
// which builds its pictures (BWLevel::addBase) and is told when it falls.
#pragma once

#include "BWLevelInfo.h"
#include "engine/Sprite.h"

class b2Body;

class BWBase {
public:
    BWBase() = default;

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
};
