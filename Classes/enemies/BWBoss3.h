// BWBoss3: a boss (enemies/ship_15.png). Every few seconds it fires a
// volley of its own projectiles (BWBoss3Projectile), each an enemy that
// starts where the boss is and flies at the base.
#pragma once

#include "BWBossVolley.h"
#include "BWEnemy.h"

class BWBoss3 : public BWEnemy {
public:
    BWBoss3();
    engine::Animation* hitAnimation() override;
    /// Starts a volley with its first shot.
    void attack() override;
    void update(float dt) override;
    /// One projectile from where the boss is now.
    void makeShot();

    const BWBossVolley& volley() const { return m_volley; }

    /// The kind's hit animation, shared by all its ships; released at shutdown.
    static engine::Animation* m_hitAnimation;

private:
    BWBossVolley m_volley;
};
