// What the three bosses (BWBoss1 to BWBoss3) share: every few seconds a
// volley of their own projectiles, each an enemy that starts where the boss
// is and flies at the base. A boss kind fixes its numbers, keeps its own hit
// animation and names the kind of projectile it launches.
#pragma once

#include "enemies/BWBossVolley.h"
#include "enemies/BWEnemy.h"

class BWBoss : public BWEnemy {
public:
    /// Starts a volley with its first shot.
    void attack() override;
    void update(float dt) override;
    /// One projectile from where the boss is now.
    void makeShot();

    const BWBossVolley& volley() const { return m_volley; }

protected:
    BWBoss(const Stats& stats, Type projectileKind);

private:
    BWBossVolley m_volley;
    Type m_projectileKind;
};
