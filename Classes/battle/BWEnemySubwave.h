// A run of enemies released one by one: a pause before the first, then one
// every interval, then one more interval before it reports to its wave.
// Each play of a level runs its own (see BWWaveManager::start).
#pragma once

#include "enemies/BWEnemy.h"
#include "engine/Node.h"

#include <vector>

class BWEnemyWave;

class BWEnemySubwave : public engine::Node {
public:
    using Completion = void (BWEnemyWave::*)();

    static BWEnemySubwave* create(std::vector<BWEnemy::Type> enemies, float delay, float interval, BWEnemyWave* wave,
                                  Completion onComplete);

    /// Back to the first enemy, with nothing pending.
    void reset();
    /// Releases the next enemy and schedules the next step, or reports completion.
    void launch();

    const std::vector<BWEnemy::Type> m_enemies;
    const float m_delay;
    const float m_interval;
    BWEnemyWave* const m_wave;  // not owned: the wave owns its subwaves
    const Completion m_onComplete;
    int m_nextEnemy = 0;

private:
    template <class T, class... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    BWEnemySubwave(std::vector<BWEnemy::Type> enemies, float delay, float interval, BWEnemyWave* wave,
                   Completion onComplete)
        : m_enemies(std::move(enemies)), m_delay(delay), m_interval(interval), m_wave(wave), m_onComplete(onComplete) {}
};
