/*
 * Builds a level's live waves from plain data and runs them one by one. start must come first, as
 * it creates the list that startNextWave reads; m_nextWave is both the next index and the number
 * of waves started.
 */
#include "battle/BWWaveManager.h"

#include "battle/BWEnemySubwave.h"
#include "battle/BWLevel.h"

namespace {

// A fresh live wave, its subwaves in the description's order.
BWEnemyWave* makeWave(BWLevel& level, const BWWaveData& description) {
    BWEnemyWave* wave = BWEnemyWave::create(level);
    if (!wave) {
        return nullptr;
    }
    for (const BWSubwaveData& subwave : description.subwaves) {
        std::vector<BWEnemy::Type> enemies;
        for (int kind : subwave.enemies) {
            enemies.push_back(static_cast<BWEnemy::Type>(kind));
        }
        wave->addSubwave(
            BWEnemySubwave::create(enemies, subwave.delay, subwave.interval, wave, &BWEnemyWave::onSubwaveComplete));
    }
    return wave;
}

}  // namespace

BWWaveManager::~BWWaveManager() {
    // Gives back the reference taken in start; without a start there is no list.
    if (m_waves) {
        m_waves->release();
    }
}

void BWWaveManager::start(const std::vector<BWWaveData>& waves) {
    if (m_state != 1) {
        return;
    }
    m_state = 2;
    m_waves = engine::RefArray<BWEnemyWave>::create();
    m_waves->retain();
    for (const BWWaveData& wave : waves) {
        // A wave that could not be created is skipped, so wavesTotal counts only those really
        // built.
        if (BWEnemyWave* own = makeWave(m_level, wave)) {
            m_waves->add(own);
        }
    }
    m_nextWave = 0;
}

void BWWaveManager::startNextWave() {
    m_currentWave = m_waves->at(static_cast<std::size_t>(m_nextWave));
    // Reset comes before the first subwave is prepared, so that the wave begins from its start.
    m_currentWave->reset();
    if (m_currentWave->parent() != &m_level) {
        m_currentWave->removeFromParent();
        m_level.addChild(m_currentWave);
    }
    m_currentWave->prepareNextSubwave();
    m_nextWave += 1;
}

// Sums every wave of the level, started or not, while nEnemiesInQueue asks the current wave alone.
int BWWaveManager::enemiesTotal() const {
    int total = 0;
    if (m_waves) {
        for (const auto& wave : *m_waves) {
            total += wave->enemiesTotal();
        }
    }
    return total;
}

int BWWaveManager::nEnemiesInQueue() const {
    return m_currentWave ? m_currentWave->nEnemiesInQueue() : 0;
}

void BWWaveManager::pause() {
    if (m_currentWave) {
        m_currentWave->pause();
    }
}

void BWWaveManager::resume() {
    if (m_currentWave) {
        m_currentWave->resume();
    }
}
