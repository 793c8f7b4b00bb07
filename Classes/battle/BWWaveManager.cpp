#include "battle/BWWaveManager.h"

BWWaveManager::~BWWaveManager() {
    if (m_waves) {
        m_waves->release();
    }
}

void BWWaveManager::start(const engine::RefArray<BWEnemyWave>* waves) {
    if (m_state != 1) {
        return;
    }
    m_state = 2;
    m_waves = engine::RefArray<BWEnemyWave>::create();
    m_waves->retain();
    if (waves) {
        for (const auto& wave : *waves) {
            if (BWEnemyWave* own = wave->copy()) {
                m_waves->add(own);
            }
        }
    }
    m_nextWave = 0;
}

void BWWaveManager::startNextWave() {
    m_currentWave = m_waves->at(static_cast<std::size_t>(m_nextWave));
    m_currentWave->reset();
    if (m_currentWave->parent() != &m_stage) {
        m_currentWave->removeFromParent();
        m_stage.addChild(m_currentWave);
    }
    m_currentWave->prepareNextSubwave();
    m_nextWave += 1;
}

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
