#include "battle/BWEnemyWave.h"

#include "battle/BWEnemySubwave.h"
#include "battle/BWLevel.h"
#include "engine/Actions.h"

BWEnemyWave* BWEnemyWave::create(BWLevel& level) {
    auto* wave = engine::makeAutoreleased<BWEnemyWave>(level);
    if (!wave->init()) {
        return nullptr;  // the pool lets it go
    }
    wave->m_subwaves = engine::RefArray<BWEnemySubwave>::create();
    wave->m_subwaves->retain();
    return wave;
}

BWEnemyWave::~BWEnemyWave() {
    if (m_subwaves) {
        m_subwaves->release();
    }
}

void BWEnemyWave::addSubwave(BWEnemySubwave* subwave) {
    m_subwaves->add(subwave);
}

void BWEnemyWave::reset() {
    m_nextSubwave = 0;
    stopAllActions();
}

void BWEnemyWave::prepareNextSubwave() {
    if (m_nextSubwave >= static_cast<int>(m_subwaves->count())) {
        return;
    }
    m_currentSubwave = m_subwaves->at(static_cast<std::size_t>(m_nextSubwave));
    m_currentSubwave->reset();
    runAction(engine::Sequence::create({engine::DelayTime::create(m_currentSubwave->m_delay / m_level.speed()),
                                        engine::CallFunc::create([this] { launchNextSubwave(); })}));
}

void BWEnemyWave::launchNextSubwave() {
    if (m_currentSubwave->parent() != this) {
        // Left behind by an earlier play of the level: it belongs here now.
        m_currentSubwave->removeFromParent();
        addChild(m_currentSubwave);
    }
    m_currentSubwave->launch();
    ++m_nextSubwave;
}

void BWEnemyWave::onSubwaveComplete() {
    prepareNextSubwave();
    if (m_nextSubwave >= static_cast<int>(m_subwaves->count())) {
        // The wave has nothing more to send. Its last ships may already be
        // gone (killed before this last report), and then nothing else would
        // tell the level that the wave is over: ask it once the report's own
        // step has finished.
        runAction(engine::CallFunc::create([this] { m_level.checkAliveEnemies(); }));
    }
}

int BWEnemyWave::enemiesTotal() const {
    int total = 0;
    for (const auto& subwave : *m_subwaves) {
        total += static_cast<int>(subwave->m_enemies.size());
    }
    return total;
}

int BWEnemyWave::nEnemiesInQueue() const {
    int queued = 0;
    const int count = static_cast<int>(m_subwaves->count());
    if (m_nextSubwave < count) {
        for (int i = m_nextSubwave; i < count; ++i) {
            const BWEnemySubwave* subwave = m_subwaves->at(static_cast<std::size_t>(i));
            queued += static_cast<int>(subwave->m_enemies.size()) - subwave->m_nextEnemy;
        }
    }
    if (m_currentSubwave) {
        queued += static_cast<int>(m_currentSubwave->numberOfRunningActions());
    }
    return queued;
}

void BWEnemyWave::pause() {
    pauseSchedulerAndActions();
    if (m_currentSubwave) {
        m_currentSubwave->pauseSchedulerAndActions();
    }
}

void BWEnemyWave::resume() {
    resumeSchedulerAndActions();
    if (m_currentSubwave) {
        m_currentSubwave->resumeSchedulerAndActions();
    }
}
