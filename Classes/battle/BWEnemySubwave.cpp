/*
 * Releases a list of enemies through a chain of delayed calls: each launch sends one ship and
 * books the next launch, until the list runs out and the wave is told.
 */
#include "battle/BWEnemySubwave.h"

#include "battle/BWEnemyWave.h"
#include "battle/BWLevel.h"
#include "engine/Actions.h"

BWEnemySubwave* BWEnemySubwave::create(std::vector<BWEnemy::Type> enemies, float delay, float interval,
                                       BWEnemyWave* wave, Completion onComplete) {
    auto* subwave = engine::makeAutoreleased<BWEnemySubwave>(std::move(enemies), delay, interval, wave, onComplete);
    if (!subwave->init()) {
        return nullptr;  // the pool lets it go
    }
    return subwave;
}

void BWEnemySubwave::reset() {
    m_nextEnemy = 0;
    // Otherwise a step still pending would carry on beside the new run.
    stopAllActions();
}

void BWEnemySubwave::launch() {
    if (m_nextEnemy < static_cast<int>(m_enemies.size())) {
        BWLevel& level = m_wave->level();
        const float zero = 0;
        level.addEnemy(m_enemies[static_cast<std::size_t>(m_nextEnemy)], zero, zero);
        // Speed is read at each step: an interval of 2 at speed 2 waits 1 second.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(m_interval / level.speed()), engine::CallFunc::create([this] { launch(); })}));
        ++m_nextEnemy;
    } else {
        (m_wave->*m_onComplete)();
    }
}
