#include "enemies/BWBoss.h"

BWBoss::BWBoss(const Stats& stats, Type projectileKind) : BWEnemy(stats), m_projectileKind(projectileKind) {}

void BWBoss::update(float dt) {
    BWEnemy::update(dt);
    switch (m_volley.advance(dt)) {
        case BWBossVolley::Step::Shoot:
            makeShot();
            break;
        case BWBossVolley::Step::Attack:
            attack();
            break;
        case BWBossVolley::Step::Nothing:
            break;
    }
}

void BWBoss::attack() {
    // Comes before makeShot(), so the opening shot is reported to the new volley.
    m_volley.start();
    makeShot();
}

void BWBoss::makeShot() {
    m_volley.shotFired();
    launchFromHere(m_projectileKind);
}
