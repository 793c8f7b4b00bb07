// The scene layer in which a battle is played. Exactly one level exists at a
// time; the rest of the game reaches it through m_instance.
//
// The level owns the field: the enemies on it and the layers they are drawn
// in. Enemies enter through addEnemy, from the waves, the survival generator
// and the bosses.
#pragma once

#include "BWEnemy.h"
#include "BWScene.h"
#include "engine/RefArray.h"

class BWLevel : public BWScene {
public:
    static BWLevel* m_instance;
    /// Points per physics metre and its inverse, from the visible width.
    static float _m2p;
    static float _p2m;

    ~BWLevel() override;

    /// Puts an enemy of the kind on the field; x and y both non-zero place it
    /// there, otherwise it enters at the right edge at a height of its band.
    BWEnemy* addEnemy(BWEnemy::Type type, const float& x, const float& y);

    int m_pack = 0;
    int m_levelIndex = 0;
    float m_maxEnemyY = 0;
    float m_minEnemyY = 0;
    float m_scale = 1;
    float m_speed = 1;
    bool m_isFreeMode = false;
    engine::Node* m_enemyLayer = nullptr;
    engine::RefArray<BWEnemy>* m_enemies = nullptr;  // retained

protected:
    BWLevel();
    /// Makes the layers and lists the battle needs, and becomes the level.
    bool initField();
    /// Recomputes the physics scale from the visible width.
    static void updatePhysicsScale();
};
